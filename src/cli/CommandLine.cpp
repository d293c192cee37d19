/*
 * Dispatches the command line to its verbs, and builds the help text from one table of verbs.
 * runCommandLine answers help and version itself and looks the first argument up in the table. For
 * a verb that opens a group, it takes --take-over out of the arguments and holds it in a
 * CliSession::TakeOver scope while the verb runs. It turns any std::exception the verb lets
 * through into the file-failure message. usageText, usageError and verbArguments all read that
 * same table, so an entry added there appears in the help, in the verb's own usage line and in the
 * lookup at once. listRendererFor and resultsServerFor fetch the optional renderer and results
 * server, and name the missing part when neither the caller nor the plug-ins supply it.
 */
#include "cli/CommandLine.h"

#include "cli/CliSession.h"

#include "Version.h"
#include "cli/ExportCsvVerb.h"
#include "cli/FileVerbs.h"
#include "cli/FinalVerb.h"
#include "cli/GroupsVerb.h"
#include "cli/ImportCsvVerb.h"
#include "cli/ImportRegistrationsVerb.h"
#include "cli/KangarooVerb.h"
#include "cli/MasterVerbs.h"
#include "cli/PdfVerb.h"
#include "cli/RecoverVerb.h"
#include "cli/ScoreVerb.h"
#include "cli/ServeVerb.h"
#include "shell/Plugins.h"
#include "util/FileFailure.h"

#include <algorithm>
#include <array>
#include <exception>

