// The lock of an open regatta, the save of a whole group in one step, and the working tables a
// program that died left behind, inside this process (test_durability kills real processes).

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/GroupCommit.h"
#include "store/GroupLock.h"
#include "store/LeftWork.h"
#include "store/OperationMark.h"
#include "store/RegattaFileGroup.h"
#include "store/Table.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"
#include "util/FilePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

namespace kw::store {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::MsgKind;

// Reads the whole file as bytes, opening it through util::pathOf like every file access in these
// tests.
std::string readFile(const std::string& path) {
    std::ifstream in(util::pathOf(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    // A temporary stream truncates the file, writes the text in binary and closes at the end of
    // the statement.
    std::ofstream(util::pathOf(path), std::ios::binary) << text;
}

// The processes of a pretend machine: which ids run is up to the test.
class FakeProcesses : public platform::Processes {
public:
    // Pid 100 is this process. Because running starts with only 100, any other pid in a lock
    // counts as not running until a test adds it.
    int currentId() const override { return 100; }
    std::string machineName() const override { return "Regattabuero"; }
    // The start mark is built from the pid, so lockText writes the mark that matches; isRunning
    // ignores the mark and checks only the set.
    std::string startMark(int pid) const override { return "start" + std::to_string(pid); }
    bool isRunning(int pid, const std::string&) const override { return running.count(pid) > 0; }
    std::set<int> running{100};
};

// Builds a lock file text in the header-plus-key=value lines that GroupLock::read parses in these
// tests.
std::string lockText(int pid, const std::string& machine) {
    return "Kielwasser-Sperre\npid=" + std::to_string(pid) + "\nstart=start" + std::to_string(pid) +
           "\nmachine=" + machine + "\nopened=2026-06-13 08:05:00\n";
}

class DurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        group.setRegattaFolder(dir.path());
        group.setProcesses(processes);
        // As the program fills a new regatta; an open then changes nothing by itself.
        group.links().fillNewRegatta = [](View& r) { r.setText("Sprache", "Deutsch"); };
        // SetUp stores one regatta, Kiel.r47, in the temporary folder with one class "Laser", then
        // closes it; every test starts from that stored group with no lock file.
        ASSERT_TRUE(group.newRegatta());
        View& k = dm.view(ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", 1);
        k.setText("KlName", "Laser");
        ASSERT_TRUE(k.post());
        group.markChanged();
        // saveAs takes its target from the queued file answer.
        ui.files.queue(file("Kiel.r47"));
        ASSERT_TRUE(group.saveAs());
        ASSERT_TRUE(group.closeRegatta());
    }
    std::string file(const std::string& name) const { return dir.file(name); }
    // Queues the file choice that openRegatta consumes; the default is the group that SetUp
    // stored.
    bool open(RegattaFileGroup& g, const std::string& name = "Kiel.r47") {
        ui.files.queue(file(name));
        return g.openRegatta();
    }
    static std::string className(DataModule& d) {
        // The group holds a single class, so first() lands on it.
        View& k = d.view(ViewId::Klassen);
        k.first();
        return k.asText("KlName");
    }
    // A program opens the group, renames its class (unless the name is empty) and dies: its objects
    // go, its files stay as they are.
    void dieWithUnsavedWork(const std::string& newName, const std::string& name = "Kiel.r47") {
        // A second model, parameter table and group share the fixture's platform, error context,
        // copier and process list, so the fixture's group later finds the files this one leaves.
        DataModule d{WriteSafety::Fast};
        ClassParams p;
        RegattaFileGroup dying{d, p, ui.platform, errors, copier};
        dying.setProcesses(processes);
        ASSERT_TRUE(open(dying, name));
        if (!newName.empty()) {
            View& k = d.view(ViewId::Klassen);
            k.first();
            ASSERT_TRUE(k.edit());
            k.setText("KlName", newName);
            ASSERT_TRUE(k.post());
        }
        // Only the tables are closed and closeRegatta is never called, so the working files stay
        // on disk when the objects go.
        for (TableId t : kRegattaTables)
            d.table(t).close();
    }
    // Gives the working tables a program left (and their logs) the modification time of a change
    // made on that day of June 2026 at that local time.
    void setLastChange(int day, int hour, int minute) {
        // tm_year counts from 1900 and tm_mon from zero; tm_isdst -1 lets mktime decide daylight
        // saving for the local time.
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 5;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        // Converted from time_t through system_clock to the clock that filesystem time stamps use.
        const auto when =
            fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&local)));
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // This is a substring match, so every name containing ".db", with anything after it,
            // gets the time.
            if (name.find(".db") != std::string::npos) fs::last_write_time(e.path(), when);
        }
    }
    // The stored regatta record without a language, as in groups of older programs.
    void dropStoredLanguage() {
        // Opens the stored regatta file directly as a table, outside any group, and blanks Sprache
        // in its first record in key order.
        Table regatta(layoutOf(TableId::Regatta));
        regatta.open(file("Kiel.r47"));
        const RecordId id = regatta.ordered("").ids().front();
        Record r = regatta.record(id);
        r[static_cast<std::size_t>(regatta.layout().requireField("Sprache"))] = Value();
        regatta.updateRecord(id, std::move(r));
        regatta.close();
    }
    // The trailing "*" leaves the rest of the question unchecked; tests read the shown text where
    // they need more.
    static constexpr const char* kQuestion =
        "Die Regatta \"Kiel.r47\" wurde nicht ordnungsgemäß geschlossen.*";

    test::TempDir dir;
    test::ScriptedPlatform ui;
    FakeProcesses processes;
    // The fixture works with Fast write safety, which the next test shows never waits for the
    // disk.
    DataModule dm{WriteSafety::Fast};
    ClassParams params;
    util::ErrorContext errors;
    FileCopier copier;
    // Declared last, so dm, params, errors and copier already exist when group is built.
    RegattaFileGroup group{dm, params, ui.platform, errors, copier};
};

