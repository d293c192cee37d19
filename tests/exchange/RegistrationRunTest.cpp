/*
 * Drives RegistrationRun end to end against scripted platform doubles. The fixture wires message,
 * file-dialog, desktop and clock doubles into one Platform, and gives the run the data module,
 * parameters, rules, error context and a temporary settings folder. Each test queues dialog
 * answers and expected message boxes before a call, then checks the outcome, the protocol, the two
 * callbacks and a snapshot of the tables. One test forks a child process under a zero file-size
 * limit and reads its verdict from the exit status.
 */
#include "RegistrationFixture.h"

#include "exchange/RegistrationRun.h"
#include "platform/Platform.h"
#include "store/DataModule.h"
#include "store/Keys.h"
#include "util/ErrorContext.h"
#include "util/IniFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kw::exchange::test {
namespace {

using platform::MsgKind;

class RegistrationRunTest : public RegistrationFixture {
protected:
    kw::test::ScriptedFileDialogs files;
    kw::test::ScriptedDesktop desktop;
    kw::test::FixedClock clock;
    // Members initialise in declaration order, so this must follow the four doubles it is built
    // from (messages comes from the base fixture).
    platform::Platform platform{messages, files, desktop, clock};
    kw::test::TempDir settings;
    // Declared after platform and settings because it takes both; moving it up would hand it
    // members not yet constructed.
    RegistrationRun run{dm, params, rules, platform, errors, settings.path()};
    // Counted by the callbacks hooked up in the constructor, so tests can tell how often a run
    // showed its protocol and refreshed the entries.
    int protocolShown = 0;
    int refreshed = 0;

    RegistrationRunTest() {
        run.showProtocol = [this] { ++protocolShown; };
        run.entriesChanged = [this] { ++refreshed; };
    }

