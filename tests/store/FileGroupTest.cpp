#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RegattaFileGroup.h"

#include "store/EntryCount.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include "util/FilePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace kw::store {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::MsgKind;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copier whose n-th copy stops half-way, as if the program died while writing, and which refuses to
// read the file named `unreadable` as the system refuses a file without read permission.
class FailingCopier : public FileCopier {
public:
    int failAt = -1;
    int copies = 0;
    std::string unreadable;
    std::string writeProtected; // a folder in which no file can be made (tests run as any user)

    bool canWriteIn(const std::string& folder) const override {
        const auto trimmed = [](std::string f) {
            while (f.size() > 1 && f.back() == '/')
                f.pop_back();
            return f;
        };
        if (!writeProtected.empty() && trimmed(folder) == trimmed(writeProtected)) return false;
        return FileCopier::canWriteIn(folder);
    }

protected:
    std::FILE* openToRead(const std::string& path) const override {
        if (!unreadable.empty() && fs::path(path).filename() == unreadable) {
            errno = EACCES;
            return nullptr;
        }
        return FileCopier::openToRead(path);
    }
    bool copyBytes(const std::string& from, const std::string& to, bool sync) override {
        if (copies++ != failAt) return FileCopier::copyBytes(from, to, sync);
        std::string bytes = readFile(from);
        std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        return false;
    }
};

class FileGroupTest : public ::testing::Test {
protected:
    void SetUp() override { group.setRegattaFolder(dir.path()); }

    std::string file(const std::string& name) const { return dir.file(name); }
    bool exists(const std::string& name) const { return fs::exists(file(name)); }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (name.ends_with("-wal") || name.ends_with("-shm")) continue; // SQLite's log of an open table
            out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    void addClass(int number, int crewSize) {
        View& k = dm.view(ViewId::Klassen);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", number);
        k.setText("KlName", "Klasse " + std::to_string(number));
        k.setText("Msch_St", std::to_string(crewSize));
        ASSERT_TRUE(k.post());
        group.markChanged();
    }

    void addEntry(const std::string& sailNumber, const std::string& pkl, const std::string& sk3 = "") {
        View& s = dm.view(ViewId::SeSta);
        ASSERT_TRUE(s.insert());
        s.setText("SSNr", sailNumber);
        s.setText("SNr", sailNumber);
        s.setText("PKl", pkl);
        s.setText("SK3", sk3);
        ASSERT_TRUE(s.post());
        group.markChanged();
    }

    std::vector<std::string> sailNumbers() {
        std::vector<std::string> out;
        View& s = dm.view(ViewId::SeSta);
        for (s.first(); !s.eof(); s.next())
            out.push_back(s.asText("SNr"));
        return out;
    }

    // A saved, closed group "name.r47" with one class and the given entries.
    void makeGroup(const std::string& name, std::vector<std::string> entries, int crewSize = 2) {
        ASSERT_TRUE(group.newRegatta());
        addClass(1, crewSize);
        for (const auto& e : entries)
            addEntry(e, "1");
        ui.files.queue(file(name + ".r47"));
        ASSERT_TRUE(group.saveAs());
        ASSERT_TRUE(group.closeRegatta());
    }

    bool openGroup(const std::string& name) {
        ui.files.queue(file(name + ".r47"));
        return group.openRegatta();
    }

    // The stored files of a group; a group of small crews whose crew table is empty has no C file.
    std::vector<std::string> groupFiles(const std::string& name, bool withCrew = false) {
        std::vector<std::string> out{name + ".C47", name + ".E47", name + ".K47",
                                     name + ".S47", name + ".W47", name + ".r47"};
        if (!withCrew) out.erase(out.begin());
        return out;
    }

    std::string openError(const std::string& f) {
        return "Beim Öffnen der Datei \"" + f + "\"\rist ein Fehler aufgetreten!";
    }

    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    DataModule dm{WriteSafety::Fast};
    ClassParams params;
    util::ErrorContext errors;
    FailingCopier copier;
    RegattaFileGroup group{dm, params, ui.platform, errors, copier};
};