// How long a commit waits for the disk, by write safety and table: a command-line run leaves its
// regatta working tables unsynced (its save syncs what it stores) but never the master files, which
// are edited where they are.
TEST(WriteSafety, EachTableWaitsForTheDiskAsItsSafetyAsks) {
    struct Case {
        WriteSafety safety;
        TableId table;
        int level; // 0 never, 1 at checkpoints, 2 at every commit
    };
    // Scripted leaves the regatta working tables unsynced but syncs the master tables Stamm, Clubs
    // and Boote at every commit, as Durable does.
    const Case cases[] = {
        {WriteSafety::Durable, TableId::Ergeb, 2},  {WriteSafety::Durable, TableId::Stamm, 2},
        {WriteSafety::Working, TableId::Ergeb, 1},  {WriteSafety::Fast, TableId::Ergeb, 0},
        {WriteSafety::Scripted, TableId::Ergeb, 0}, {WriteSafety::Scripted, TableId::Regatta, 0},
        {WriteSafety::Scripted, TableId::Crew, 0},  {WriteSafety::Scripted, TableId::Stamm, 2},
        {WriteSafety::Scripted, TableId::Clubs, 2}, {WriteSafety::Scripted, TableId::Boote, 2},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file(layoutOf(c.table).name() + ".db");
        SCOPED_TRACE(layoutOf(c.table).name() + " safety " + std::to_string(int(c.safety)));
        // The level is checked after create, after a reopen, and after settle plus resumeLog, so
        // none of these steps may change it.
        TableFile file(layoutOf(c.table), c.safety);
        file.create(path);
        EXPECT_EQ(c.level, file.syncLevel());
        file.close();
        file.open(path);
        EXPECT_EQ(c.level, file.syncLevel());
        file.settle();
        file.resumeLog();
        EXPECT_EQ(c.level, file.syncLevel()) << "after the file was made complete for a copy";
        file.close();
    }
}

TEST_F(DurabilityTest, TheLockFileNamesTheProgramWhileTheRegattaIsOpen) {
    ASSERT_TRUE(open(group));
    // GroupLock::read takes the group's base name without an extension.
    auto lock = GroupLock::read(file("Kiel"));
    ASSERT_TRUE(lock);
    EXPECT_EQ(100, lock->pid);
    EXPECT_EQ("Regattabuero", lock->machine);
    EXPECT_EQ("start100", lock->startMark);
    ASSERT_TRUE(lock->hasOpened);
    EXPECT_EQ(2026, lock->opened.year);
    EXPECT_EQ(30, lock->opened.minute); // the platform's clock
    ASSERT_TRUE(group.closeRegatta());
    // Closing the regatta removes the lock file.
    EXPECT_FALSE(fs::exists(file("Kiel.lock")));
}

TEST_F(DurabilityTest, ALockOfARunningProgramRefusesTheOpenAndOneOfAProgramThatDiedIsTakenOver) {
    struct Case {
        int pid;
        const char* machine;
        bool refused;
    };
    const std::string refusal = "Die Regatta \"Kiel.r47\" ist bereits geöffnet:\rauf dem Rechner \"";
    // Pid 200 runs on this machine and refuses the open. Pid 300 is not running, so its lock here
    // is taken over. The same pid on another machine refuses.
    for (const Case c : {Case{200, "Regattabuero", true}, Case{300, "Regattabuero", false},
                         Case{300, "Startschiff", true}}) {
        SCOPED_TRACE(std::to_string(c.pid) + " on " + c.machine);
        processes.running = {100, 200};
        writeFile(file("Kiel.lock"), lockText(c.pid, c.machine));
        if (c.refused)
            ui.messages.expect(
                MsgKind::Warning,
                refusal + c.machine +
                    "\" seit dem 13.06.2026 um 08:05 Uhr.\rSie kann erst hier geöffnet werden, "
                    "wenn sie dort geschlossen wurde.");
        EXPECT_EQ(!c.refused, open(group));
        // After a refusal the lock still names the other program; after a take-over it names this
        // process, 100.
        EXPECT_EQ(c.refused ? c.pid : 100, GroupLock::read(file("Kiel"))->pid);
        if (group.isOpen()) {
            ASSERT_TRUE(group.closeRegatta());
        }
    }
    // Delete and save as onto a group held elsewhere are refused too, and leave it as it was.
    writeFile(file("Kiel.lock"), lockText(200, "Regattabuero"));
    ui.files.queue(file("Kiel.r47"));
    ui.messages.expect(MsgKind::Warning, refusal + "*");
    // The delete takes the queued file and is refused because of the lock, so the group's files
    // stay.
    EXPECT_FALSE(group.deleteRegattaFiles());
    EXPECT_TRUE(fs::exists(file("Kiel.r47")));
    ASSERT_TRUE(group.newRegatta());
    ui.files.queue(file("Kiel.r47"));
    // saveAs first asks about overwriting (Yes) and is then refused by the lock; the new regatta
    // stays untitled.
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!*", Answer::Yes);
    ui.messages.expect(MsgKind::Warning, refusal + "*");
    EXPECT_FALSE(group.saveAs());
    EXPECT_TRUE(group.isUntitled());
}