    // Binary mode keeps CR LF and embedded NUL bytes exactly as given; the temporary stream is
    // closed at the end of the statement, so the file is complete before the path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// A missing general map is reported once and replaced by a default file; the returned map is empty
// because the default file gives no key a column.
TEST_F(RegistrationRunTest, GeneralMapIsCreatedWhenMissingAndOpenedForEditing) {
    const std::string path = run.mapPath(RegistrationVariant::General);
    messages.expect(MsgKind::Warning,
                    "Die Ini-Datei zum Import der Meldedaten\r\r\"" + path +
                        "\"\r\rwurde nicht gefunden.\rEs wird eine neue Ini-Datei angelegt.");
    EXPECT_TRUE(run.loadMap(RegistrationVariant::General).empty());
    EXPECT_TRUE(util::IniFile::load(path).hasKey(RegistrationMap::kSection, "Yst-Korrekturgrund"));
    run.editGeneralMap(); // exists now: no second warning
    EXPECT_EQ(desktop.edited, std::vector<std::string>{path});
}

// The RaceOffice map falls back to its back-up in the settings folder: with neither file there are
// two warnings and an empty map; once the back-up exists it is copied to the map path.
TEST_F(RegistrationRunTest, RaceOfficeMapComesFromItsBackUp) {
    const std::string path = run.mapPath(RegistrationVariant::RaceOffice);
    const std::string backup = settings.file(RegistrationRun::kRaceOfficeBackup);
    messages.expect(MsgKind::Warning, "Die Ini-Datei für den Import der RaceOffice-Meldedaten*");
    messages.expect(MsgKind::Warning, "Die Back-Up-Datei\r\"" + backup + "\"\rwurde auch nicht gefunden!");
    EXPECT_TRUE(run.loadMap(RegistrationVariant::RaceOffice).empty());

    // Two keys with columns 2 and 1, hence the two columns expected below.
    std::ofstream(backup) << "[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=2\nLandesKenner=1\n";
    messages.expect(MsgKind::Warning, "Die Ini-Datei für den Import der RaceOffice-Meldedaten*");
    EXPECT_EQ(run.loadMap(RegistrationVariant::RaceOffice).columns().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(path));
    // No expectation is queued for this load, so it must show no warning now that the map file
    // exists.
    EXPECT_EQ(run.loadMap(RegistrationVariant::RaceOffice).columns().size(), 2u)
        << "no warning once it exists";
}

// The two lines share class, nation and sail number "1"; the run reports two boats with
// discrepancies, leaves one protocol remark, shows the protocol and refreshes once.
TEST_F(RegistrationRunTest, ImportAsksForTheFileAndReportsWithTheProtocol) {
    const std::string csv = write("melde.csv", "1;GER;1;A\r\n1;GER;1;B\r\n");
    files.queue(csv);
    messages.expect(MsgKind::Information, RegistrationRun::summary(2, true));
    EXPECT_EQ(run.run(standardMap(), {}), RegistrationOutcome::Imported);
    EXPECT_EQ(files.requests().at(0).title, "CSV-Datei mit Meldedaten öffnen...");
    EXPECT_EQ(files.requests().at(0).filter, "Meldedaten (*.csv)|*.csv");
    EXPECT_EQ(protocolShown, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(run.lastFolder(), dir.path());
    // The time comes from the fixed clock, not from the system.
    EXPECT_EQ(run.protocolTime(), "14.06.2026  15:30");
    EXPECT_EQ(run.protocol().remarks().size(), 1u);

    // A cancelled dialog yields Cancelled with no message box queued or expected.
    files.queue(std::nullopt); // cancelled: nothing at all
    EXPECT_EQ(run.run(standardMap(), {}), RegistrationOutcome::Cancelled);

    files.queue(write("one.csv", "2;GER;7;C\r\n"));
    messages.expect(MsgKind::Information, RegistrationRun::summary(1, false));
    EXPECT_EQ(run.run(standardMap(), {}), RegistrationOutcome::Imported);
    // Still 1: the third run had no discrepancies, so only the first showed the protocol.
    EXPECT_EQ(protocolShown, 1);
}

// The count picks "Boot" for 1 and "Booten" for 60; the flag picks the wording that points to the
// error protocol; both texts end with the same hint after a blank line.
TEST_F(RegistrationRunTest, SummaryTexts) {
    const std::string hint =
        "Wenn die Nummer der Primärklasse  n i c h t  importiert wurde, dann müssen \r"
        "die importierten Boote noch den Wertungsklassen zugeordnet werden.\r"
        "In der Funktion Segler wählen Sie bitte \"A\" für \"Alle Klassen\" und ordnen Sie\r"
        "die Boote in der Spalte \"P\" den entsprechenden Klassen zu.";
    EXPECT_EQ(RegistrationRun::summary(1, false),
              "Es wurden die Meldedaten von  1  Boot  erfolgreich importiert!\r\r" + hint);
    EXPECT_EQ(RegistrationRun::summary(60, true),
              "Es wurden die Meldedaten von  60  Booten  importiert!\rEs wurden aber Unstimmigkeiten bei den "
              "importierten Daten festgestellt (s. Fehlerprotokoll)!\r\r" +
                  hint);
}

// A file that cannot be imported leaves every table as it was.
TEST_F(RegistrationRunTest, RefusedFilesChangeNothing) {
    import("1;GER;1;A;;;SVX;B123\r\n");
    // A result row for the imported boat, so the snapshot also covers the results table.
    addResultRow(keys().at(0), 1, "1");
    const auto before = snapshot();

    const std::string missing = dir.file("fehlt.csv");
    messages.expect(MsgKind::Warning,
                    "Die CSV-Datei mit den Meldedaten\r" + missing + "\rwurde nicht gefunden!");
    EXPECT_EQ(run.importFile(missing, standardMap(), {}), RegistrationOutcome::NotRead);

    // The length is passed because the bytes contain '\0'; a plain C-string constructor would stop
    // at the first one.
    const std::string binary = write("bild.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR;;;", 20));
    messages.expect(MsgKind::Warning,
                    "Die Datei\r" + binary + "\rist keine CSV-Datei mit Meldedaten (keine Textdatei)!");
    EXPECT_EQ(run.importFile(binary, standardMap(), {}), RegistrationOutcome::NotRead);

    // An empty file is an information, not a refusal: the outcome is Imported even though nothing
    // is added.
    const std::string empty = write("leer.csv", "");
    messages.expect(MsgKind::Information,
                    "In der CSV-Datei\r" + empty + "\rwurden keine Meldedaten gefunden.");
    EXPECT_EQ(run.importFile(empty, standardMap(), {}), RegistrationOutcome::Imported);

    // A line starting with '#' counts as a title line, so this file holds no registration data
    // either.
    const std::string titles = write("titel.csv", "#Klasse;Land;Segel-Nr\r\n");
    messages.expect(MsgKind::Information,
                    "In der CSV-Datei\r" + titles + "\rwurden keine Meldedaten gefunden.");
    EXPECT_EQ(run.importFile(titles, standardMap(), {}), RegistrationOutcome::Imported);

    // None of the four files touched a table or raised the error number.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(errors.current(), 0);
}

// A file is refused as no text only when it plainly is none: a NUL byte, or mostly control
// characters. One stray control character in a value imports the file with a protocol line; a folder
// is named a folder.
TEST_F(RegistrationRunTest, OnlyAFileThatPlainlyIsNoTextIsRefused) {
    const std::string folder = dir.file("Ordner.csv");
    std::filesystem::create_directory(folder);
    messages.expect(MsgKind::Warning,
                    "Die CSV-Datei mit den Meldedaten\r" + folder + "\rist keine Datei, sondern ein Ordner!");
    EXPECT_EQ(run.importFile(folder, standardMap(), {}), RegistrationOutcome::NotRead);

    // The first value holds a NUL (length 12 keeps it); the second file starts with 40 control
    // bytes before a valid line, so most of it is no text.
    for (const std::string& bytes :
         {std::string("1;GER;1;A\0B\r\n", 12), std::string(40, '\x01') + "1;GER;1;A\r\n"}) {
        const std::string path = write("kein-text.csv", bytes);
        messages.expect(MsgKind::Warning,
                        "Die Datei\r" + path + "\rist keine CSV-Datei mit Meldedaten (keine Textdatei)!");
        EXPECT_EQ(run.importFile(path, standardMap(), {}), RegistrationOutcome::NotRead);
    }
    EXPECT_TRUE(keys().empty());

    // Each single control character inside a name is taken as a space; the file imports with one
    // protocol remark for sail number "5".
    for (const char stray : {'\x0B', '\x1F', '\x08'}) {
        const std::string path =
            write("zelle.csv", std::string("1;GER;5;Zeilen") + stray + "umbruch;Jan\r\n");
        messages.expect(MsgKind::Information, RegistrationRun::summary(1, true));
        EXPECT_EQ(run.importFile(path, standardMap(), {}), RegistrationOutcome::Imported);
        EXPECT_EQ(field(store::ssnrKey("5", "GER", 1, 0), "StmName"), "Zeilen umbruch");
        ASSERT_EQ(run.protocol().remarks().size(), 1u);
        EXPECT_EQ(run.protocol().remarks()[0].sailNumber, "5");
    }
    // All three runs update the same boat, so one entry remains.
    EXPECT_EQ(keys().size(), 1u);
}

// A full disk is a file size limit in a child process (fork, setrlimit): POSIX only.
#ifndef _WIN32
// A run that fails while the entries are written (the disk is full) is undone as a whole, says so and
// why, and shows no report of success. Runs in a child process whose files cannot grow, as on a full
// disk; the child's exit status tells what it found.
TEST_F(RegistrationRunTest, AFailedRunIsUndoneAndReportsNoSuccess) {
    import("1;GER;1;A;Anna\r\n");
    const auto before = snapshot();
    // The first line updates the boat imported above; 2998 new boats follow.
    std::string lines = "1;GER;1;A;Anna;;SVX\r\n"; // the boat entered is updated first
    for (int boat = 2; boat < 3000; ++boat)
        lines += "1;GER;" + std::to_string(boat) + ";Name" + std::to_string(boat) +
                 ";Vorname;;SVX;B123;Laser;112\r\n";
    const std::string csv = write("melde.csv", lines);
    // One exit code per kind of failure; the parent accepts only Undone, which is 0.
    enum Status { Undone = 0, NotFailed = 10, MessagesDiffer = 11, Changed = 12, Success = 13, Broke = 14 };
    // The size limit and any gtest expectations stay inside the child, so its findings reach the
    // parent only through the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = Broke;
        try {
            // Without ignoring SIGXFSZ a write past RLIMIT_FSIZE kills the process; ignored, the
            // write fails with EFBIG and the run sees an ordinary write error.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits of 0: any write that grows a file fails.
            rlimit limit{0, 0};
            setrlimit(RLIMIT_FSIZE, &limit);
            // Every box is answered Ok and recorded, so the check below reads what was shown from
            // messages.shown().
            messages.allowAll(platform::Answer::Ok);
            const RegistrationOutcome outcome = run.importFile(csv, standardMap(), {});
            // The error-number box, then what became of the import and why; nothing else.
            const auto& shown = messages.shown();
            // Exactly two error boxes: the error number first, then the text saying the import was
            // not done and the entries are unchanged, which must also name the "Datenträger".
            const bool told = shown.size() == 2 && shown[0].kind == MsgKind::Error &&
                              shown[0].text.starts_with("Fehler-Nr.:  80") &&
                              shown[1].kind == MsgKind::Error &&
                              shown[1].text.starts_with("Die Meldedaten wurden  n i c h t  importiert; die "
                                                        "Eintr\xC3\xA4ge sind unver\xC3\xA4ndert.\r") &&
                              shown[1].text.find("Datentr\xC3\xA4ger") != std::string::npos;
            // Conditions are checked in this order, so the first one that fails decides the code.
            status = outcome != RegistrationOutcome::Failed ? NotFailed
                     : !told                                ? MessagesDiffer
                     : snapshot() != before                 ? Changed
                     : protocolShown != 0                   ? Success
                                                            : Undone;
        } catch (...) {
            status = Broke;
        }
        // _exit leaves without running atexit handlers or flushing stdio buffers copied from the
        // parent, so the child prints no test output of its own.
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal fails here rather than reporting an exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Undone);
}
#endif

// Short lines, letters in number fields, bad dates and a map naming columns far beyond the line:
// protocol lines, never a failure, and the boats already entered stay as they were.
TEST_F(RegistrationRunTest, BadValuesGiveProtocolLinesAndKeepOtherEntries) {
    import("1;GER;1;A;;01.01.90;SVX;B123;Laser;112\r\n");
    const auto before = snapshot();
    RegistrationMap far = standardMap();
    // Column 40 lies far beyond every line in the file below.
    far.add(40, "Yacht-Name");
    // A line with three fields, a line with class "zz", the date 31.02.1990 and yardstick "abc",
    // and a line with two fields.
    const std::string csv = write("schlecht.csv", "1;GER;2\r\nzz;GER;3;B;;31.02.1990;;;;abc\r\n2;GER\r\n");
    messages.expect(MsgKind::Information, RegistrationRun::summary(3, true));
    EXPECT_EQ(run.importFile(csv, far, {}), RegistrationOutcome::Imported);
    EXPECT_EQ(run.lastResult().added, 3);
    const auto after = snapshot();
    // The results stay unchanged and every entry row present before is still found unchanged
    // afterwards.
    EXPECT_EQ(after.at("Ergeb"), before.at("Ergeb"));
    for (const std::string& row : before.at("Segler"))
        EXPECT_NE(std::find(after.at("Segler").begin(), after.at("Segler").end(), row),
                  after.at("Segler").end());
    std::vector<std::string> remarksOf3;
    for (const RegistrationRemark& r : run.protocol().remarks())
        if (r.sailNumber == "3") remarksOf3.push_back(r.message);
    EXPECT_EQ(remarksOf3, (std::vector<std::string>{
                              "Primär-Klasse zz ist ungültig!",
                              "Steuermann-Geburtstag \"31.02.1990\" ist ungültig und wurde nicht übernommen",
                              "Yardstick \"abc\" ist ungültig und wurde nicht übernommen"}));
}

// With every view closed there is no regatta, so the run ends as Cancelled before any file dialog
// opens.
TEST_F(RegistrationRunTest, NothingWithoutAnOpenRegatta) {
    for (int v = 0; v < store::kViewCount; ++v)
        dm.view(static_cast<ViewId>(v)).close();
    EXPECT_EQ(run.run(standardMap(), {}), RegistrationOutcome::Cancelled);
    EXPECT_TRUE(files.requests().empty());
}

} // namespace
} // namespace kw::exchange::test