TEST_F(FileGroupTest, NewRegattaIsUntitledAndItsWorkingTablesAreOpen) {
    int stateChanges = 0;
    group.links().stateChanged = [&] { ++stateChanges; };
    bool filled = false;
    group.links().fillNewRegatta = [&](View& r) {
        filled = r.isEditing();
        r.setText("Sprache", "Deutsch");
    };
    ASSERT_TRUE(group.newRegatta());
    EXPECT_TRUE(filled);
    EXPECT_TRUE(group.isOpen());
    EXPECT_TRUE(group.isUntitled());
    EXPECT_EQ("Unbenannt.r47", group.title());
    EXPECT_EQ(file("UnbenanntR.db"), group.mainName());
    EXPECT_EQ("", group.savedName());
    EXPECT_GT(stateChanges, 0);
    EXPECT_TRUE(group.takeNewRegattaPost());
    EXPECT_FALSE(group.takeNewRegattaPost());
    // The lock file says which program has the regatta open.
    EXPECT_EQ((std::vector<std::string>{"Unbenannt.lock", "UnbenanntC.db", "UnbenanntE.db", "UnbenanntK.db",
                                        "UnbenanntR.db", "UnbenanntS.db", "UnbenanntW.db"}),
              filesInFolder());
    EXPECT_EQ(1, dm.view(ViewId::Regatta).recordCount());
    EXPECT_EQ("Deutsch", dm.view(ViewId::Regatta).asText("Sprache"));
    // No entries are shown until a class is chosen.
    EXPECT_EQ("PKl = 16", dm.view(ViewId::Seg).filter());
    EXPECT_TRUE(dm.view(ViewId::Segler).filtered());
    EXPECT_EQ("KlNr = 16", dm.view(ViewId::Wf).filter());
    EXPECT_TRUE(dm.view(ViewId::Crew).isOpen());
    // An unchanged new regatta closes without a question and leaves no file behind.
    EXPECT_TRUE(group.closeRegatta());
    EXPECT_FALSE(group.isOpen());
    EXPECT_EQ("", group.title());
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(FileGroupTest, SaveAsStoresTheGroupAndWorksOnRenamedWorkingTables) {
    ASSERT_TRUE(group.newRegatta());
    addClass(1, 2);
    addEntry("GER 1", "1");
    ui.files.queue(file("Kiel.r47"));
    ASSERT_TRUE(group.saveAs());
    EXPECT_FALSE(group.isUntitled());
    EXPECT_FALSE(group.isChanged());
    EXPECT_EQ(file("Kiel.r47"), group.mainName());
    EXPECT_EQ(file("Kiel.r47"), group.savedName());
    EXPECT_EQ(file("Kiel.r47"), group.title());
    EXPECT_EQ((std::vector<std::string>{"Kiel.C47", "Kiel.E47", "Kiel.K47", "Kiel.S47", "Kiel.W47",
                                        "Kiel.lock", "Kiel.r47", "KielC.DB", "KielE.DB", "KielK.DB",
                                        "KielR.DB", "KielS.DB", "KielW.DB"}),
              filesInFolder());
    EXPECT_EQ((std::vector<std::string>{"GER 1"}), sailNumbers());
    const auto& request = ui.files.requests().back();
    EXPECT_EQ("Datei-Gruppe Speichern unter...", request.title);
    EXPECT_EQ("Regatta-Daten (*.r47)|*.r47", request.filter);
    EXPECT_EQ("", request.fileName);

    // The stored S file is a plain SQLite table file with the entry in it.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(file("Kiel.S47").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT SNr, PKl FROM Segler", -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    EXPECT_STREQ("GER 1", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);

    // Save writes changes over the stored group without a dialog.
    addEntry("GER 2", "1");
    ASSERT_TRUE(group.save());
    EXPECT_FALSE(group.isChanged());
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2"}), sailNumbers());
    EXPECT_EQ("Datei-Gruppe öffnen...", ui.files.requests().back().title);
}

// Save as under a new name: the tables go on in the working tables of the new name with the
// records they hold (nothing is read again, a view keeps its record), the old working tables go,
// and what is typed afterwards reaches the new group only.
TEST_F(FileGroupTest, SaveAsGoesOnInTheNewWorkingTablesWithoutReadingThemAgain) {
    makeGroup("Alt", {"GER 1", "GER 2", "GER 3"});
    ASSERT_TRUE(openGroup("Alt"));
    View& s = dm.view(ViewId::SeSta);
    s.first();
    s.next();
    ASSERT_EQ("GER 2", s.asText("SNr"));
    const std::uint64_t writesBefore = dm.table(TableId::Segler).writeCount();

    ui.files.queue(file("Neu.r47"));
    ASSERT_TRUE(group.saveAs());
    EXPECT_EQ(file("Neu.r47"), group.mainName());
    EXPECT_EQ("GER 2", s.asText("SNr")) << "the view keeps its record";
    EXPECT_EQ(writesBefore, dm.table(TableId::Segler).writeCount());
    for (TableId t : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf}) {
        ASSERT_TRUE(dm.table(t).isOpen());
        EXPECT_EQ(fs::path(file("Neu")).filename().string(),
                  fs::path(dm.table(t).path()).filename().string().substr(0, 3))
            << dm.table(t).name();
    }
    for (const std::string& f : filesInFolder())
        EXPECT_FALSE(f.starts_with("Alt") && (f.ends_with(".DB") || f.ends_with(".db")))
            << f << ": a working table of the old name is left";

    addEntry("GER 4", "1");
    ASSERT_TRUE(group.save());
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(openGroup("Neu"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2", "GER 3", "GER 4"}), sailNumbers());
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(openGroup("Alt"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2", "GER 3"}), sailNumbers());
}

// When a working table of the new name cannot be made, the regatta closes without leaving a working
// table of either name; the group saved under the new name is complete.
TEST_F(FileGroupTest, SaveAsWhoseNewWorkingTableFailsClosesAndKeepsTheSavedGroup) {
    makeGroup("Alt", {"GER 1", "GER 2"}, 4);
    ASSERT_TRUE(openGroup("Alt"));
    ui.files.queue(file("Neu.r47"));
    // The save copies the five tables to stored files first, then to the working tables of Neu.
    copier.copies = 0;
    copier.failAt = 7;
    ui.messages.expect(MsgKind::Warning, "*", Answer::Ok);
    EXPECT_FALSE(group.saveAs());
    copier.failAt = -1;
    EXPECT_FALSE(group.isOpen());
    for (const std::string& f : filesInFolder())
        EXPECT_FALSE(f.ends_with(".DB") || f.ends_with(".db") || f.ends_with(".lock")) << f << " is left";
    ASSERT_TRUE(openGroup("Neu"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2"}), sailNumbers());
    EXPECT_TRUE(group.hasCrewTable());
}

TEST_F(FileGroupTest, SaveOfAnUntitledRegattaAsksForAName) {
    ASSERT_TRUE(group.newRegatta());
    addClass(1, 2);
    ui.files.queue(std::nullopt);
    EXPECT_FALSE(group.save());
    EXPECT_TRUE(group.isUntitled());
    EXPECT_TRUE(group.isChanged());
    ui.files.queue(file("Erst.r47"));
    EXPECT_TRUE(group.save());
    EXPECT_TRUE(exists("Erst.K47"));
}

TEST_F(FileGroupTest, CloseOfAnUntitledChangedRegatta) {
    const std::string prompt = "Daten in  'Unbenannt.R47'  geändert und  n i c h t  gesichert!   Sichern?";
    ASSERT_TRUE(group.newRegatta());
    addEntry("GER 1", "1");

    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::Cancel);
    EXPECT_FALSE(group.closeRegatta());
    EXPECT_TRUE(group.isOpen());
    EXPECT_TRUE(group.isChanged());

    // Yes, then the save dialog is cancelled: still open and still savable.
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::Yes);
    ui.files.queue(std::nullopt);
    EXPECT_FALSE(group.closeRegatta());
    EXPECT_TRUE(group.isOpen());
    EXPECT_TRUE(group.isUntitled());

    // Yes, then the overwrite of an existing file is refused: the close must not go on.
    std::ofstream(file("Belegt.r47")) << "x";
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::Yes);
    ui.files.queue(file("Belegt.r47"));
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?",
                       Answer::No);
    EXPECT_FALSE(group.closeRegatta());
    EXPECT_TRUE(group.closeMustStop());
    EXPECT_TRUE(group.isOpen());
    EXPECT_EQ("x", readFile(file("Belegt.r47")));

    // No: everything of the new regatta is gone.
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::No);
    EXPECT_TRUE(group.closeRegatta());
    EXPECT_FALSE(group.isOpen());
    EXPECT_FALSE(group.isChanged());
    EXPECT_EQ((std::vector<std::string>{"Belegt.r47"}), filesInFolder());
}

TEST_F(FileGroupTest, CloseOfAnUntitledRegattaWithYesSavesIt) {
    ASSERT_TRUE(group.newRegatta());
    addEntry("GER 1", "1");
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Unbenannt.R47'*", Answer::Yes);
    ui.files.queue(file("Neu.r47"));
    EXPECT_TRUE(group.closeRegatta());
    EXPECT_FALSE(group.isOpen());
    EXPECT_EQ(groupFiles("Neu"), filesInFolder());
    ASSERT_TRUE(openGroup("Neu"));
    EXPECT_EQ((std::vector<std::string>{"GER 1"}), sailNumbers());
}

TEST_F(FileGroupTest, CloseOfATitledChangedRegatta) {
    makeGroup("Kiel", {"GER 1"});
    const std::string prompt = "Daten in  'Kiel.r47'  geändert und  n i c h t  gesichert!   Sichern?";

    ASSERT_TRUE(openGroup("Kiel"));
    addEntry("GER 2", "1");
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::Cancel);
    EXPECT_FALSE(group.closeRegatta());
    EXPECT_TRUE(group.isOpen());

    // No: the stored files stay as they were at the last save.
    std::string storedS = readFile(file("Kiel.S47"));
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::No);
    EXPECT_TRUE(group.closeRegatta());
    EXPECT_TRUE(storedS == readFile(file("Kiel.S47")));
    EXPECT_EQ(groupFiles("Kiel"), filesInFolder());
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ((std::vector<std::string>{"GER 1"}), sailNumbers());

    // Yes: the stored group is updated.
    addEntry("GER 3", "1");
    ui.messages.expect(MsgKind::Confirmation, prompt, Answer::Yes);
    EXPECT_TRUE(group.closeRegatta());
    EXPECT_EQ(groupFiles("Kiel"), filesInFolder());
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 3"}), sailNumbers());
    EXPECT_TRUE(group.closeRegatta()); // unchanged: no question
}