TEST_F(DurabilityTest, TheBackUpCopyLeavesAGroupHeldByARunningProgramAlone) {
    // Ost is Kiel with another class name, so that a copy over it shows.
    ASSERT_TRUE(open(group));
    View& k = dm.view(ViewId::Klassen);
    k.first();
    ASSERT_TRUE(k.edit());
    k.setText("KlName", "Finn");
    ASSERT_TRUE(k.post());
    ui.files.queue(file("Ost.r47"));
    ASSERT_TRUE(group.saveAs());
    ASSERT_TRUE(group.closeRegatta());
    // The two class files differ, so the content of Ost.K47 shows whether a copy happened.
    const std::string kiel = readFile(file("Kiel.K47")), ost = readFile(file("Ost.K47"));
    ASSERT_NE(kiel, ost);

    struct Case {
        const char* name;
        std::string sourceLock, targetLock;
        MsgKind kind;
        std::string message;
        bool copied;
    };
    // Pid 200 counts as running for every case below.
    processes.running = {100, 200};
    const std::string heldUntil = "\" seit dem 13.06.2026 um 08:05 Uhr.\rSie kann erst überschrieben werden, "
                                  "wenn sie dort geschlossen wurde.";
    for (const Case& c : {
             Case{"target open in another program here", "", lockText(200, "Regattabuero"), MsgKind::Warning,
                  "Die Regatta \"Ost.r47\" ist bereits geöffnet:\rauf dem Rechner \"Regattabuero" + heldUntil,
                  false},
             Case{"target open on another machine", "", lockText(300, "Startschiff"), MsgKind::Warning,
                  "Die Regatta \"Ost.r47\" ist bereits geöffnet:\rauf dem Rechner \"Startschiff" + heldUntil,
                  false},
             Case{"source open in another program", lockText(200, "Regattabuero"), "", MsgKind::Error,
                  "Die zu kopierende Datei-Gruppe ist geöffnet!*", false},
             Case{"target left by a program that died", "", lockText(300, "Regattabuero"), MsgKind::Warning,
                  "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?", true},
         }) {
        SCOPED_TRACE(c.name);
        // Each case first removes or writes the two lock files as it needs.
        for (const auto& [name, text] :
             {std::pair{"Kiel.lock", c.sourceLock}, std::pair{"Ost.lock", c.targetLock}})
            if (text.empty())
                fs::remove(file(name));
            else
                writeFile(file(name), text);
        ui.files.queue(file("Kiel.r47"));
        // A second file answer is queued only for the cases that show a warning; the source
        // refusal uses only the first.
        if (c.kind == MsgKind::Warning) ui.files.queue(file("Ost.r47"));
        ui.messages.expect(c.kind, c.message, Answer::Yes);
        EXPECT_EQ(c.copied, group.copyRegattaFiles());
        // Without a copy Ost.K47 keeps its own content; with one it holds Kiel's.
        EXPECT_EQ(c.copied ? kiel : ost, readFile(file("Ost.K47")));
        // No staged ".kwneu" file is left either way.
        EXPECT_FALSE(fs::exists(file("Ost.K47.kwneu")));
    }
}

TEST_F(DurabilityTest, TwoProgramsInOneProcessLockEachOtherOut) {
    DataModule dm2{WriteSafety::Fast};
    ClassParams params2;
    RegattaFileGroup other{dm2, params2, ui.platform, errors, copier};
    other.setProcesses(processes);
    ASSERT_TRUE(open(group));
    ui.messages.expect(MsgKind::Warning, "Die Regatta \"Kiel.r47\" ist bereits geöffnet:*");
    // A second group in the same process is refused while the first holds the lock, although both
    // report pid 100; after the close the second group opens.
    EXPECT_FALSE(open(other));
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_TRUE(open(other));
}

TEST_F(DurabilityTest, WorkLeftByAProgramThatDiedIsOfferedAndNeverDroppedSilently) {
    // The clock reads 08:05 while the dying program opens and 15:30 at the reopen; setLastChange
    // stamps the working tables with a time between them.
    ui.clock.time.hour = 8;
    ui.clock.time.minute = 5;
    dieWithUnsavedWork("Europe");
    setLastChange(14, 15, 20);
    ui.clock.time.hour = 15;
    ui.clock.time.minute = 30;
    const std::string stored = readFile(file("Kiel.K47"));

    // Cancel: nothing opens, and the lock still tells when the program that died opened the regatta.
    ui.messages.expect(MsgKind::Confirmation, kQuestion, Answer::Cancel);
    EXPECT_FALSE(open(group));
    EXPECT_FALSE(group.isOpen());
    // A cancelled open leaves the lock of the program that died, whose opened minute is still 5.
    EXPECT_EQ(5, GroupLock::read(file("Kiel"))->opened.minute);

    ui.messages.expect(MsgKind::Confirmation, kQuestion, Answer::Yes);
    ASSERT_TRUE(open(group));
    EXPECT_EQ("Europe", className(dm));
    // Yes loads the recovered work as a changed regatta, while the stored files stay as they were.
    EXPECT_TRUE(group.isChanged());
    EXPECT_EQ(stored, readFile(file("Kiel.K47"))) << "the stored files wait for a save";
    const std::string text = ui.messages.shown().back().text;
    // The time of the last change left unsaved, not when the program that died opened the regatta.
    EXPECT_NE(std::string::npos, text.find("(letzte Änderung am 14.06.2026 um 15:20 Uhr)")) << text;
    EXPECT_EQ(std::string::npos, text.find("08:05")) << text;
    // Answering No at the close stores nothing, so the next death starts from the stored "Laser"
    // again.
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::No);
    ASSERT_TRUE(group.closeRegatta());

    // Died again; No keeps the work aside as a regatta of its own and opens the stored state.
    dieWithUnsavedWork("Finn");
    ui.messages.expect(MsgKind::Confirmation, kQuestion, Answer::No);
    ASSERT_TRUE(open(group));
    EXPECT_EQ("Laser", className(dm));
    EXPECT_FALSE(group.isChanged());
    // The aside folder sits beside the group. Its name is the group name, "_ungesichert_" and the
    // clock's date and time at the reopen, not the time of the last change.
    fs::path aside = group.keptAsideFolder();
    EXPECT_EQ(dir.path(), aside.parent_path().string());
    EXPECT_EQ("Kiel_ungesichert_2026-06-14_15-30-00", aside.filename().string());
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(aside))
        names.insert(e.path().filename().string());
    // The aside folder holds a whole stored group, and opening it shows the kept class name
    // "Finn".
    EXPECT_EQ((std::set<std::string>{"Kiel.r47", "Kiel.K47", "Kiel.S47", "Kiel.E47", "Kiel.W47"}), names);
    ASSERT_TRUE(group.closeRegatta());
    ui.files.queue((aside / "Kiel.r47").string());
    ASSERT_TRUE(group.openRegatta());
    EXPECT_EQ("Finn", className(dm));
}