namespace kw::cli {

namespace {

// Each entry gives the verb's name, its argument synopsis, its help text and the function that
// runs it. The help text is lines separated by a newline, with none at the end. Entries marked
// true open an existing group and so accept --take-over and show it in their usage line.
// import-csv, import-master, export-master and serve have no mark. The order of the entries is the
// order of the help text. findVerb takes the first entry of a name, so a second entry of the same
// name would never run. The texts are printed as they stand, so what they say about options and
// exit statuses has to be kept in step with the verb functions.
const std::array kVerbs{
    Verb{"import-csv", "EXCHANGE.csv GROUP.r47 [--force]",
         "Creates a new regatta, imports the regatta exchange file EXCHANGE.csv into it and\n"
         "saves it as the regatta file group GROUP.r47. An existing group is not overwritten\n"
         "unless --force is given.",
         runImportCsv},
    Verb{"export-csv", "GROUP.r47 EXCHANGE.csv",
         "Opens the regatta file group GROUP.r47 and writes its regatta exchange file to\n"
         "exactly the path EXCHANGE.csv (Windows-1252, CR LF, version V4.7).",
         runExportCsv, true},
    Verb{"score", "GROUP.r47 --class N [--races 1,3,4 | --stored] [--discards K] [--secondary own|primary]",
         "Opens the regatta file group GROUP.r47, makes one scoring run of class N exactly as\n"
         "the Start button of the scoring page does, writes the results back and saves the\n"
         "group. --races ticks exactly these race boxes (a race left out is not scored; a\n"
         "race whose stored mark fixes it stays fixed); a box the page shows ticked and\n"
         "disabled (a qualification race of a final class, fixed with its stored points)\n"
         "keeps its state whether its race is listed or left out. --stored, the default,\n"
         "keeps the race marks of the class's last run. Group and final classes are scored\n"
         "as the page scores them: an overall group class or an overall class of a final\n"
         "first scores its group or final classes. --discards sets the number of discards\n"
         "(0 to 6), else the class's stored number is used. --secondary chooses, for a\n"
         "secondary class whose boats all have one primary class, between scoring it on\n"
         "its own (own) and taking over the scoring of the primary class (primary); the\n"
         "default is the class's stored choice. own is accepted for every secondary class;\n"
         "primary where the page offers no choice is a usage error.\n"
         "The result grid is written to standard output,\n"
         "one line per row, cells separated by tabs. Asked whether to stop the run because\n"
         "the discards are as many as the races, the answer is No. Nothing is saved when\n"
         "the run does not complete.",
         runScore, true},
    Verb{"import-registrations",
         "GROUP.r47 FILE.csv [--map MAP.ini] [--utf8] [--clubs CLUBS.db] [--protocol OUT.txt]",
         "Opens the regatta file group GROUP.r47, imports the registrations of FILE.csv (one boat\n"
         "per line, fields separated by \";\") exactly as the registration import of the desktop\n"
         "program does, and saves the group. A boat already entered (same sail number,\n"
         "helmsman's surname and first name) is updated, not added again. --map names the\n"
         "column map (section [MeldeDatenfelder in der CSV-Datei]); without it the layout of\n"
         "MeldeDatenRaceOffice.ini shipped with the program is used. --utf8 reads the file as\n"
         "UTF-8 instead of Windows-1252 (a UTF-8 byte-order mark is always understood).\n"
         "--clubs opens a club file, against which the club numbers are checked. The\n"
         "protocol of doubtful values goes to OUT.txt (Windows-1252, CR LF) or to standard\n"
         "error; a count of the imported lines to standard output, once the group is saved.\n"
         "A control character inside a value becomes a blank, with a protocol line. Exit\n"
         "status 0 when the import ran and was saved, with or without protocol lines; 1 when\n"
         "the file could not be read or the group not saved (it then stays as it was).",
         runImportRegistrations, true},
    Verb{"groups",
         "GROUP.r47 --meander N | --colours --pairs P | --gold N [--gold-class G --silver-class S] | --reset "
         "[--after-races] [--random-quali]",
         "Forms the start groups of a group-scored regatta as the group wizard does and saves\n"
         "the group. --meander deals the boats into N groups (2 to 4) in Meander order, by the\n"
         "qualification rank before the first start and, with --after-races, by the overall\n"
         "rank after sailed races (the overall group class is scored first and the races\n"
         "sailed are fixed). --colours deals the colour letters B, G, R, Y and sails them in\n"
         "the pair choice P (1 B+G/R+Y, 2 B+R/G+Y, 3 B+Y/G+R); with --after-races only new\n"
         "pairs are chosen. --gold puts the N best boats into the gold group class and the\n"
         "others into the silver group class (by default the first two group classes).\n"
         "--random-quali first fills the qualification ranks at random; --reset returns to\n"
         "no group formation. The entries are written to standard output. An option that\n"
         "does not fit the regatta's state is refused with the program's message and\n"
         "nothing is saved.",
         runGroups, true},
    Verb{"final",
         "GROUP.r47 --race R --boats N --multiplier 1.0|1.5|2.0 --fleet-groups K [--final-class C] "
         "[--fleet-class-1 C] [--fleet-class-2 C] [--fleet-class-3 C] [--fleet-overall C] [--overall C] "
         "| --not-sailed | --sailed | --reset",
         "Plans the final of a championship as the final page does and saves the group:\n"
         "ticks \"Soll die nächste Wettfahrt als Finale gesegelt werden?\", fills the fields\n"
         "and takes them over, so the N best boats of the qualification sail race R in the\n"
         "final class and the others the fleet final in K groups. The classes default to the\n"
         "classes marked MO-F other than the qualifying class: the primary ones in ascending\n"
         "order for the final and the fleet groups, the secondary ones for the fleet overall\n"
         "result (more than one fleet group) and the overall result; an option sets a class\n"
         "field (0 leaves it empty). --not-sailed and --sailed tick or clear \"Das\n"
         "Flottenfinale wurde nicht durchgeführt\" (only after the final race was scored);\n"
         "--reset clears the final-phase option. A refused field or step writes nothing.",
         runFinal, true},
    Verb{"pdf",
         "GROUP.r47 --list KIND --class N|M:1,2,3 [PRINT PAGE OPTIONS] [--settings INI] [--english]\n"
         "      [--clubs CLUBS.db] OUT.pdf",
         "Opens the regatta file group GROUP.r47 and writes the list KIND of the print page for\n"
         "class N (or the classes 1,2,3 after M:) as the PDF file OUT.pdf, exactly as the\n"
         "print page previews it: each class gets its print-mode scoring run first. The print\n"
         "page options (--race, --status, --sailors, --columns, --empty-rows, --max-boats,\n"
         "--team-discards, --[no-]wind, --[no-]race-times, --[no-]remark, --print-club|boat|\n"
         "yardstick-reason|orc, --all-boats|--first-third|--first N, --no-club, --home-town) are\n"
         "set on the page's fields, the same in pdf, text, html, entry-file and certificate-file;\n"
         "`pdf --help` shows each with its field, range and default. An option whose field the\n"
         "page does not offer for the list is a usage error. The choices the page keeps are\n"
         "saved as it keeps them: the result status and the end-of-list choices with the classes\n"
         "in the group, team discards and the prize-giving choice in the --settings INI file,\n"
         "which also gives the organising club and the pictures (without --settings in the\n"
         "desktop program's settings file); nothing else of the group changes. --clubs is the\n"
         "club file the club names are looked up in.\n"
         "The entry-fee statement (14) and the club list (13, names from --clubs; without it every\n"
         "club is unknown) cover the whole regatta whatever --class says; the receipts (15) are one\n"
         "page per entry whose primary class is chosen, as \"Quittung drucken\" prints them.\n"
         "OUT.pdf is written only when the whole list was; `pdf --help` lists the kinds.",
         runPdf, true},
    Verb{"kangaroo", "GROUP.r47 --duration hh:mm [--race R] [--settings INI] OUT.pdf",
         "Opens the regatta file group GROUP.r47 and computes the kangaroo start list of its\n"
         "kangaroo class as the dialog \"Känguruh-Start\" does for the planned race duration\n"
         "hh:mm: the boat with the highest yardstick starts first, every other boat (Ymax - Y) x\n"
         "duration / Ymax seconds later (halves to even). The rows are written to standard\n"
         "output (yardstick, start time, sail number, yacht name, boat type, helmsman, separated\n"
         "by tabs) and the printed list to OUT.pdf. --race is the race number of the list header\n"
         "(default 1); --settings reads the organising club and pictures from a settings INI file.\n"
         "A boat without a usable yardstick leaves the list incomplete: the message is shown and\n"
         "nothing is written (exit 1). The group is not changed.",
         runKangaroo, true},
    Verb{"import-master", "clubs|boats FILE.tsv MASTER.db [--force]",
         "Makes a club file (clubs) or a boat-type file (boats) MASTER.db from the tab-separated\n"
         "text FILE.tsv; lines starting with \"#\" are skipped. Clubs: abbreviation, federation\n"
         "number, name, remark. Boat types: type, yardstick, A/B, definition, category, remark,\n"
         "and \"-\" in a seventh column for an inactive type. Every record passes the record\n"
         "rules of the file (keys, duplicates, yardstick 10 to 999); a line with a value longer\n"
         "than its field is refused too. Refused lines are counted and the first few named.\n"
         "A folder or a file that is no text is refused. An existing MASTER.db is replaced only\n"
         "with --force, and only once the new file is complete.",
         runImportMaster},
    Verb{"export-master", "MASTER.db OUT.xlsx|OUT.htm|OUT.txt",
         "Writes the grid of a sailor master, club or boat-type file as its page shows it to a\n"
         "spreadsheet (.xlsx), an HTML table or tab-separated text, chosen by the second letter\n"
         "of the extension (x, h, otherwise text).",
         runExportMaster},
    Verb{"text",
         "GROUP.r47 --class N|M:1,2,3 [--list KIND] [PRINT PAGE OPTIONS] [--settings INI] [--english] OUT",
         "Opens the regatta file group GROUP.r47 and writes the result text file of the list KIND\n"
         "(default 235) for class N exactly as the print page's button \"&Text-Datei\" does: the\n"
         "print-mode scoring run of the class first, then the file (Windows-1252, CR LF, cells\n"
         "followed by a TAB) with all scored races. OUT is the file, or an existing folder that\n"
         "gets the proposed name \"Erg_\" + class name + \".txt\" (needed for several classes).\n"
         "The print page options are those of pdf (`text --help` shows them and the kinds), set\n"
         "and kept the same way; --english gives the English captions. An existing file is\n"
         "replaced (the question is answered Yes); a file that cannot be written is left as it was.",
         runText, true},
    Verb{"html",
         "GROUP.r47 --class N|M:1,2,3 [--list KIND] [PRINT PAGE OPTIONS] [--settings INI] [--english] OUT",
         "As text, the HTML page of the button \"&HTML-Datei\": a result list, the prize-giving\n"
         "list (249, --all-boats|--first-third|--first N, --no-club), the press list (250, the\n"
         "same boats, --home-town) or the entry list (12, --print-...), proposed as \"Erg_\" or \"Mel_\" + "
         "class name + \".htm\".\n"
         "Names, clubs and remarks are written as text (\"&\", \"<\", \">\" and '\"' escaped).\n"
         "--settings reads the organising club (page title, racing area) from a settings INI file.",
         runHtml, true},
    Verb{"entry-file", "GROUP.r47 --class N|M:1,2,3 [PRINT PAGE OPTIONS] [--english] OUT",
         "As text, the entry-list file \"Mel_\" + class name + \".txt\" of class N; the print page\n"
         "offers --sailors and --print-club|boat|yardstick-reason|orc for it (`entry-file --help`).",
         runEntryFile, true},
    Verb{"certificate-file", "GROUP.r47 --class N|M:1,2,3 [--english] OUT",
         "As text, the certificate data file \"Urk_\" + class name + \".txt\" of class N, in the\n"
         "final order of the print-mode scoring run of that class made first.",
         runCertificateFile, true},
    Verb{"serve", "GROUP.r47 [--port N] [--bind ADDRESS] [--settings INI]",
         "Serves the results of the stored group GROUP.r47 as web pages, for the phones of the\n"
         "sailors: the event and its scored classes (/), a class's result list (/klasse/N), a\n"
         "race (/klasse/N/wettfahrt/R) and the entry list (/klasse/N/meldeliste), in German\n"
         "(English with ?lang=en). The group is only read, never locked or written, so the\n"
         "office may keep it open: each save there is shown on the next refresh (the pages ask\n"
         "every 30 seconds). --port is the port (default 8047); without --bind the pages are\n"
         "served to this computer only (127.0.0.1), --bind 0.0.0.0 serves the whole network.\n"
         "--settings reads the organising club from a settings INI file. Only GET and HEAD\n"
         "are answered; Ctrl+C ends the server.",
         runServe},
    Verb{"recover", "GROUP.r47 [--discard]",
         "Reports whether GROUP.r47 has unsaved work left by a program that ended without\n"
         "closing it (its working tables beside the group), and recovers that work into the\n"
         "group and saves it; with --discard the work is moved aside into a dated folder\n"
         "beside the group and the group stays as last saved. Exit 0 when nothing was left\n"
         "or it was handled. Damaged work is kept aside and reported (exit 1 without\n"
         "--discard). Every verb refuses a group that a running program has open, and the\n"
         "other verbs refuse a group with unsaved work left until it is recovered.",
         runRecover, true},
};

// Printed after the list of verbs, the help and version entries. It describes the lock take-over,
// the form of the messages on standard error and the exit statuses for all verbs together.
const char* kClosing =
    "\n"
    "Every verb that opens a group refuses it while another program has it open. When the\n"
    "lock names another computer (a regatta on a USB stick or a shared folder, opened on a\n"
    "computer that crashed or was switched off), --take-over takes that lock over: give it\n"
    "only when that computer no longer uses the regatta. A lock of a program of this\n"
    "computer that ended is taken over without it, one of a running program never.\n"
    "\n"
    "Messages the desktop program shows in a box are written to standard error as one\n"
    "block \"Kind: text\" (Warning, Error, Information or Confirmation), each line break of\n"
    "the message on a line of its own. A question is answered with the button that lets\n"
    "the operation go on (Yes, otherwise OK), and the answer is written as \"Answer: ...\".\n"
    "Decimal numbers are read and written with the decimal comma.\n"
    "\n"
    "Exit status: 0 the operation completed, 1 it was refused or failed, 2 usage error.\n";

// A verb stopped by a failure it did not handle itself (a full disk while the tables write, say):
// the program's message and exit status 1 instead of an abnormal end. The verb's objects have been
// unwound by now, so its temporary files and working tables are gone.
int verbFailed(std::string_view verb, const std::string& what, std::ostream& err) {
    // Writes one block in the "Kind: text" form the closing text describes: the program's German
    // message, the reason util::fileFailureReason derives from the exception text, and a line
    // naming the verb with the raw exception text.
    err << "Error: Beim Lesen oder Schreiben einer Datei ist ein Fehler aufgetreten!\n"
        << util::fileFailureReason(what) << "\n"
        << "Der Befehl wurde abgebrochen; die Daten sind  n i c h t  gesichert.\n"
        << "kielwasser-cli " << verb << ": " << what << "\n";
    return kExitFailed;
}

// A linear search over the table, comparing whole names. It returns null for an unknown name,
// which runCommandLine and usageError both handle.
const Verb* findVerb(std::string_view name) {
    for (const Verb& verb : kVerbs)
        if (verb.name == name) return &verb;
    return nullptr;
}

} // namespace

// The synopsis of the table, with " [--take-over]" added for a verb that opens a group. For
// example, export-csv gives "GROUP.r47 EXCHANGE.csv [--take-over]", while import-csv keeps
// "EXCHANGE.csv GROUP.r47 [--force]" unchanged.
std::string verbArguments(const Verb& verb) {
    return std::string(verb.arguments) + (verb.opensGroup ? " [--take-over]" : "");
}

// Hands out the static table itself as a span, so the view stays valid for the whole run and
// nothing is copied.
std::span<const Verb> verbs() {
    return kVerbs;
}

// For each verb, writes one line of name and arguments, then its help text line by line, each
// indented six spaces.
std::string usageText() {
    std::string text = "Usage: kielwasser-cli <command> [arguments]\n\nCommands:\n";
    for (const Verb& verb : kVerbs) {
        text += "  " + std::string(verb.name) + " " + verbArguments(verb) + "\n";
        std::string_view description = verb.description;
        // Splits the help text at each newline. "a\nb" gives the lines "a" and "b", and a text
        // without a newline gives one line. Because the loop stops when the rest is empty, a text
        // that ended in a newline would add no blank line.
        while (!description.empty()) {
            std::size_t end = description.find('\n');
            text += "      " + std::string(description.substr(0, end)) + "\n";
            // When no newline is left, substr(0, npos) took the whole rest above, and the rest
            // becomes empty to end the loop.
            description = end == std::string_view::npos ? std::string_view() : description.substr(end + 1);
        }
    }
    // Help and version are not verbs of the table, so their entries are added by hand after the
    // verbs, followed by the closing text.
    text += "  --help\n      Shows this text.\n  --version\n      Shows the program version.\n";
    return text + kClosing;
}

// Writes "kielwasser-cli <verb>: <message>" to standard error. The usage line of the verb follows
// only when the name is in the table, and the status returned is always the usage status. For
// example, a score verb called without its class gets the message and then the full synopsis of
// score.
int usageError(Streams& streams, std::string_view verb, const std::string& message) {
    streams.err << "kielwasser-cli " << verb << ": " << message << "\n";
    if (const Verb* found = findVerb(verb))
        streams.err << "Usage: kielwasser-cli " << found->name << " " << verbArguments(*found) << "\n";
    return kExitUsage;
}

namespace {

// Writes "kielwasser-cli <verb> needs <why>" when `found` is null.
template <typename Plugin>
Plugin* reported(Plugin* found, std::string_view verb, const std::string& why, Streams& streams) {
    // Reports and passes the pointer through unchanged, so a caller can test and use the result of
    // one call.
    if (!found) streams.err << "kielwasser-cli " << verb << " needs " << why << "\n";
    return found;
}

// Puts the title of the plug-in kind before a fixed explanation, e.g. "<title>, which is not
// installed: this program looks for no plug-ins".
std::string notInstalled(const shell::PluginKind& kind) {
    return std::string(kind.title) + ", which is not installed: this program looks for no plug-ins";
}

} // namespace

// A renderer the caller passed in wins, and no plug-in is asked. Otherwise the plug-ins are asked
// once, and the answer is stored in streams.lists, so a later call in the same run returns it
// without asking again. The message reported is the text `why` holds after the lookup, which
// receives it. With no plug-ins at all, the result is null and the message is written.
lists::ListRenderer* listRendererFor(std::string_view verb, Streams& streams) {
    if (streams.lists) return streams.lists;
    std::string why = notInstalled(shell::kListRendererPlugin);
    if (streams.plugins) streams.lists = streams.plugins->listRenderer(why);
    return reported(streams.lists, verb, why, streams);
}

// Unlike the list renderer, the result is not kept in the streams, so every call asks the plug-ins
// again. With no plug-ins, it is null and the message is written.
live::ResultsServer* resultsServerFor(std::string_view verb, Streams& streams) {
    std::string why = notInstalled(shell::kResultsServerPlugin);
    live::ResultsServer* server = streams.plugins ? streams.plugins->resultsServer(why) : nullptr;
    return reported(server, verb, why, streams);
}

// The caller's streams, list renderer, desktop settings file and plug-ins are handed to the verb
// through one Streams value. The return value is the exit status of the whole command line.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   lists::ListRenderer* lists, DesktopSettingsFile desktopSettings, shell::Plugins* plugins) {
    // With no arguments at all, the help goes to standard error, not standard output, and the
    // status is the usage status.
    if (args.empty()) {
        err << usageText();
        return kExitUsage;
    }
    const std::string& command = args.front();
    // An explicit request for help is not an error, so the text goes to standard output with the
    // done status.
    if (command == "--help" || command == "-h" || command == "help") {
        out << usageText();
        return kExitDone;
    }
    if (command == "--version") {
        out << "kielwasser-cli " << kProgramVersion << " (" << kProgramCaption << ")\n";
        return kExitDone;
    }
    // Streams is built only once help and version are ruled out. The desktop settings file is
    // moved into it, since runCommandLine has no further use for it.
    Streams streams{out, err, lists, std::move(desktopSettings), plugins};
    if (const Verb* verb = findVerb(command)) {
        // The verb gets its arguments without its own name.
        std::vector<std::string> verbArgs(args.begin() + 1, args.end());
        bool takeOver = false;
        if (verb->opensGroup) {
            // std::remove takes out every copy of --take-over, so giving it twice is the same as
            // once. A verb that opens no group keeps the option among its arguments and judges it
            // itself.
            auto given = std::remove(verbArgs.begin(), verbArgs.end(), std::string("--take-over"));
            takeOver = given != verbArgs.end();
            verbArgs.erase(given, verbArgs.end());
        }
        // The scope sets the static flag that CliSession's lock handler reads for the whole run of
        // the verb. It restores the earlier value when the verb returns, and also when an
        // exception leaves it.
        CliSession::TakeOver scope(takeOver);
        // Only a std::exception is caught here. By the time verbFailed writes, unwinding has
        // destroyed the verb's objects, so a CliSession's destructor has already discarded its
        // open regatta.
        try {
            return verb->run(verbArgs, streams);
        } catch (const std::exception& e) {
            return verbFailed(command, e.what(), err);
        }
    }
    // An unknown first argument gets the error line, a blank line and the full help text, all on
    // standard error.
    err << "Unknown command: " << command << "\n\n" << usageText();
    return kExitUsage;
}

} // namespace kw::cli