// A group where the operator cannot write (the example data of an installation) is worked on in a
// copy in the operator's own folder; every further open makes a new copy, so that no earlier copy
// with the operator's work is overwritten.
TEST_F(FileGroupTest, AGroupInAWriteProtectedFolderIsOpenedFromACopy) {
    makeGroup("Kiel", {"GER 1"});
    kw::test::TempDir own;
    const std::string copies = own.path() + "/Kopien/";
    group.links().writeProtectedCopyFolder = [&] { return copies; };
    copier.writeProtected = dir.path() + "/";
    const std::string storedS = readFile(file("Kiel.S47"));
    const auto copyMessage = [&](const std::string& copy) {
        return "Im Ordner\r\"" + dir.path() + "\"\rkann Kielwasser nicht schreiben.\r\r"
               "Die Regatta wird aus einer Kopie geöffnet:\r\"" + copy + "\"\rÄnderungen werden in dieser Kopie gespeichert.";
    };

    ui.messages.expect(MsgKind::Information, copyMessage(copies + "Kiel.r47"));
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ(group.mainName(), copies + "Kiel.r47");
    EXPECT_EQ(group.regattaFolder(), own.path() + "/Kopien");
    EXPECT_EQ(groupFiles("Kiel"), filesInFolder()) << "no working table or lock beside the original";
    addEntry("GER 2", "1");
    ASSERT_TRUE(group.save());
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_TRUE(storedS == readFile(file("Kiel.S47"))) << "the original stays as it was";

    // Opened again (also without the dialog, as from the desktop's command line): a second copy.
    ui.messages.expect(MsgKind::Information, copyMessage(copies + "Kiel (2).r47"));
    ASSERT_TRUE(group.openRegattaFile(file("Kiel.r47")));
    EXPECT_EQ(group.mainName(), copies + "Kiel (2).r47");
    EXPECT_EQ((std::vector<std::string>{"GER 1"}), sailNumbers());
    ASSERT_TRUE(group.closeRegatta());
    ui.files.queue(copies + "Kiel.r47");
    ASSERT_TRUE(group.openRegatta()) << "the first copy opens where it is, with the work saved in it";
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2"}), sailNumbers());
    ASSERT_TRUE(group.closeRegatta());

    // A copy that fails half-way leaves no file of it behind and nothing open.
    copier.copies = 0;
    copier.failAt = 2;
    ui.messages.expect(MsgKind::Warning, "Die Regatta \"" + file("Kiel.r47") + "\"\rliegt in einem*");
    EXPECT_FALSE(openGroup("Kiel"));
    EXPECT_FALSE(group.isOpen());
    for (const char* suffix : {".r47", ".K47", ".S47", ".E47", ".W47"})
        EXPECT_FALSE(fs::exists(copies + "Kiel (3)" + suffix)) << suffix;
    EXPECT_EQ(groupFiles("Kiel"), filesInFolder());
}