// A group whose folder and name hold umlauts and blanks, as operators name them: its lock, its save,
// the work of a program that died and an interrupted save all find its files under their names.
TEST_F(DurabilityTest, AGroupNamedWithUmlautsIsLockedSavedAndRecovered) {
    const std::string folder = file("Übungen Wörthsee"), name = "Förde-Pokal";
    ASSERT_TRUE(fs::create_directory(util::pathOf(folder)));
    // base is the group's path without an extension. relative is the main file relative to the
    // test folder, because the open helper prefixes file().
    const std::string base = util::textOf(util::pathOf(folder) / util::pathOf(name));
    const std::string relative = util::textOf(util::pathOf("Übungen Wörthsee") / util::pathOf(name + ".r47"));
    const auto namesIn = [](const std::string& f) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(util::pathOf(f)))
            names.insert(util::textOf(e.path().filename()));
        return names;
    };

    ASSERT_TRUE(open(group));
    ui.files.queue(base + ".r47");
    ASSERT_TRUE(group.saveAs());
    // While the group is open, its lock sits in the same folder, under the group's name.
    EXPECT_EQ(1u, namesIn(folder).count(name + ".lock")) << "the lock beside the group, under its name";
    ASSERT_TRUE(group.closeRegatta());
    const std::set<std::string> stored = namesIn(folder);
    for (const char* ext : {".r47", ".K47", ".S47"})
        EXPECT_EQ(1u, stored.count(name + ext)) << ext;
    EXPECT_EQ(0u, stored.count(name + ".lock"));
    for (const std::string& n : stored)
        EXPECT_EQ(0u, n.rfind(name + ".", 0)) << n << ": every file of the group under its own name";

    // A program dies with a renamed class: No keeps its work aside, beside the group.
    dieWithUnsavedWork("Finn", relative);
    ui.messages.expect(MsgKind::Confirmation,
                       "Die Regatta \"" + name + ".r47\" wurde nicht ordnungsgemäß geschlossen.*", Answer::No);
    ASSERT_TRUE(open(group, relative));
    EXPECT_EQ("Laser", className(dm));
    const fs::path aside = util::pathOf(group.keptAsideFolder());
    EXPECT_EQ(folder, util::textOf(aside.parent_path()));
    EXPECT_EQ(0u, util::textOf(aside.filename()).rfind(name + "_ungesichert_", 0)) << util::textOf(aside);
    EXPECT_EQ(1u, namesIn(util::textOf(aside)).count(name + ".K47"));
    ASSERT_TRUE(group.closeRegatta());
    ui.files.queue(util::textOf(aside / util::pathOf(name + ".r47")));
    ASSERT_TRUE(group.openRegatta());
    EXPECT_EQ("Finn", className(dm));
    ASSERT_TRUE(group.closeRegatta());

    // A save that died after its commit record is finished at the next open.
    writeFile(GroupCommit::stagedName(base + ".K47"), "new");
    writeFile(GroupCommit::recordName(base), "Kielwasser-Speichern\nrename\t" + name + ".K47.kwneu\t" + name +
                                                 ".K47\nend\n");
    writeFile(base + "K.db.kwtmp7", "half a working table");
    ASSERT_TRUE(GroupCommit::finishInterrupted(base));
    EXPECT_EQ("new", readFile(base + ".K47"));
    // Only the stored files and the aside folder may remain.
    std::set<std::string> left = stored;
    left.insert(util::textOf(aside.filename()));
    EXPECT_EQ(left, namesIn(folder)) << "no record, staged or temporary file is left";
}

TEST_F(DurabilityTest, DamagedWorkIsReportedByNameAndTheStoredStateOffered) {
    dieWithUnsavedWork("Europe");
    // Overwriting the working class table with non-table bytes makes the recovered work damaged,
    // and the report names that file.
    writeFile(file("KielK.db"), "not a table any more");
    const std::string report = "Die wiederhergestellten Daten der Regatta \"Kiel.r47\" sind beschädigt:\r\"" +
                               file("KielK.db") + "\"\r\rDen zuletzt gesicherten Stand öffnen?*";
    ui.messages.expect(MsgKind::Warning, report, Answer::No);
    // No opens nothing and leaves the damaged file. Yes opens the stored state and keeps the
    // damaged work aside unchanged as Kiel.K47.
    EXPECT_FALSE(open(group));
    EXPECT_TRUE(fs::exists(file("KielK.db")));
    ui.messages.expect(MsgKind::Warning, report, Answer::Yes);
    ASSERT_TRUE(open(group));
    EXPECT_EQ("Laser", className(dm));
    EXPECT_EQ("not a table any more", readFile(group.keptAsideFolder() + "/Kiel.K47"));
}

