/*
 * Runs cli::runCommandLine in this process through run(), which captures the exit status and the
 * standard output and error streams as strings. The tests expect status 0 for a completed verb, 1
 * for a verb that failed and 2 for a usage error. They cover the help text, the usage errors, a
 * byte-for-byte round trip of the example regatta through import-csv and export-csv, overwriting
 * with --force, failed imports, messages naming a file, and taking over a lock.
 */
#include "cli/CommandLine.h"
#include "SmallRegatta.h"
#include "platform/Processes.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kw;

namespace {

// Reads in binary mode so CR LF line ends survive the comparison; a missing file gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct CliRun {
    int status;
    std::string out, err;
};

// Output and error go to separate streams, so each test can check each one on its own.
CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = cli::runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

const std::string kExample = test::dataFile("../../examples/Beispielregatta_V4.7.csv");

// The settings line of the example regatta, with its line end: a complete record.
std::string settingsLine() {
    std::string example = readFile(kExample);
    // The + 2 keeps the CR LF pair. If the file had no CR LF, npos + 2 wraps to 1 and only the
    // first character is kept.
    return example.substr(0, example.find("\r\n") + 2);
}

} // namespace

TEST(CommandLine, HelpDocumentsEveryVerbAndTheExitStatus) {
    CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each verb must appear as two spaces, its name, a space and its argument text, as one line of
    // the help.
    for (const auto& verb : cli::verbs()) {
        EXPECT_NE(help.out.find("  " + std::string(verb.name) + " " + std::string(verb.arguments)),
                  std::string::npos)
            << verb.name;
    }
    EXPECT_NE(help.out.find("--force"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos);
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
    // No arguments, an unknown verb, too few arguments, an unknown option, a target not ending in
    // .r47, and too few or too many arguments for export-csv.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"import-csv", "nur-eine.csv"},
        {"import-csv", "a.csv", "b.r47", "--schnell"},
        {"import-csv", "a.csv", "b.txt"},
        {"export-csv", "a.r47"},
        {"export-csv", "a.r47", "b.csv", "c.csv"},
    };
    for (const auto& args : cases) {
        CliRun r = run(args);
        // The verb and the argument count identify which case failed.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << " " << args.size();
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(CommandLine, ImportThenExportReproducesTheExampleRegatta) {
    test::TempDir dir;
    std::string group = dir.file("Beispiel.r47");
    CliRun imported = run({"import-csv", kExample, group});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(imported.err.starts_with("Information: Die Regattadaten wurden erfolgreich aus der CSV-Datei "
                                         "importiert.\nWICHTIG:\n"))
        << imported.err;
    // One import writes six files that share the group's base name, one per extension.
    for (const char* ext : {".r47", ".K47", ".S47", ".E47", ".W47", ".C47"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("Beispiel") + ext))) << ext;

    CliRun exported = run({"export-csv", group, dir.file("zurueck.csv")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    std::string original = readFile(kExample);
    ASSERT_FALSE(original.empty());
    // Using == keeps a failure message short instead of printing both whole files.
    EXPECT_TRUE(readFile(dir.file("zurueck.csv")) == original)
        << "the exchange file differs from the example";
    // export-csv writes to the given path and adds no version suffix to the name.
    EXPECT_FALSE(std::filesystem::exists(dir.file("zurueck_V4.7.csv")))
        << "written to exactly the path given";
}

TEST(CommandLine, AnExistingGroupIsReplacedOnlyWithForce) {
    test::TempDir dir;
    std::string group = dir.file("Gruppe.r47");
    // The temporary stream is closed at the end of the statement, so "alt" is on disk before the
    // import runs.
    std::ofstream(group) << "alt";
    std::string csv = dir.file("klein.csv");
    // A file holding only the settings record is enough for a complete import.
    std::ofstream(csv, std::ios::binary) << settingsLine();
    CliRun refused = run({"import-csv", csv, group});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    // A refused import leaves the existing file byte for byte as it was.
    EXPECT_EQ(readFile(group), "alt");

    CliRun forced = run({"import-csv", csv, group, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // With --force the overwrite question and its answer are both written to the error stream.
    EXPECT_NE(forced.err.find(
                  "Warning: Eine Datei mit diesem Namen existiert bereits!  Überschreiben?\nAnswer: Yes\n"),
              std::string::npos)
        << forced.err;
    EXPECT_NE(readFile(group), "alt");
}

TEST(CommandLine, AFailedImportExitsWithOneAndLeavesNoGroup) {
    test::TempDir dir;
    std::string bad = dir.file("kaputt.csv");
    std::ofstream(bad, std::ios::binary) << settingsLine() << "#Seg;k;zwei;\r\n";
    CliRun failed = run({"import-csv", bad, dir.file("Neu.r47")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.starts_with("Error: Fehler-Nr.:  854\nIn der Kielwasser-Anwendung ist ein Fehler "
                                       "aufgetreten!\n"))
        << failed.err;
    EXPECT_NE(failed.err.find("line 2, field LNr"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("Neu.r47")));

    // A CSV that does not exist ends with a warning and status 1, not with a usage error.
    CliRun missing = run({"import-csv", dir.file("weg.csv"), dir.file("Neu.r47")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Warning: Die CSV-Datei mit den Regattadaten\n"), std::string::npos)
        << missing.err;

    CliRun noGroup = run({"export-csv", dir.file("Fehlt.r47"), dir.file("x.csv")});
    EXPECT_EQ(noGroup.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
}

// Every message names a file as the operator gave it and says what is wrong with it.
TEST(CommandLine, MessagesNameTheFileAsGivenAndSayWhatIsWrong) {
    test::TempDir dir;
    // Folders named like a group and like a CSV file, where the verbs expect a file.
    std::filesystem::create_directory(dir.file("Ordner.r47"));
    std::filesystem::create_directory(dir.file("Ordner.csv"));
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"score", dir.file("none.r47"), "--class", "1"},
         "Warning: Die Datei  \"" + dir.file("none.r47") + "\"\nwurde nicht gefunden!\n"},
        {{"export-csv", dir.file("Ordner.r47"), dir.file("x.csv")},
         "Warning: Die Datei  \"" + dir.file("Ordner.r47") + "\"\nist keine Datei, sondern ein Ordner!\n"},
        {{"import-csv", kExample, dir.file("Ordner.r47"), "--force"},
         "Error: Die Datei  \"" + dir.file("Ordner.r47") + "\"\nist keine Datei, sondern ein Ordner!\n"},
        {{"import-csv", dir.file("Ordner.csv"), dir.file("Neu.r47")},
         "Warning: Die CSV-Datei mit den Regattadaten\n" + dir.file("Ordner.csv") +
             "\nist keine Datei, sondern ein Ordner!\n"},
    };
    for (const Case& c : cases) {
        // at(1) relies on every case having at least two arguments.
        SCOPED_TRACE(c.args.front() + " " + c.args.at(1));
        CliRun result = run(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Ordner.r47")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Neu.r47")));
}

// A lock of another computer is taken over only with --take-over; a lock of a running program of
// this computer never.
TEST(CommandLine, TakeOverTakesOnlyALockOfAnotherComputer) {
    cli::test::SmallRegatta regatta;
    const std::string lock = regatta.dir.file("Klein.lock"), csv = regatta.dir.file("out.csv");
    const std::string here = platform::systemProcesses().machineName();
    // Builds the text of a lock file with the given pid and machine, an empty start field and a
    // fixed time of opening.
    const auto lockOf = [](int pid, const std::string& machine) {
        return "Kielwasser-Sperre\npid=" + std::to_string(pid) + "\nstart=\nmachine=" + machine +
               "\nopened=2026-12-13 08:05:00\n";
    };
    struct Case {
        const char* what;
        std::string lockText;
        bool takeOver;
        int status;
        const char* said;
    };
    // Supplies the pid of a live process, so that a lock naming this computer counts as held.
    const kw::test::RunningProcess running;
    const Case cases[] = {
        {"another computer", lockOf(4242, here + "-Laptop"), false, 1, "add --take-over"},
        {"another computer, taken over", lockOf(4242, here + "-Laptop"), true, 0, ""},
        {"a running program here", lockOf(running.pid(), here), true, 1, "ist bereits geöffnet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the lock, because a completed case removes it.
        std::ofstream(lock, std::ios::binary) << c.lockText;
        std::vector<std::string> args{"export-csv", regatta.group, csv};
        if (c.takeOver) args.push_back("--take-over");
        const cli::test::CliRun r = cli::test::run(args);
        EXPECT_EQ(c.status, r.status) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(c.said)) << r.err;
        // The lock is gone only after a run with status 0; a refused run leaves it in place.
        EXPECT_EQ(c.status == 0, std::filesystem::exists(lock) == false)
            << "a completed verb removes the lock";
        // Removes the exported file so that the next case starts without it.
        std::filesystem::remove(csv);
    }
    std::filesystem::remove(lock);
}