// Whether a folder is written in is tried with a probe of this program's own that it removes
// again, in folders of any name (a name the system's code page cannot write must not make the
// folder count as write-protected, or every open would go to a copy).
TEST(FileCopierProbe, AFolderOfAnyNameIsFoundWritableAndKeepsNoProbe) {
    kw::test::TempDir dir;
    FileCopier copier;
    for (const char* name : {"Regatten", "Regatten M\u00fcggelsee", "\u0141\u00f3d\u017a 2026"}) {
        const std::string folder = dir.path() + "/" + name;
        fs::create_directories(kw::util::pathOf(folder));
        EXPECT_TRUE(copier.canWriteIn(folder)) << name;
        EXPECT_TRUE(fs::is_empty(kw::util::pathOf(folder))) << name << ": the probe is removed";
    }
    EXPECT_FALSE(copier.canWriteIn(dir.path() + "/nicht-da")) << "a folder that is not there";
}

TEST_F(FileGroupTest, GroupWithoutCrewFileOpensAndCloseCreatesNone) {
    makeGroup("Alt", {"GER 1"});
    fs::remove(file("Alt.C47"));
    ASSERT_TRUE(openGroup("Alt"));
    EXPECT_FALSE(group.hasCrewTable());
    EXPECT_FALSE(dm.view(ViewId::Crew).isOpen());
    addEntry("GER 2", "1");
    ASSERT_TRUE(group.save());
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Alt.r47'*", Answer::Yes);
    addEntry("GER 3", "1");
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_EQ(groupFiles("Alt"), filesInFolder());

    // A class with a crew of four gets the crew table, and its stored C file survives the close.
    ASSERT_TRUE(openGroup("Alt"));
    addClass(2, 4);
    ASSERT_TRUE(group.createCrewTable());
    EXPECT_TRUE(dm.view(ViewId::Crew).isOpen());
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Alt.r47'*", Answer::Yes);
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_EQ(groupFiles("Alt", true), filesInFolder());
    ASSERT_TRUE(openGroup("Alt"));
    EXPECT_TRUE(group.hasCrewTable());
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_TRUE(exists("Alt.C47"));
}

TEST_F(FileGroupTest, EmptyCrewTableOfSmallCrewsIsDroppedAtClose) {
    ASSERT_TRUE(group.newRegatta());
    addClass(1, 2);
    ui.files.queue(file("Jolle.r47"));
    ASSERT_TRUE(group.saveAs());
    EXPECT_TRUE(exists("Jolle.C47")); // a new regatta has a crew table and saves it
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_FALSE(exists("Jolle.C47"));

    // With a crew member 4 recorded the file stays.
    ASSERT_TRUE(group.newRegatta());
    addClass(1, 2);
    View& crew = dm.view(ViewId::Crew);
    ASSERT_TRUE(crew.insert());
    crew.setText("SSNr", "GER 1");
    crew.setText("Crew4Name", "Meyer");
    ASSERT_TRUE(crew.post());
    ui.files.queue(file("Kutter.r47"));
    ASSERT_TRUE(group.saveAs());
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_TRUE(exists("Kutter.C47"));
}

// "Nein" throws the session away: the stored crew file stays, though the crew was emptied and the
// crews made small in that session.
TEST_F(FileGroupTest, NoToSavingLeavesTheStoredCrewFileAlone) {
    makeGroup("Kutter", {"GER 1"}, 4);
    ASSERT_TRUE(openGroup("Kutter"));
    View& crew = dm.view(ViewId::Crew);
    ASSERT_TRUE(crew.isOpen());
    ASSERT_TRUE(crew.insert());
    crew.setText("SSNr", "GER 1");
    crew.setText("Crew4Name", "Meyer");
    ASSERT_TRUE(crew.post());
    group.markChanged();
    ASSERT_TRUE(group.save());
    ASSERT_TRUE(group.closeRegatta());
    const std::string stored = readFile(file("Kutter.C47"));

    ASSERT_TRUE(openGroup("Kutter"));
    ASSERT_TRUE(crew.locate("SSNr", {"GER 1"}));
    ASSERT_TRUE(crew.deleteRecord());
    View& k = dm.view(ViewId::Klassen);
    ASSERT_TRUE(k.locate("KlNr", {1}));
    ASSERT_TRUE(k.edit());
    k.setText("Msch_St", "2");
    ASSERT_TRUE(k.post());
    group.markChanged();
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Kutter.r47'*", Answer::No);
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(exists("Kutter.C47"));
    EXPECT_EQ(readFile(file("Kutter.C47")), stored);
    ASSERT_TRUE(openGroup("Kutter"));
    EXPECT_TRUE(crew.locate("SSNr", {"GER 1"}));
    EXPECT_EQ(crew.asText("Crew4Name"), "Meyer");
    ASSERT_TRUE(group.closeRegatta());
}

// Before the views are posted the entry window takes what was typed and not left: a close then asks.
TEST_F(FileGroupTest, PendingEditsAreTakenBeforeTheCloseDecidesOnItsQuestion) {
    makeGroup("Kiel", {"GER 1"});
    ASSERT_TRUE(openGroup("Kiel"));
    int taken = 0;
    group.links().takePendingEdits = [&] {
        ++taken;
        View& r = dm.view(ViewId::Regatta);
        if (r.asText("RegDatum") == "14.06.26") return;
        ASSERT_TRUE(r.edit());
        r.setText("RegDatum", "14.06.26");
        group.markChanged();
    };
    ui.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::Yes);
    ASSERT_TRUE(group.closeRegatta());
    EXPECT_GT(taken, 0);
    group.links().takePendingEdits = nullptr;
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ(dm.view(ViewId::Regatta).asText("RegDatum"), "14.06.26");
    ASSERT_TRUE(group.closeRegatta());
}

TEST_F(FileGroupTest, OpenStopsAtAMissingFileBeforeCopyingAnything) {
    makeGroup("Kiel", {"GER 1"});
    fs::remove(file("Kiel.E47"));
    ui.messages.expect(MsgKind::Warning, "Die Datei  \"" + file("Kiel.E47") + "\"\rwurde nicht gefunden!");
    EXPECT_FALSE(openGroup("Kiel"));
    EXPECT_FALSE(group.isOpen());
    EXPECT_EQ((std::vector<std::string>{"Kiel.K47", "Kiel.S47", "Kiel.W47", "Kiel.r47"}), filesInFolder());
    // A cancelled dialog is recorded as "Abbruch".
    ui.files.queue(std::nullopt);
    EXPECT_FALSE(group.openRegatta());
    EXPECT_EQ("Abbruch", group.errorFile());
}