TEST_F(DurabilityTest, WorkingTablesThatHoldNothingNewAreDroppedWithoutAQuestion) {
    // Working tables that equal the stored group are dropped with no question, no change flag and
    // no aside folder.
    dieWithUnsavedWork("");
    ASSERT_TRUE(open(group));
    EXPECT_FALSE(group.isChanged());
    EXPECT_TRUE(group.keptAsideFolder().empty());
}

TEST_F(DurabilityTest, AnUnsavedUntitledRegattaLeftByAProgramThatDiedIsKeptAsideAtNew) {
    {
        DataModule d{WriteSafety::Fast};
        ClassParams p;
        RegattaFileGroup dying{d, p, ui.platform, errors, copier};
        dying.setRegattaFolder(dir.path());
        dying.setProcesses(processes);
        // An untitled regatta dies unsaved in the regatta folder. The next newRegatta informs the
        // operator and keeps it in a subfolder that holds Unbenannt.r47.
        ASSERT_TRUE(dying.newRegatta());
        for (TableId t : kRegattaTables)
            d.table(t).close();
    }
    ui.messages.expect(MsgKind::Information, "Im Ordner \"" + dir.path() + "\" lagen ungesicherte Daten*");
    ASSERT_TRUE(group.newRegatta());
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir.path()))
        kept = kept || (e.is_directory() && fs::exists(e.path() / "Unbenannt.r47"));
    EXPECT_TRUE(kept);
}

// A save interrupted at each step: before the commit record the old files stay, after it the new
// ones win; either way no temporary file is left.
TEST_F(DurabilityTest, AnInterruptedSaveIsFinishedOrUndoneAtTheNextOpen) {
    const std::string base = file("G");
    const std::vector<std::string> targets{base + ".r47", base + ".K47", base + ".S47"};
    // A value of -1 writes no commit record. Values 0 to 3 write the record and rename that many
    // of the three staged files first; 3 means every rename was done but G.C47 is still there.
    for (int renamed = -1; renamed <= 3; ++renamed) {
        SCOPED_TRACE(renamed < 0 ? "died before the commit record" : std::to_string(renamed) + " renamed");
        for (const auto& t : targets) {
            writeFile(t, "old");
            writeFile(GroupCommit::stagedName(t), "new");
        }
        // G.C47 is the file the record removes; it must survive when there is no record.
        writeFile(base + ".C47", "old crew");
        // Temporary files of a working table and of a staged file, both expected to be gone
        // afterwards.
        writeFile(base + "K.db.kwtmp7", "half a working table");
        writeFile(GroupCommit::stagedName(base + ".E47") + ".kwtmp3", "half a staged file");
        if (renamed >= 0) {
            std::string record = "Kielwasser-Speichern\n";
            for (const auto& t : targets)
                record += "rename\t" + fs::path(GroupCommit::stagedName(t)).filename().string() + "\t" +
                          fs::path(t).filename().string() + "\n";
            record += "remove\tG.C47\nend\n";
            writeFile(GroupCommit::recordName(base), record);
            for (int i = 0; i < renamed; ++i)
                fs::rename(GroupCommit::stagedName(targets[i]), targets[i]);
        }
        // A staged file of another group in the same folder must survive the clean-up.
        writeFile(file("Other.K47.kwneu"), "another group's save");
        ASSERT_TRUE(GroupCommit::finishInterrupted(base));
        for (const auto& t : targets)
            EXPECT_EQ(renamed < 0 ? "old" : "new", readFile(t)) << t;
        EXPECT_EQ(renamed < 0, fs::exists(base + ".C47"));
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (fs::path(e.path()).filename().string().starts_with("G"))
                names.insert(e.path().filename().string());
        // Only the three targets may start with "G"; without a record G.C47 also remains, so it is
        // taken out before the comparison.
        EXPECT_EQ((std::set<std::string>{"G.K47", "G.S47", "G.r47"}), renamed < 0 ? [&] {
            auto n = names;
            n.erase("G.C47");
            return n;
        }() : names);
        EXPECT_TRUE(fs::exists(file("Other.K47.kwneu"))) << "another group's files are left alone";
        // Removed so that the next case starts without it.
        fs::remove(base + ".C47");
    }
}

