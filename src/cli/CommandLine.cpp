#include "cli/CommandLine.h"

#include "Version.h"
#include "cli/ExportCsvVerb.h"
#include "cli/ImportCsvVerb.h"
#include "cli/ImportRegistrationsVerb.h"
#include "cli/ScoreVerb.h"

#include <array>

namespace kw::cli {

namespace {

const std::array kVerbs{
    Verb{"import-csv", "EXCHANGE.csv GROUP.r47 [--force]",
         "Creates a new regatta, imports the regatta exchange file EXCHANGE.csv into it and\n"
         "saves it as the regatta file group GROUP.r47. An existing group is not overwritten\n"
         "unless --force is given.",
         runImportCsv},
    Verb{"export-csv", "GROUP.r47 EXCHANGE.csv",
         "Opens the regatta file group GROUP.r47 and writes its regatta exchange file to\n"
         "exactly the path EXCHANGE.csv (Windows-1252, CR LF, version V4.7).",
         runExportCsv},
    Verb{"score", "GROUP.r47 --class N [--races 1,3,4 | --stored] [--discards K] [--secondary own|primary]",
         "Opens the regatta file group GROUP.r47, makes one scoring run of class N exactly as\n"
         "the Start button of the scoring page does, writes the results back and saves the\n"
         "group. --races ticks exactly these race boxes (a race left out is not scored; a\n"
         "race whose stored mark fixes it stays fixed); --stored, the default, keeps the\n"
         "race marks of the class's last run. --discards sets the number of discards (0 to\n"
         "6), else the class's stored number is used. --secondary chooses, for a secondary\n"
         "class whose boats all have one primary class, between scoring it on its own\n"
         "(own) and taking over the scoring of the primary class (primary); the default\n"
         "is the class's stored choice. The result grid is written to standard output,\n"
         "one line per row, cells separated by tabs. Asked whether to stop the run because\n"
         "the discards are as many as the races, the answer is No. Nothing is saved when\n"
         "the run does not complete.",
         runScore},
    Verb{"import-registrations", "GROUP.r47 FILE.csv [--map MAP.ini] [--utf8] [--protocol OUT.txt]",
         "Opens the regatta file group GROUP.r47, imports the registrations of FILE.csv (one boat\n"
         "per line, fields separated by \";\") exactly as the registration import of the desktop\n"
         "program does, and saves the group. A boat already entered (same sail number,\n"
         "helmsman's surname and first name) is updated, not added again. --map names the\n"
         "column map (section [MeldeDatenfelder in der CSV-Datei]); without it the layout of\n"
         "MeldeDatenRaceOffice.ini shipped with the program is used. --utf8 reads the file as\n"
         "UTF-8 instead of Windows-1252 (a UTF-8 byte-order mark is always understood). The\n"
         "protocol of doubtful values goes to OUT.txt (Windows-1252, CR LF) or to standard\n"
         "error; a count of the imported lines to standard output. Exit status 0 when the\n"
         "import ran, with or without protocol lines; 1 when the file could not be read.",
         runImportRegistrations},
};

const char* kClosing =
    "\n"
    "Messages the desktop program shows in a box are written to standard error as one\n"
    "block \"Kind: text\" (Warning, Error, Information or Confirmation), each line break of\n"
    "the message on a line of its own. A question is answered with the button that lets\n"
    "the operation go on (Yes, otherwise OK), and the answer is written as \"Answer: ...\".\n"
    "Decimal numbers are read and written with the decimal comma.\n"
    "\n"
    "Exit status: 0 the operation completed, 1 it was refused or failed, 2 usage error.\n";

const Verb* findVerb(std::string_view name) {
    for (const Verb& verb : kVerbs)
        if (verb.name == name) return &verb;
    return nullptr;
}

} // namespace

std::span<const Verb> verbs() {
    return kVerbs;
}

std::string usageText() {
    std::string text = "Usage: kielwasser-cli <command> [arguments]\n\nCommands:\n";
    for (const Verb& verb : kVerbs) {
        text += "  " + std::string(verb.name) + " " + std::string(verb.arguments) + "\n";
        std::string_view description = verb.description;
        while (!description.empty()) {
            std::size_t end = description.find('\n');
            text += "      " + std::string(description.substr(0, end)) + "\n";
            description = end == std::string_view::npos ? std::string_view() : description.substr(end + 1);
        }
    }
    text += "  --help\n      Shows this text.\n  --version\n      Shows the program version.\n";
    return text + kClosing;
}

int usageError(Streams& streams, std::string_view verb, const std::string& message) {
    streams.err << "kielwasser-cli " << verb << ": " << message << "\n";
    if (const Verb* found = findVerb(verb))
        streams.err << "Usage: kielwasser-cli " << found->name << " " << found->arguments << "\n";
    return kExitUsage;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usageText();
        return kExitUsage;
    }
    const std::string& command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        out << usageText();
        return kExitDone;
    }
    if (command == "--version") {
        out << "kielwasser-cli " << kProgramVersion << " (" << kProgramCaption << ")\n";
        return kExitDone;
    }
    Streams streams{out, err};
    if (const Verb* verb = findVerb(command))
        return verb->run(std::vector<std::string>(args.begin() + 1, args.end()), streams);
    err << "Unknown command: " << command << "\n\n" << usageText();
    return kExitUsage;
}

} // namespace kw::cli