TEST_F(FileGroupTest, AFileOfTheWrongKindFailsTheOpenAndLeavesNothingOpen) {
    makeGroup("Kiel", {"GER 1"});
    std::string damaged = readFile(file("Kiel.E47"));
    ASSERT_GE(damaged.size(), 8192u);
    damaged.replace(4096, 4096, std::string(4096, '\xA5')); // the pages after the header garbled
    struct Case {
        std::string content;
        const char* storedFile;
        const char* problem;
    };
    std::vector<Case> cases{
        {readFile(file("Kiel.K47")), "Kiel.S47",
         "Sie enthält nicht die Tabelle \"Segler\" (falsche Tabelle)."},
        {"Das ist keine Tabelle.", "Kiel.W47", "Sie ist keine Tabellendatei (keine SQLite-Datenbank)."},
        {damaged, "Kiel.E47", "Sie ist beschädigt."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedFile);
        std::string original = readFile(file(c.storedFile));
        std::ofstream(file(c.storedFile), std::ios::binary | std::ios::trunc) << c.content;
        // The message names the stored file the operator knows, not its working copy, and what is wrong.
        ui.messages.expect(MsgKind::Warning, openError(file(c.storedFile)) + "\r" + c.problem);
        EXPECT_FALSE(openGroup("Kiel"));
        EXPECT_TRUE(ui.messages.allExpectedShown());
        EXPECT_EQ(group.errorFile(), file(c.storedFile));
        EXPECT_FALSE(group.isOpen());
        EXPECT_FALSE(dm.table(TableId::Regatta).isOpen());
        EXPECT_FALSE(dm.table(TableId::Klassen).isOpen());
        EXPECT_FALSE(dm.view(ViewId::Segler).isOpen());
        EXPECT_EQ(groupFiles("Kiel"), filesInFolder()) << "no working table remains";
        std::ofstream(file(c.storedFile), std::ios::binary | std::ios::trunc) << original;
    }
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ((std::vector<std::string>{"GER 1"}), sailNumbers());
}

TEST_F(FileGroupTest, OpenNamesAStoredFileAsGivenAndSaysWhatItIs) {
    makeGroup("Kiel", {"GER 1"});
    const std::vector<std::string> stored = filesInFolder();
    fs::create_directory(file("Ordner.r47"));
    struct Case {
        const char* what;
        std::string chosen;
        std::function<void()> arrange, restore;
        std::string message;
    };
    auto moveAside = [this](const char* name) {
        return [this, name] { fs::rename(file(name), file(std::string(name) + ".weg")); };
    };
    auto moveBack = [this](const char* name) {
        return [this, name] {
            fs::remove(file(name));
            fs::rename(file(std::string(name) + ".weg"), file(name));
        };
    };
    auto nothing = [] {};
    std::vector<Case> cases{
        {"a main file that is not there, in the case it was given", file("Weg.r47"), nothing, nothing,
         "Die Datei  \"" + file("Weg.r47") + "\"\rwurde nicht gefunden!"},
        {"a folder given as the main file", file("Ordner.r47"), nothing, nothing,
         "Die Datei  \"" + file("Ordner.r47") + "\"\rist keine Datei, sondern ein Ordner!"},
        {"a folder in place of a table file", file("Kiel.r47"),
         [&] {
             moveAside("Kiel.K47")();
             fs::create_directory(file("Kiel.K47"));
         },
         moveBack("Kiel.K47"),
         "Die Datei  \"" + file("Kiel.K47") + "\"\rist keine Datei, sondern ein Ordner!"},
#ifndef _WIN32 // Windows has no named pipes in a folder
        {"a pipe in place of a table file", file("Kiel.r47"),
         [&] {
             moveAside("Kiel.S47")();
             ASSERT_EQ(::mkfifo(file("Kiel.S47").c_str(), 0600), 0);
         },
         moveBack("Kiel.S47"), "Die Datei  \"" + file("Kiel.S47") + "\"\rist keine gewöhnliche Datei!"},
#endif
        {"a main file without read permission", file("Kiel.r47"), [&] { copier.unreadable = "Kiel.r47"; },
         [&] { copier.unreadable.clear(); },
         "Die Datei  \"" + file("Kiel.r47") + "\"\rkann nicht gelesen werden (keine Leseberechtigung)!"},
        {"a table file without read permission", file("Kiel.r47"), [&] { copier.unreadable = "Kiel.E47"; },
         [&] { copier.unreadable.clear(); },
         "Die Datei  \"" + file("Kiel.E47") + "\"\rkann nicht gelesen werden (keine Leseberechtigung)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        ui.messages.expect(MsgKind::Warning, c.message);
        ui.files.queue(c.chosen);
        EXPECT_FALSE(group.openRegatta());
        EXPECT_TRUE(ui.messages.allExpectedShown());
        EXPECT_FALSE(group.isOpen());
        c.restore();
        std::vector<std::string> now = filesInFolder();
        std::erase(now, "Ordner.r47");
        EXPECT_EQ(stored, now) << "nothing copied, nothing left";
    }
}

TEST_F(FileGroupTest, AMissingCrewFileOfACrewOfFourIsReported) {
    makeGroup("Kutter", {"GER 1"}, 4);
    ASSERT_TRUE(exists("Kutter.C47"));
    ASSERT_TRUE(openGroup("Kutter"));
    ASSERT_TRUE(group.closeRegatta()) << "with the file there, no message";
    fs::remove(file("Kutter.C47"));
    ui.messages.expect(MsgKind::Warning, "Die Datei  \"" + file("Kutter.C47") +
                                             "\"\rwurde nicht gefunden!\rDie Namen der "
                                             "Mannschaftsmitglieder 4 bis 6 fehlen.");
    ASSERT_TRUE(openGroup("Kutter")) << "the regatta opens all the same";
    EXPECT_TRUE(ui.messages.allExpectedShown());
    ASSERT_TRUE(group.closeRegatta());
    // A group of small crews has no crew file to miss.
    makeGroup("Jolle", {"GER 2"}, 3);
    fs::remove(file("Jolle.C47"));
    ASSERT_TRUE(openGroup("Jolle"));
}

TEST_F(FileGroupTest, SaveAsOverAnExistingGroupReplacesItsFiles) {
    makeGroup("Alt", {"OLD 1"}, 4); // a crew of four keeps the C file
    ASSERT_TRUE(exists("Alt.C47"));
    makeGroup("Neu", {"NEW 1"});
    ASSERT_FALSE(exists("Neu.C47"));
    ASSERT_TRUE(openGroup("Neu"));
    ui.files.queue(file("Alt.r47"));
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?",
                       Answer::No);
    EXPECT_FALSE(group.saveAs());
    EXPECT_EQ(file("Neu.r47"), group.savedName());
    EXPECT_EQ(file("Neu.r47"), group.mainName());

    ui.files.queue(file("Alt.r47"));
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?",
                       Answer::Yes);
    ASSERT_TRUE(group.saveAs());
    EXPECT_EQ(file("Alt.r47"), group.mainName());
    EXPECT_EQ(file("Neu.r47"), ui.files.requests().back().fileName);
    // The C file of the overwritten group does not belong to the saved regatta.
    EXPECT_FALSE(exists("Alt.C47"));
    EXPECT_FALSE(group.hasCrewTable());
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(openGroup("Alt"));
    EXPECT_EQ((std::vector<std::string>{"NEW 1"}), sailNumbers());
    EXPECT_FALSE(group.hasCrewTable());
}