// The lock against real programs of this machine: one that runs keeps the regatta; one that ended
// leaves it, and so does one whose id now belongs to a program started later.
TEST(GroupLockOfThisMachine, ALockIsHeldWhileItsProgramRunsAndTakenOverAfterwards) {
    test::TempDir dir;
    const std::string base = dir.file("Kiel");
    // Uses the machine's own process list, clock and a child process the test starts, not the
    // scripted ones.
    const platform::Processes& processes = platform::systemProcesses();
    const platform::SystemClock clock;
    test::RunningProcess other;
    const std::string start = processes.startMark(other.pid());
    const auto lockOf = [&](const std::string& startMark) {
        return "Kielwasser-Sperre\npid=" + std::to_string(other.pid()) + "\nstart=" + startMark +
               "\nmachine=" + processes.machineName() + "\nopened=2026-06-13 08:05:00\n";
    };
    GroupLock lock(processes, clock);
    writeFile(GroupLock::fileName(base), lockOf(start));
    // The lock names the running child with its matching start mark, so tryAcquire reports
    // HeldHere and heldElsewhere is true.
    EXPECT_EQ(LockOutcome::HeldHere, lock.tryAcquire(base).outcome);
    EXPECT_TRUE(lock.heldElsewhere(base));

    // Appending "1" to the start mark makes the pid look like one taken by a later program, so the
    // lock is free.
    writeFile(GroupLock::fileName(base), lockOf(start + "1"));
    EXPECT_FALSE(lock.heldElsewhere(base)) << "the id belongs to another program now";
    ASSERT_TRUE(lock.acquire(base));
    lock.release();
    // release removes the lock file.
    EXPECT_FALSE(fs::exists(util::pathOf(GroupLock::fileName(base))));

    writeFile(GroupLock::fileName(base), lockOf(start));
    // Once the child has ended, its lock holds nothing.
    other.end();
    EXPECT_FALSE(lock.heldElsewhere(base));
    ASSERT_TRUE(lock.acquire(base));
    // acquire rewrote the lock with this process's id.
    EXPECT_EQ(processes.currentId(), GroupLock::read(base)->pid);

    // The same group written another way is the same lock for a second object of this process.
    std::vector<std::string> sameGroup{dir.path() + "/./Kiel"};
#ifdef _WIN32
    // On Windows, forward slashes and upper case name the same group too; the upper-casing touches
    // only the ASCII letters a to z.
    std::string forward = base, upper = base;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    sameGroup.push_back(forward);
    sameGroup.push_back(upper);
#endif
    GroupLock second(processes, clock);
    for (const std::string& name : sameGroup)
        EXPECT_EQ(LockOutcome::HeldHere, second.tryAcquire(name).outcome) << name;
    lock.release();
    EXPECT_TRUE(second.acquire(sameGroup.back()));
    second.release();
}

// A lock of another computer cannot be checked: the operator is warned who holds it and since when,
// and may take it over. A lock of a running program of this computer is never taken over, whatever
// the answer would be; one of a program of this computer that died is taken over without a question.
TEST_F(DurabilityTest, ALockOfAnotherComputerIsTakenOverOnlyWhenTheOperatorSaysSo) {
    struct Case {
        const char* what;
        int pid;
        const char* machine;
        bool answer;
        bool asked, opened;
    };
    const Case cases[] = {
        {"another computer, taken over", 300, "Startschiff", true, true, true},
        {"another computer, not taken over", 300, "Startschiff", false, true, false},
        {"a running program of this computer", 200, "Regattabuero", true, false, false},
        {"a program of this computer that died", 300, "Regattabuero", true, false, true},
    };
    // Pid 200 runs on this machine; pid 300 is not running.
    processes.running = {100, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file("Kiel.lock"), lockText(c.pid, c.machine));
        std::vector<std::string> warnings;
        // The hook receives the main file and the warning text, records the warning and returns
        // the case's answer.
        group.links().takeOverLock = [&](const std::string& mainFile, const std::string& warning) {
            EXPECT_EQ(file("Kiel.r47"), mainFile);
            warnings.push_back(warning);
            return c.answer;
        };
        if (!c.opened)
            ui.messages.expect(MsgKind::Warning, "Die Regatta \"Kiel.r47\" ist bereits geöffnet:*");
        EXPECT_EQ(c.opened, open(group));
        // Only locks of the other computer call the hook: a running local program is refused
        // without asking, and one that died is taken over silently.
        ASSERT_EQ(c.asked ? 1u : 0u, warnings.size());
        if (c.asked) {
            EXPECT_TRUE(
                warnings.front().starts_with("Die Regatta \"Kiel.r47\" ist auf dem Rechner \"Startschiff\" "
                                             "geöffnet (seit dem 13.06.2026 um 08:05 Uhr).\r\r"))
                << warnings.front();
            EXPECT_NE(std::string::npos, warnings.front().find("n i c h t  mehr benutzt"))
                << warnings.front();
        }
        // The lock stays with its holder unless the open succeeded.
        EXPECT_EQ(c.opened ? 100 : c.pid, GroupLock::read(file("Kiel"))->pid);
        if (group.isOpen()) {
            ASSERT_TRUE(group.closeRegatta());
            EXPECT_FALSE(fs::exists(file("Kiel.lock")));
        }
    }
}

TEST_F(DurabilityTest, TheBackUpCopyOntoTheOpenGroupIsRefused) {
    for (const char* name : {"Kiel.r47", "Kiel.K47", "Kiel.S47", "Kiel.E47", "Kiel.W47"})
        fs::copy_file(file(name), file(std::string("Ost") + (name + 4)));
    ASSERT_TRUE(open(group));
    View& k = dm.view(ViewId::Klassen);
    k.first();
    ASSERT_TRUE(k.edit());
    k.setText("KlName", "Finn");
    ASSERT_TRUE(k.post());
    ui.files.queue(file("Ost.r47"));
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!*", Answer::Yes);
    // After the saveAs, the group open in this program is Ost, holding "Finn".
    ASSERT_TRUE(group.saveAs());
    const std::string ost = readFile(file("Ost.K47"));
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Ost.r47"));
    ui.messages.expect(MsgKind::Error,
                       "Die Datei-Gruppe \"" + file("Ost.r47") +
                           "\" ist in Kielwasser geöffnet und kann nicht überschrieben werden!*");
    // Copying Kiel onto the open Ost is refused, and Ost.K47 keeps what the save wrote.
    EXPECT_FALSE(group.copyRegattaFiles());
    EXPECT_EQ(ost, readFile(file("Ost.K47")));
    ASSERT_TRUE(group.closeRegatta());
}