// A stored file after a failed save: unchanged, or a complete table file of the new state.
bool isCompleteTableFile(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
         sqlite3_step(st) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

TEST_F(FileGroupTest, ASaveThatDiesHalfWayLeavesEveryStoredFileAsBeforeOrComplete) {
    makeGroup("Kiel", {"GER 1"});
    const char* order[] = {"Kiel.r47", "Kiel.K47", "Kiel.S47", "Kiel.E47", "Kiel.W47"}; // order of the copies
    for (int failAt = 0; failAt < 5; ++failAt) {
        ASSERT_TRUE(openGroup("Kiel"));
        std::map<std::string, std::string> before;
        for (const char* f : order)
            before[f] = readFile(file(f));
        std::size_t entries = sailNumbers().size();
        addEntry("GER " + std::to_string(10 + failAt), "1");
        copier.copies = 0;
        copier.failAt = failAt;
        ui.messages.expect(MsgKind::Error,
                           "Beim Speichern der Datei \"" + file(order[failAt]) +
                               "\"\rist ein Fehler aufgetreten!\rDie Daten sind  n i c h t  gesichert.");
        EXPECT_FALSE(group.save());
        copier.failAt = -1;
        EXPECT_TRUE(group.isOpen());
        EXPECT_TRUE(group.isChanged());
        EXPECT_TRUE(before[order[failAt]] == readFile(file(order[failAt]))) << order[failAt];
        for (const char* f : order)
            EXPECT_TRUE(before[f] == readFile(file(f)) || isCompleteTableFile(file(f)))
                << f << " at " << failAt;
        // The group is saved as a whole or not at all: every stored file is still the old one.
        for (const char* f : order)
            EXPECT_TRUE(before[f] == readFile(file(f))) << f << " at " << failAt;
        // No temporary file is left behind, and the data are all still there.
        for (const auto& name : filesInFolder())
            EXPECT_TRUE(name.find("kwtmp") == std::string::npos && name.find("kwneu") == std::string::npos)
                << name;
        EXPECT_EQ(entries + 1, sailNumbers().size());
        ui.messages.expect(MsgKind::Confirmation, "Daten in  'Kiel.r47'*", Answer::No);
        ASSERT_TRUE(group.closeRegatta());
    }
    // After all that the group still opens.
    ASSERT_TRUE(openGroup("Kiel"));
}

// With storeWrittenTablesOnly a save stores the tables written since the open or the last save and
// leaves the other stored files as they are; one that failed stores them at the next save.
TEST_F(FileGroupTest, ASaveOfWrittenTablesOnlyLeavesTheOtherStoredFilesAlone) {
    makeGroup("Kiel", {"GER 1"});
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    auto ageStoredFiles = [&] {
        for (const auto& name : groupFiles("Kiel"))
            fs::last_write_time(file(name), old);
    };
    auto replaced = [&] {
        std::vector<std::string> out;
        for (const auto& name : groupFiles("Kiel"))
            // (Windows keeps file times in steps of 100 ns: the time read back is near the one set.)
            if (std::chrono::abs(fs::last_write_time(file(name)) - old) > std::chrono::seconds(1))
                out.push_back(name);
        return out;
    };
    group.storeWrittenTablesOnly(true);
    ASSERT_TRUE(openGroup("Kiel"));
    ageStoredFiles();
    // The open gave the regatta its language: that table is stored.
    ASSERT_TRUE(group.save());
    EXPECT_EQ(std::vector<std::string>{"Kiel.r47"}, replaced());
    ageStoredFiles();
    // Nothing written since: nothing stored, and no commit record or temporary file left.
    ASSERT_TRUE(group.save());
    EXPECT_EQ(std::vector<std::string>{}, replaced());
    for (const auto& name : filesInFolder())
        EXPECT_TRUE(name.find("kwtmp") == std::string::npos && name.find("kwneu") == std::string::npos &&
                    name.find("kwcommit") == std::string::npos)
            << name;

    // A new entry goes to the S table and its count to the K table; a save that fails at the second
    // of them stores neither, the next one stores both.
    addEntry("GER 2", "1");
    copier.copies = 0;
    copier.failAt = 1;
    ui.messages.expect(MsgKind::Error, "Beim Speichern der Datei \"" + file("Kiel.S47") + "\"*");
    EXPECT_FALSE(group.save());
    copier.failAt = -1;
    EXPECT_EQ(std::vector<std::string>{}, replaced());
    ASSERT_TRUE(group.save());
    EXPECT_EQ((std::vector<std::string>{"Kiel.K47", "Kiel.S47"}), replaced());
    ageStoredFiles();
    ASSERT_TRUE(group.save());
    EXPECT_EQ(std::vector<std::string>{}, replaced());

    // A stored file that went missing is stored again although its table was not written.
    fs::remove(file("Kiel.W47"));
    ASSERT_TRUE(group.save());
    EXPECT_TRUE(exists("Kiel.W47"));
    ASSERT_TRUE(group.closeRegatta());
    ASSERT_TRUE(openGroup("Kiel"));
    EXPECT_EQ((std::vector<std::string>{"GER 1", "GER 2"}), sailNumbers());
    ASSERT_TRUE(group.closeRegatta());

    // Without it every save stores every table.
    group.storeWrittenTablesOnly(false);
    ASSERT_TRUE(openGroup("Kiel"));
    ageStoredFiles();
    ASSERT_TRUE(group.save());
    EXPECT_EQ(groupFiles("Kiel"), replaced());
    ASSERT_TRUE(group.closeRegatta());
}

TEST_F(FileGroupTest, ACopyFailingHalfWayKeepsTheOldFileAndRemovesTheTemporaryOne) {
    std::ofstream(file("a.bin"), std::ios::binary) << std::string(100000, 'a');
    std::ofstream(file("b.bin"), std::ios::binary) << "old";
    copier.failAt = 0;
    EXPECT_FALSE(copier.copy(file("a.bin"), file("b.bin")));
    EXPECT_EQ("old", readFile(file("b.bin")));
    EXPECT_EQ((std::vector<std::string>{"a.bin", "b.bin"}), filesInFolder());
    EXPECT_TRUE(copier.copy(file("a.bin"), file("b.bin")));
    EXPECT_EQ(std::string(100000, 'a'), readFile(file("b.bin")));
    EXPECT_FALSE(copier.copy(file("missing.bin"), file("b.bin")));
}

TEST_F(FileGroupTest, CopyOfAGroup) {
    makeGroup("Kiel", {"GER 1"});
    fs::last_write_time(file("Kiel.S47"), fs::file_time_type::clock::now() - std::chrono::hours(48));

    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup.r47"));
    ASSERT_TRUE(group.copyRegattaFiles());
    EXPECT_EQ("Welche Datei-Gruppe soll kopiert/gesichert werden?",
              ui.files.requests()[ui.files.requests().size() - 2].title);
    EXPECT_EQ("Pfad/Dateiname der kopierten/gesicherten Datei-Gruppe?", ui.files.requests().back().title);
    EXPECT_EQ("Kiel.r47", ui.files.requests().back().fileName);
    for (const auto& f : {std::string(".r47"), std::string(".K47"), std::string(".S47"), std::string(".E47"),
                          std::string(".W47"), std::string(".C47")})
        EXPECT_TRUE(readFile(file("Kiel" + f)) == readFile(file("Backup" + f))) << f;
    EXPECT_EQ(fs::last_write_time(file("Kiel.S47")), fs::last_write_time(file("Backup.S47")));

    // Onto itself: refused by name.
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Kiel.r47"));
    ui.messages.expect(MsgKind::Error,
                       "Die Datei  " + file("Kiel.r47") +
                           "\rkann nicht unter gleichem Namen in das gleiche Verzeichnis kopiert "
                           "werden!\rQuell-Datei und Ziel-Datei sind gleich!");
    EXPECT_FALSE(group.copyRegattaFiles());

    // Onto an existing group, overwrite refused.
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup.r47"));
    ui.messages.expect(MsgKind::Warning, "Eine Datei mit diesem Namen existiert bereits!  Überschreiben?",
                       Answer::No);
    EXPECT_FALSE(group.copyRegattaFiles());

    // The group open here is copied as it was last saved; unsaved changes are said to stay out.
    ASSERT_TRUE(openGroup("Kiel"));
    fs::remove(file("Backup2.r47"));
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup2.r47"));
    ASSERT_TRUE(group.copyRegattaFiles());
    EXPECT_TRUE(readFile(file("Kiel.S47")) == readFile(file("Backup2.S47")));
    EXPECT_TRUE(group.isOpen());
    group.markChanged();
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup3.r47"));
    ui.messages.expect(MsgKind::Information, RegattaFileGroup::kCopyOfSavedState);
    ASSERT_TRUE(group.copyRegattaFiles());
    EXPECT_TRUE(readFile(file("Kiel.S47")) == readFile(file("Backup3.S47")));
}

TEST_F(FileGroupTest, CopyOfAGroupWithAMissingFileLeavesNoTargetFile) {
    makeGroup("Kiel", {"GER 1"});
    fs::remove(file("Kiel.W47"));
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup.r47"));
    ui.messages.expect(MsgKind::Error,
                       "Die zu kopierende Datei \r" + file("Kiel.W47") + "\rwurde nicht gefunden!");
    EXPECT_FALSE(group.copyRegattaFiles());
    EXPECT_EQ((std::vector<std::string>{"Kiel.E47", "Kiel.K47", "Kiel.S47", "Kiel.r47"}), filesInFolder());

    // A copy that fails on the way shows the error-number box of the copying step.
    fs::copy_file(file("Kiel.K47"), file("Kiel.W47"));
    copier.copies = 0;
    copier.failAt = 2;
    ui.files.queue(file("Kiel.r47"));
    ui.files.queue(file("Backup.r47"));
    ui.messages.expect(MsgKind::Error, "Fehler-Nr.:  622*");
    EXPECT_FALSE(group.copyRegattaFiles());
    EXPECT_EQ(0, errors.current());
}

TEST_F(FileGroupTest, DeleteOfAGroup) {
    makeGroup("Kiel", {"GER 1"});
    makeGroup("Weg", {"GER 1"});

    ASSERT_TRUE(openGroup("Kiel"));
    ui.files.queue(file("Kiel.r47")); // the dialog gives the extension in lower case
    ui.messages.expect(MsgKind::Error,
                       "Die zu löschende Regatta-Datei ist geöffnet!\rBitte schliessen Sie die Datei "
                       "und wiederholen Sie dann den Löschvorgang.");
    EXPECT_FALSE(group.deleteRegattaFiles());
    ASSERT_TRUE(group.closeRegatta());

    ui.files.queue(file("Weg.r47"));
    ui.messages.expect(MsgKind::Warning, "Wollen Sie die Datei \"" + file("Weg.r47") + "\" wirklich löschen?",
                       Answer::No);
    EXPECT_FALSE(group.deleteRegattaFiles());
    EXPECT_TRUE(exists("Weg.S47"));

    ui.files.queue(file("Weg.r47"));
    ui.messages.expect(MsgKind::Warning, "Wollen Sie die Datei*", Answer::Yes);
    EXPECT_TRUE(group.deleteRegattaFiles());
    EXPECT_EQ(groupFiles("Kiel"), filesInFolder());
    EXPECT_EQ("Datei-Gruppe löschen...", ui.files.requests().back().title);

    ui.files.queue(file("Nichts.r47")); // does not exist: nothing happens
    EXPECT_FALSE(group.deleteRegattaFiles());
}

TEST_F(FileGroupTest, StoredFileNamesAreMatchedWithoutRegardToCase) {
    makeGroup("Kiel", {"GER 1"});
    fs::rename(file("Kiel.S47"), file("Kiel.s47"));
    fs::rename(file("Kiel.r47"), file("Kiel.R47"));
    ui.files.queue(file("Kiel.R47"));
    ASSERT_TRUE(group.openRegatta());
    addEntry("GER 2", "1");
    ASSERT_TRUE(group.save());
    // The existing file was replaced, not joined by a second one (on Windows the names cannot differ
    // by case only anyway).
    const std::vector<std::string> names = filesInFolder();
    EXPECT_EQ(1, std::count_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == "Kiel.s47" || n == "Kiel.S47"; }));
    ASSERT_TRUE(group.closeRegatta());
    ui.files.queue(file("Kiel.R47"));
    ASSERT_TRUE(group.openRegatta());
    EXPECT_EQ(2u, sailNumbers().size());
}