// What an open writes by itself is no work: the language of a regatta record that had none.
TEST_F(DurabilityTest, AnOpenThatFilledTheLanguageLeavesNoWorkToAskAbout) {
    // With Sprache blanked in the stored record, the open fills in "Deutsch" itself; working
    // tables that differ only by that are not work to ask about.
    dropStoredLanguage();
    dieWithUnsavedWork("");
    ASSERT_TRUE(open(group));
    EXPECT_FALSE(group.isChanged());
    EXPECT_TRUE(group.keptAsideFolder().empty());
    EXPECT_EQ("Deutsch", dm.view(ViewId::Regatta).asText("Sprache"));
}

// What an open writes by itself is no work of the operator's; everything else is.
// Recovered working tables are not what the stored files hold: a save that stores only the tables
// written stores them although nothing was written since the open.
TEST_F(DurabilityTest, RecoveredWorkIsStoredByASaveOfWrittenTablesOnly) {
    dieWithUnsavedWork("Europe");
    // With only written tables stored, the recovered tables must count as written, or the reopen
    // would show "Laser" instead of "Europe".
    group.storeWrittenTablesOnly(true);
    ui.messages.expect(MsgKind::Confirmation, kQuestion, Answer::Yes);
    ASSERT_TRUE(open(group));
    ASSERT_TRUE(group.save());
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(open(group));
    EXPECT_EQ("Europe", className(dm));
    ASSERT_TRUE(group.closeRegatta());
}

TEST_F(DurabilityTest, LeftWorkDiffersOnlyByTheOperatorsWork) {
    struct Tables {
        Table& regatta;
        Table& klassen;
        Table& crew;
    };
    // setField changes one field of the first record in key order and writes it back.
    const auto setField = [](Table& t, const char* field, Value v) {
        const RecordId id = t.ordered("").ids().front();
        Record r = t.record(id);
        r[static_cast<std::size_t>(t.layout().requireField(field))] = std::move(v);
        t.updateRecord(id, std::move(r));
    };
    // crewRow inserts a crew record with key "4711" and, when the name is not empty, a second
    // field.
    const auto crewRow = [](Table& crew, const char* name) {
        Record r(crew.layout().fields().size());
        r[0] = std::string("4711");
        if (*name) r[1] = std::string(name);
        crew.insertRecord(std::move(r));
    };
    struct Case {
        const char* what;
        std::function<void(Tables&)> change;
        bool differs;
    };
    // Values that an open writes by itself (the default language, race marks padded to 15, crew
    // rows holding only keys) do not differ; an operator's choice, a scored race or a typed crew
    // member does.
    const Case cases[] = {
        {"as stored", [](Tables&) {}, false},
        {"language filled in", [&](Tables& t) { setField(t.regatta, "Sprache", std::string("Deutsch")); },
         false},
        {"language chosen", [&](Tables& t) { setField(t.regatta, "Sprache", std::string("Englisch")); },
         true},
        {"race marks filled to 15 races",
         [&](Tables& t) { setField(t.klassen, "Gewert_Wf", std::string("000000000000000")); }, false},
        {"a race scored",
         [&](Tables& t) { setField(t.klassen, "Gewert_Wf", std::string("100000000000000")); }, true},
        {"crew table of keys only", [&](Tables& t) { crewRow(t.crew, ""); }, false},
        {"crew member typed", [&](Tables& t) { crewRow(t.crew, "Meier"); }, true},
    };
    // The stored language is dropped so that "Deutsch" counts as filled in, not chosen.
    dropStoredLanguage();
    std::error_code copied;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the working tables from the stored files: the regatta file becomes
        // KielR.db and the other tables are copied under Kiel plus their letter; the crew table is
        // created empty.
        for (TableId t : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf})
            ASSERT_TRUE(util::copyFile(
                t == TableId::Regatta ? file("Kiel.r47") : RegattaFileGroup::storedName(file("Kiel"), t),
                file(std::string("Kiel") + fileLetter(t) + ".db"), true, copied))
                << copied.message();
        Table regatta(layoutOf(TableId::Regatta)), klassen(layoutOf(TableId::Klassen)),
            crew(layoutOf(TableId::Crew));
        regatta.open(file("KielR.db"));
        klassen.open(file("KielK.db"));
        crew.create(file("KielC.db"));
        Tables tables{regatta, klassen, crew};
        c.change(tables);
        regatta.close();
        klassen.close();
        crew.close();
        // LeftWork::find sees a complete set of working tables and compares it with the stored
        // group.
        LeftWork left = LeftWork::find(copier, file("Kiel"));
        EXPECT_FALSE(left.incomplete());
        EXPECT_EQ(c.differs, left.differsFrom(file("Kiel.r47")));
    }
}