TEST_F(FileGroupTest, PostAllStoresPendingEditsAndRecountsEntriesPerClass) {
    ASSERT_TRUE(group.newRegatta());
    addClass(1, 2);
    addClass(3, 2);
    addEntry("A", "1");
    addEntry("B", "1", "3");
    addEntry("C", "3");
    View& sesta = dm.view(ViewId::SeSta);
    ASSERT_TRUE(sesta.locate("SNr", {std::string("C")}));
    ASSERT_TRUE(sesta.edit());
    sesta.setText("SK3", "1"); // typed, not yet stored
    ASSERT_TRUE(group.postAll());
    EXPECT_EQ(ViewState::Browse, sesta.state());
    View& k = dm.view(ViewId::Klass);
    ASSERT_TRUE(k.findKey({1}));
    EXPECT_EQ(3, k.asInt("Anz_Segler")); // A, B primary; C through SK3
    ASSERT_TRUE(k.findKey({3}));
    EXPECT_EQ(2, k.asInt("Anz_Segler")); // C primary; B through SK3
    EXPECT_EQ(3, params.at(1).EntryCount);

    // A refused post stops post all and keeps the record in edit.
    sesta.events().beforePost = [](View&) { return false; };
    ASSERT_TRUE(sesta.edit());
    sesta.setText("Nat", "GER");
    EXPECT_FALSE(group.postAll());
    EXPECT_EQ(ViewState::Edit, sesta.state());
    EXPECT_EQ("GER", sesta.asText("Nat"));
    sesta.events().beforePost = nullptr;
    sesta.cancel();
}