// An open or a close cut short leaves some working tables only: each is complete (copied whole) and
// holds the stored group's records, or records the close was dropping. Neither is asked about.
TEST_F(DurabilityTest, IncompleteWorkingTablesAreClearedWithoutAQuestion) {
    struct Case {
        const char* what;
        std::vector<char> tables;
        bool changed;
        bool keptAside;
    };
    const Case cases[] = {
        {"an open cut short after two copies", {'R', 'K'}, false, false},
        {"a close cut short after two deletes", {'S', 'E', 'W'}, false, false},
        {"a close that was dropping changes, cut short", {'K', 'S', 'E', 'W'}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case dies, with or without a renamed class, then deletes every working table except
        // the listed letters.
        dieWithUnsavedWork(c.changed ? "Europe" : "");
        for (TableId t : kRegattaTables)
            if (std::find(c.tables.begin(), c.tables.end(), fileLetter(t)) == c.tables.end())
                fs::remove(file(std::string("Kiel") + fileLetter(t) + ".db"));
        // Only the case whose remaining class table holds a change keeps it aside, with an
        // information message; the others are cleared silently.
        if (c.keptAside)
            ui.messages.expect(MsgKind::Information,
                               "Im Ordner \"" + dir.path() +
                                   "\" lagen unvollständige Arbeitstabellen der Regatta*");
        ASSERT_TRUE(open(group));
        EXPECT_EQ("Laser", className(dm));
        EXPECT_FALSE(group.isChanged());
        EXPECT_EQ(c.keptAside, !group.keptAsideFolder().empty());
        ASSERT_TRUE(group.closeRegatta());
        // After the close no working tables are left.
        EXPECT_TRUE(LeftWork::find(copier, file("Kiel")).empty());
    }
}

// A program that died inside an operation that changes several tables: the next open puts the
// tables back as they were before the operation and names it; what was typed before it is offered
// as usual. The operation's tables are only as it left them when it was killed, so the mark and the
// copies are taken as they lay then.
TEST_F(DurabilityTest, AnOperationLeftUnfinishedIsUndoneAndNamed) {
    // Durable working tables also put their marks and copies on the disk before the operation runs.
    for (const auto& [safety, typedBefore] : {std::pair{WriteSafety::Fast, false}, std::pair{WriteSafety::Fast, true},
                                              std::pair{WriteSafety::Durable, true}}) {
        SCOPED_TRACE(typedBefore ? "with work typed before the operation" : "only the operation");
        SCOPED_TRACE(safety == WriteSafety::Durable ? "durable" : "fast");
        // The killed folder keeps copies of the operation's mark and before-files as they lay
        // inside the operation, because its end removes them.
        const fs::path killed = fs::path(dir.path()) / "killed";
        fs::create_directory(killed);
        {
            DataModule d{safety};
            ClassParams p;
            RegattaFileGroup dying{d, p, ui.platform, errors, copier};
            dying.setProcesses(processes);
            ASSERT_TRUE(open(dying));
            View& k = d.view(ViewId::Klassen);
            k.first();
            if (typedBefore) {
                ASSERT_TRUE(k.edit());
                k.setText("KlName", "Europe");
                ASSERT_TRUE(k.post());
            }
            {
                OperationMark operation(d, "Testschritt");
                // The outer OperationMark marks; a nested one reports no mark of its own.
                EXPECT_TRUE(operation.marks());
                {
                    OperationMark inner(d, "Teil davon");
                    EXPECT_FALSE(inner.marks()) << "part of the running operation";
                }
                ASSERT_TRUE(k.edit());
                k.setText("KlName", "Finn");
                ASSERT_TRUE(k.post());
                View& r = d.view(ViewId::Regatta);
                ASSERT_TRUE(r.edit());
                r.setText("RegBemerk", "halb");
                ASSERT_TRUE(r.post());
                // Copying while the operation is still open captures the files a program killed at
                // this point would leave.
                for (const auto& e : fs::directory_iterator(dir.path())) {
                    const std::string name = e.path().filename().string();
                    if (name.ends_with(".kwvor") || name.ends_with(".kwschritt"))
                        fs::copy_file(e.path(), killed / name);
                }
            }
            EXPECT_FALSE(fs::exists(OperationMark::markName(file("Kiel")))) << "the mark goes with its end";
            for (TableId t : kRegattaTables)
                d.table(t).close();
        }
        // Putting the captured files back gives the folder state of a program killed inside the
        // operation.
        for (const auto& e : fs::directory_iterator(killed))
            fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename());
        fs::remove_all(killed);

        // With typed work, the usual recovery question names the dropped operation; without it,
        // only an information message says the operation's changes were discarded.
        if (typedBefore)
            ui.messages.expect(MsgKind::Confirmation, kQuestion, Answer::Yes);
        else
            ui.messages.expect(MsgKind::Information,
                               "Der Arbeitsschritt \"Testschritt\" in der Regatta \"Kiel.r47\" war nicht "
                               "abgeschlossen, als das Programm endete.\rSeine Änderungen wurden verworfen.");
        ASSERT_TRUE(open(group));
        if (typedBefore) {
            const std::string question = ui.messages.shown().back().text;
            EXPECT_NE(
                std::string::npos,
                question.find("Der Arbeitsschritt \"Testschritt\" war nicht abgeschlossen; er ist darin  "
                              "n i c h t  enthalten."))
                << question;
        }
        // The class name goes back to its value before the operation: "Europe" when it was typed
        // earlier, "Laser" otherwise; the remark "halb" is gone.
        EXPECT_EQ(typedBefore ? "Europe" : "Laser", className(dm));
        EXPECT_EQ("", dm.view(ViewId::Regatta).asText("RegBemerk"));
        EXPECT_EQ("Testschritt", group.droppedOperation());
        // No mark or before-file remains after the open.
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            EXPECT_FALSE(name.ends_with(".kwvor") || name.ends_with(".kwschritt")) << name;
        }
        if (typedBefore) ui.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::No);
        ASSERT_TRUE(group.closeRegatta());
    }
}

} // namespace
} // namespace kw::store