// The entry window starts with every class not scored after new and open: neither a regatta scored
// before nor flags set while the tables were opening carry over.
TEST_F(FileGroupTest, NewAndOpenStartEveryClassNotScored) {
    makeGroup("S", {"1"});
    auto scoreAll = [&] {
        for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n)
            params.at(n).Scored = true;
    };
    auto scoredCount = [&] {
        int count = 0;
        for (int n = ClassParams::kFirstClass; n <= ClassParams::kLastClass; ++n)
            count += params.at(n).Scored ? 1 : 0;
        return count;
    };
    std::vector<int> scoredWhenPrepared;
    group.links().prepareEntryWindow = [&] { scoredWhenPrepared.push_back(scoredCount()); };
    ASSERT_TRUE(openGroup("S"));
    scoreAll(); // a scoring run wrote every class back
    ASSERT_TRUE(openGroup("S"));
    EXPECT_EQ(scoredCount(), 0);
    group.links().reopenMasterFiles = scoreAll; // runs after the tables are open, before the entry window
    ASSERT_TRUE(openGroup("S"));
    EXPECT_EQ(scoredCount(), 0);
    ASSERT_TRUE(group.newRegatta());
    EXPECT_EQ(scoredCount(), 0);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), scoredWhenPrepared);
}

TEST_F(FileGroupTest, LinksRunWithTheCommands) {
    std::vector<std::string> log;
    auto& h = group.links();
    h.undoGroupAssignment = [&] { log.push_back("undo"); };
    h.reopenMasterFiles = [&] { log.push_back("master"); };
    h.prepareEntryWindow = [&] { log.push_back("prepare"); };
    h.rememberEntryWindow = [&] { log.push_back("remember"); };
    h.restoreEntryWindow = [&] { log.push_back("restore"); };
    h.regattaClosed = [&] { log.push_back("closed"); };
    ASSERT_TRUE(group.newRegatta());
    EXPECT_EQ((std::vector<std::string>{"undo", "undo", "closed", "master", "prepare"}), log);
    log.clear();
    ui.files.queue(file("H.r47"));
    ASSERT_TRUE(group.saveAs());
    EXPECT_EQ((std::vector<std::string>{"undo", "remember", "restore"}), log);
}

} // namespace
} // namespace kw::store
