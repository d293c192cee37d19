// A program killed with SIGKILL loses nothing typed, and a save killed half-way leaves the group
// wholly old or wholly new. The program under test runs as a child process (regatta_worker, and
// kielwasser-cli for the command line); this process then opens the group as the operator would.

#include "ChildProcess.h"
#include "platform/MessageBox.h"
#include "platform/Processes.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/GroupCommit.h"
#include "store/GroupLock.h"
#include "store/Keys.h"
#include "store/LeftWork.h"
#include "store/OperationMark.h"
#include "store/RegattaFileGroup.h"
#include "store/TableFile.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"
#include "util/FilePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace kw::store {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::MsgKind;

// The paths of the worker and the command-line program come from compile definitions. The worker's
// verbs used below are create, record, save and race.
const std::string kWorker = KW_REGATTA_WORKER;
const std::string kCli = KW_CLI_PROGRAM;

// A stored file put back over the one a run left (the standard library of MinGW refuses to copy
// over an existing file whatever it is told).
void putBackFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The third argument allows the copy to overwrite the file the run left.
    ASSERT_TRUE(util::copyFile(util::textOf(from), util::textOf(to), true, ec)) << ec.message();
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program's side of an open in this process: the group, its tables and a scripted operator.
struct Desk {
    // Members are initialised in declaration order, so files is built after every member it is
    // given.
    test::ScriptedPlatform ui;
    DataModule dm{WriteSafety::Fast};
    ClassParams params;
    util::ErrorContext errors;
    FileCopier copier;
    RegattaFileGroup files{dm, params, ui.platform, errors, copier};

    // The group's path is queued as the answer of the scripted file choice, and openRegatta takes
    // it from there.
    bool open(const std::string& group) {
        ui.files.queue(group);
        return files.openRegatta();
    }
    // Places of race 1 by entry key.
    std::map<std::string, std::string> racePlaces() {
        // Only results of race 1 (Wf 1) are collected, keyed by SSNr with GesegRang as the value.
        std::map<std::string, std::string> out;
        View& e = dm.view(ViewId::Ergeb);
        for (e.first(); !e.eof(); e.next())
            if (e.asInt("Wf") == 1) out[e.asText("SSNr")] = e.asText("GesegRang");
        return out;
    }
};

const char* const kRecoveryQuestion = "Die Regatta \"Kill.r47\" wurde nicht ordnungsgemäß geschlossen.*";
const char* const kLockedMessage = "Die Regatta \"Kill.r47\" ist bereits geöffnet:*";

class KillTest : public ::testing::Test {
protected:
    // Creates the group Kill.r47 through the worker and keeps the bytes of its stored results
    // table. A test compares them later to show that recovered work does not reach the stored
    // files before a save.
    void SetUp() override {
        ASSERT_EQ(0, test::runProgram({kWorker, "create", group, "30"}));
        storedResults = readBytes(dir.file("Kill.E47"));
    }

    // Starts a worker recording `count` boats; kills it after it reported `killAfter` of them.
    void recordAndKill(int count, int killAfter) {
        test::ChildProcess worker({kWorker, "record", group, std::to_string(count)});
        ASSERT_TRUE(worker.started());
        // If the output ends before the wanted line, the ASSERT below fails.
        std::string line, wanted = killAfter == count ? "done" : "recorded " + std::to_string(killAfter);
        while (worker.readLine(line) && line != wanted) {
        }
        ASSERT_EQ(wanted, line);
        worker.kill();
    }

    // Boat 1000+i must hold place i in race 1. A missing key is compared as an empty text, so it
    // shows up as a failure for that boat.
    static void expectFirstBoatsPlaced(const std::map<std::string, std::string>& places, int n) {
        for (int i = 1; i <= n; ++i) {
            const std::string key = ssnrKey(std::to_string(1000 + i), "GER", 1, 0);
            EXPECT_EQ(std::to_string(i), places.count(key) ? places.at(key) : "") << "boat " << 1000 + i;
        }
    }

    test::TempDir dir;
    std::string group = dir.file("Kill.r47");
    std::string storedResults;
};

TEST_F(KillTest, EveryRecordedResultComesBackWithYes) {
    struct Case {
        int count, killAfter;
        const char* what;
    };
    for (const Case c : {Case{1, 1, "killed right after the first boat"},
                         Case{20, 20, "killed while idle after twenty boats"},
                         Case{30, 7, "killed while still recording"}}) {
        // SetUp runs again for each case because the end of the loop removes everything in the
        // folder.
        SCOPED_TRACE(c.what);
        SetUp();
        recordAndKill(c.count, c.killAfter);
        Desk desk;
        desk.ui.messages.expect(MsgKind::Confirmation, kRecoveryQuestion, Answer::Yes);
        ASSERT_TRUE(desk.open(group));
        EXPECT_TRUE(desk.files.isChanged()) << "recovered work is not saved yet";
        auto places = desk.racePlaces();
        // Killed while idle, exactly all boats are back. Killed while recording, at least the
        // reported ones are back, and maybe more.
        if (c.killAfter == c.count)
            EXPECT_EQ(static_cast<std::size_t>(c.count), places.size());
        else
            EXPECT_GE(places.size(), static_cast<std::size_t>(c.killAfter));
        expectFirstBoatsPlaced(places, c.killAfter);
        EXPECT_EQ(storedResults, readBytes(dir.file("Kill.E47"))) << "the stored files wait for a save";
        // Saved, the group holds them; the next open asks nothing.
        ASSERT_TRUE(desk.files.save());
        ASSERT_TRUE(desk.files.closeRegatta());
        Desk next;
        ASSERT_TRUE(next.open(group));
        expectFirstBoatsPlaced(next.racePlaces(), c.killAfter);
        ASSERT_TRUE(next.files.closeRegatta());
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::remove_all(e.path());
    }
}

// Answering No opens the stored state unchanged and moves the work into a folder next to the group
// whose name starts with Kill_ungesichert_.
TEST_F(KillTest, NoOpensTheStoredStateAndKeepsTheWorkAsideAsARegatta) {
    recordAndKill(5, 5);
    Desk desk;
    desk.ui.messages.expect(MsgKind::Confirmation, kRecoveryQuestion, Answer::No);
    ASSERT_TRUE(desk.open(group));
    EXPECT_FALSE(desk.files.isChanged());
    EXPECT_TRUE(desk.racePlaces().empty());
    const std::string aside = desk.files.keptAsideFolder();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(dir.path(), fs::path(aside).parent_path().string());
    EXPECT_TRUE(fs::path(aside).filename().string().starts_with("Kill_ungesichert_"));
    ASSERT_TRUE(desk.files.closeRegatta());
    // The folder kept aside opens as a regatta of its own with the five boats.
    Desk kept;
    ASSERT_TRUE(kept.open((fs::path(aside) / "Kill.r47").string()));
    expectFirstBoatsPlaced(kept.racePlaces(), 5);
    EXPECT_EQ(5u, kept.racePlaces().size());
}

// Cancel opens nothing and leaves the work where it was, so the next open asks again, and Yes then
// brings back all three boats.
TEST_F(KillTest, CancelOpensNothingAndAsksAgainNextTime) {
    recordAndKill(3, 3);
    {
        Desk desk;
        desk.ui.messages.expect(MsgKind::Confirmation, kRecoveryQuestion, Answer::Cancel);
        EXPECT_FALSE(desk.open(group));
        EXPECT_FALSE(desk.files.isOpen());
    }
    Desk desk;
    desk.ui.messages.expect(MsgKind::Confirmation, kRecoveryQuestion, Answer::Yes);
    ASSERT_TRUE(desk.open(group));
    expectFirstBoatsPlaced(desk.racePlaces(), 3);
}

// The worker is not killed after "done", so it still holds the group. Both the desk and every
// command-line verb are refused with the lock message and exit status 1.
TEST_F(KillTest, ARunningProgramKeepsOthersOutAndTheCommandLineRecoversAfterTheKill) {
    test::ChildProcess worker({kWorker, "record", group, "4"});
    std::string line;
    while (worker.readLine(line) && line != "done") {
    }
    ASSERT_EQ("done", line);
    {
        Desk desk;
        desk.ui.messages.expect(MsgKind::Warning, kLockedMessage);
        EXPECT_FALSE(desk.open(group));
    }
    std::string output;
    const std::string csv = dir.file("out.csv");
    EXPECT_EQ(1, test::runProgram({kCli, "export-csv", group, csv}, &output));
    EXPECT_NE(std::string::npos, output.find("ist bereits geöffnet")) << output;
    EXPECT_EQ(1, test::runProgram({kCli, "recover", group}, &output));
    EXPECT_NE(std::string::npos, output.find("ist bereits geöffnet")) << output;
    // Once the worker is gone, its lock no longer keeps others out, but its unsaved work does
    // until recover handles it.
    worker.kill();

    // Killed: the other verbs refuse the unsaved work until recover has dealt with it.
    EXPECT_EQ(1, test::runProgram({kCli, "export-csv", group, csv}, &output));
    EXPECT_NE(std::string::npos, output.find("has unsaved work left")) << output;
    // The refused export wrote no file.
    EXPECT_FALSE(fs::exists(csv));
    // The first recover saves the work. The second finds nothing left, and only then does the
    // export succeed.
    EXPECT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("recovered and saved")) << output;
    EXPECT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("no unsaved work left")) << output;
    EXPECT_EQ(0, test::runProgram({kCli, "export-csv", group, csv}, &output)) << output;

    Desk desk;
    ASSERT_TRUE(desk.open(group));
    expectFirstBoatsPlaced(desk.racePlaces(), 4);
}

// --discard keeps the work aside in a Kill_ungesichert_ folder, and the group opens without any
// race 1 results.
TEST_F(KillTest, RecoverWithDiscardKeepsTheWorkAside) {
    recordAndKill(2, 2);
    std::string output;
    EXPECT_EQ(0, test::runProgram({kCli, "recover", group, "--discard"}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("kept aside in " + dir.file("Kill_ungesichert_"))) << output;
    Desk desk;
    ASSERT_TRUE(desk.open(group));
    EXPECT_TRUE(desk.racePlaces().empty());
}

// Every record of the group's stored tables (main file, K, S, E, W), in stored order.
std::vector<std::vector<std::pair<std::int64_t, Record>>> storedRecords(const std::string& base) {
    // Each table gives pairs of row id and record. Comparing two results therefore compares order,
    // row ids and values.
    std::vector<std::vector<std::pair<std::int64_t, Record>>> out;
    for (TableId t : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf}) {
        TableFile file(layoutOf(t));
        // The main table is base.r47. The others are named by storedName.
        file.openForReading(t == TableId::Regatta ? base + ".r47" : RegattaFileGroup::storedName(base, t));
        EXPECT_TRUE(file.passesIntegrityCheck()) << layoutOf(t).name();
        out.push_back(file.loadAll());
    }
    return out;
}

// A score of the command line does not sync its working tables (only its save syncs what it stores):
// killed at any moment, it leaves the stored group as it was or wholly scored, and once recover
// --discard has put aside what the killed run left, the next score does what an undisturbed one does.
TEST_F(KillTest, AScoreOfTheCommandLineKilledAtAnyMomentLeavesTheStoredGroupWhole) {
    // All 30 boats are recorded and recover saves them, so the group holds results before it is
    // scored.
    recordAndKill(30, 30);
    std::string output;
    ASSERT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    const std::string base = dir.file("Kill");
    // The five stored files are copied as the unscored state. putBackUnscored restores it before
    // each kill, because the previous loop's finished score changed them.
    const fs::path unscored = fs::path(dir.path()) / "unscored";
    fs::create_directory(unscored);
    for (const char* name : {"Kill.r47", "Kill.K47", "Kill.S47", "Kill.E47", "Kill.W47"})
        fs::copy_file(dir.file(name), unscored / name);
    auto putBackUnscored = [&] {
        for (const auto& e : fs::directory_iterator(unscored))
            putBackFile(e.path(), fs::path(dir.path()) / e.path().filename());
    };
    const auto before = storedRecords(base);
    const std::vector<std::string> score{kCli, "score", group, "--class", "1", "--races", "1"};
    std::string scoredOutput;
    // One undisturbed run, process start included, is timed. The kill delays are drawn uniformly
    // from 0 to that time.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, test::runProgram(score, &scoredOutput)) << scoredOutput;
    const auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const auto after = storedRecords(base);
    ASSERT_NE(before, after) << "the score must change the stored results";

    // A fixed seed makes the sequence of delays the same on every run.
    std::mt19937 random(20261214);
    int keptOld = 0, foundScored = 0;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        putBackUnscored();
        {
            test::ChildProcess run(score);
            ASSERT_TRUE(run.started());
            std::uniform_int_distribution<long> delay(0, runTime.count());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            run.kill();
        }
        // A commit the kill left behind is completed or dropped first, so the comparison sees what
        // any later open would see.
        GroupCommit::finishInterrupted(base); // as the next open does first
        const auto stored = storedRecords(base);
        EXPECT_TRUE(stored == before || stored == after) << "stored tables of neither state";
        (stored == before ? keptOld : foundScored) += 1;
        // The working tables of the killed run are put aside. The next score must then print the
        // same output and store the same records as the undisturbed run.
        ASSERT_EQ(0, test::runProgram({kCli, "recover", group, "--discard"}, &output)) << output;
        std::string again;
        ASSERT_EQ(0, test::runProgram(score, &again)) << again;
        EXPECT_EQ(scoredOutput, again);
        EXPECT_EQ(after, storedRecords(base));
        // Removes the folders that --discard kept aside, but keeps the unscored copies.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.is_directory() && e.path() != unscored) fs::remove_all(e.path());
    }
    std::cout << "killed scores that left the group unscored: " << keptOld << ", scored: " << foundScored
              << " of 20\n";
    // If no kill left the old state, every kill fell after the score had been stored, and the test
    // would prove nothing.
    EXPECT_GT(keptOld, 0) << "the kills must fall inside the run";
}

// The generation each stored table of the group holds (the worker writes it into every record).
std::vector<std::string> storedGenerations(const std::string& base) {
    // For each table, this is the field the worker stamps with the number of the save that wrote
    // the record.
    const std::pair<TableId, const char*> stamps[] = {{TableId::Regatta, "RegBemerk"},
                                                      {TableId::Klassen, "KlHinweis"},
                                                      {TableId::Segler, "Sonstiges"},
                                                      {TableId::Ergeb, "Reserve"},
                                                      {TableId::Wf, "WfBemerkung"}};
    std::vector<std::string> out;
    for (const auto& [t, field] : stamps) {
        TableFile file(layoutOf(t));
        std::string path = t == TableId::Regatta ? base + ".r47" : RegattaFileGroup::storedName(base, t);
        file.openForReading(path);
        EXPECT_TRUE(file.passesIntegrityCheck()) << path;
        int f = layoutOf(t).requireField(field);
        std::set<std::string> seen;
        for (const auto& [rowid, record] : file.loadAll())
            seen.insert(valueText(record[static_cast<std::size_t>(f)]));
        // Every record of a table must carry the same number. An empty table gives an empty text.
        EXPECT_EQ(1u, seen.size()) << path << " holds records of several saves";
        out.push_back(seen.empty() ? "" : *seen.begin());
    }
    return out;
}

// The temporary files and the commit record of a save that did not finish; empty when none is left.
std::string saveLeftovers(const std::string& folder) {
    // Collects the names, separated by spaces, of files containing .kwneu or .kwtmp or ending in
    // .kwcommit.
    std::string found;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".kwneu") != std::string::npos || name.find(".kwtmp") != std::string::npos ||
            name.ends_with(".kwcommit"))
            found += name + " ";
    }
    return found;
}

TEST_F(KillTest, FiftyKillsInsideTheSaveLeaveTheGroupWhollyOldOrWhollyNew) {
    const std::string base = dir.file("Kill");
    // How long one save takes here: the kills are spread over that time.
    std::chrono::microseconds saveTime{0};
    {
        // The worker saves over and over, printing "saving N" before each save and "saved N" after
        // it. Five durations are measured from "saving" to "saved", and the median, times[2], is
        // used.
        test::ChildProcess worker({kWorker, "save", group});
        std::string line;
        std::vector<std::chrono::microseconds> times;
        auto start = std::chrono::steady_clock::now();
        while (times.size() < 5 && worker.readLine(line)) {
            auto now = std::chrono::steady_clock::now();
            if (line.starts_with("saving")) start = now;
            if (line.starts_with("saved"))
                times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now - start));
        }
        worker.kill();
        ASSERT_EQ(5u, times.size());
        std::sort(times.begin(), times.end());
        saveTime = times[2];
    }
    // Completes any commit the measuring worker's kill left and removes its working tables, so the
    // loop starts from a whole group.
    GroupCommit::finishInterrupted(base);
    LeftWork::find(FileCopier(), base).remove();

    std::mt19937 random(20261213);
    int insideSave = 0, tornBeforeOpen = 0, leftovers = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // The generation of the main table is the current save number, and the worker's first save
        // writes that number plus 1.
        const int before = std::stoi(storedGenerations(base).front());
        test::ChildProcess worker({kWorker, "save", group});
        std::string line;
        ASSERT_TRUE(worker.readLine(line));
        ASSERT_EQ("saving " + std::to_string(before + 1), line);
        std::uniform_int_distribution<long> delay(0, saveTime.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        worker.kill();
        // The save it was in when it died: that one is either wholly there or not at all.
        int lastSaving = before + 1;
        bool finishedIt = false;
        while (worker.readLine(line, 0)) {
            if (line.starts_with("saving ")) lastSaving = std::stoi(line.substr(7));
            finishedIt = line == "saved " + std::to_string(lastSaving);
        }
        if (!finishedIt) ++insideSave;

        if (!saveLeftovers(dir.path()).empty()) ++leftovers;
        {
            // As the operator sees it after a crash: torn until an open finishes the save.
            auto raw = storedGenerations(base);
            // Two neighbouring tables with different generations mean the stored files mix two
            // saves.
            if (std::adjacent_find(raw.begin(), raw.end(), std::not_equal_to<>()) != raw.end())
                ++tornBeforeOpen;
        }
        Desk desk;
        // Answering No to every question moves the worker's stamped, unsaved tables aside, while
        // the open finishes the interrupted commit.
        desk.ui.messages.allowAll(Answer::No); // the stamped, unsaved tables of the worker go aside
        ASSERT_TRUE(desk.open(group));
        ASSERT_TRUE(desk.files.closeRegatta());
        EXPECT_EQ("", saveLeftovers(dir.path()));
        auto after = storedGenerations(base);
        EXPECT_EQ(std::vector<std::string>(after.size(), after.front()), after) << "a group of mixed saves";
        const int now = std::stoi(after.front());
        // A group that died saving 6 must hold 6 if that save's commit was completed, or 5 if it
        // was dropped.
        EXPECT_TRUE(now == lastSaving || now == lastSaving - 1)
            << "died saving " << lastSaving << ", holds " << now;
        // Removes the folders kept aside by the No answer.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.is_directory()) fs::remove_all(e.path());
    }
    std::cout << "kills inside the save: " << insideSave
              << " of 50; with temporary files or a commit record left: " << leftovers
              << "; stored files of different saves before the next open: " << tornBeforeOpen << "\n";
    // At least half the kills must fall inside a save. Leftover files must appear at least once,
    // which shows that kills reached the moment the temporary files exist.
    EXPECT_GE(insideSave, 25) << "the kills must fall inside the save";
    EXPECT_GT(leftovers, 0);
}

void writeBytes(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Two programs that open the group at the same moment: exactly one gets it and the other the lock
// message, whether the group was free or held the lock of a program of this computer that died.
TEST_F(KillTest, TwoProgramsOpeningAtTheSameMomentNeverBothGetTheGroup) {
    // The go and stop files are signals to the race workers. The lock file name comes from
    // GroupLock for the group base.
    const std::string go = dir.file("go"), stop = dir.file("stop"),
                      lock = GroupLock::fileName(dir.file("Kill"));
    const std::string machine = platform::systemProcesses().machineName();
    int deadPid = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(go);
        fs::remove(stop);
        // In odd rounds, a lock is written that names this computer and the pid of a worker from
        // the previous round, which has already been waited for. The open must then treat that
        // holder as dead.
        if (round % 2 == 1 && deadPid > 0)
            writeBytes(lock, "Kielwasser-Sperre\npid=" + std::to_string(deadPid) +
                                 "\nstart=1\nmachine=" + machine + "\nopened=2026-12-13 08:05:00\n");
        // Both workers print "ready" and then wait for the go file, so creating it releases them
        // at nearly the same moment.
        test::ChildProcess a({kWorker, "race", group, go, stop}), b({kWorker, "race", group, go, stop});
        std::string saidA, saidB;
        ASSERT_TRUE(a.readLine(saidA));
        ASSERT_TRUE(b.readLine(saidB));
        ASSERT_EQ("ready", saidA);
        ASSERT_EQ("ready", saidB);
        writeBytes(go, "");
        ASSERT_TRUE(a.readLine(saidA));
        ASSERT_TRUE(b.readLine(saidB));
        // Exactly one worker may report "opened".
        EXPECT_EQ(1, (saidA == "opened") + (saidB == "opened")) << saidA << " / " << saidB;
        const std::string& loser = saidA == "opened" ? saidB : saidA;
        EXPECT_TRUE(loser.starts_with("refused: Warning: Die Regatta \"Kill.r47\" ist bereits geöffnet:"))
            << loser;
        writeBytes(stop, "");
        // Only the winner ends with status 0. The stop file tells it to close the group.
        const int endA = a.wait(), endB = b.wait();
        EXPECT_EQ(1, (endA == 0) + (endB == 0)) << "the winner closes the group, the loser ends refused";
        // Worker a has ended by now, so its pid serves as the dead holder of the next odd round.
        deadPid = a.pid();
        EXPECT_FALSE(fs::exists(lock)) << "the winner's close removes its lock";
        EXPECT_EQ("", saveLeftovers(dir.path()));
        EXPECT_TRUE(LeftWork::find(FileCopier(), dir.file("Kill")).empty()) << "working tables left";
    }
}

// A command that only opens and closes the group, killed at any moment: what it leaves (a copy or a
// delete of the working tables cut short, a lock) is no unsaved work. The next verb goes on without
// a question, and recover has nothing to recover.
TEST_F(KillTest, AKillWhileTheGroupOpensOrClosesLeavesNoWorkToRecover) {
    // export-csv only opens and closes the group. Its undisturbed run time bounds the kill delays,
    // and the stored records of that run are the state that must not change.
    const std::string csv = dir.file("out.csv");
    const std::vector<std::string> exportCsv{kCli, "export-csv", group, csv};
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, test::runProgram(exportCsv, &output)) << output;
    const auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const auto stored = storedRecords(dir.file("Kill"));
    std::mt19937 random(20261215);
    int leftSomething = 0;
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            test::ChildProcess run(exportCsv);
            ASSERT_TRUE(run.started());
            std::uniform_int_distribution<long> delay(0, runTime.count());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            run.kill();
        }
        // Counts the kills that left working tables. Those must not be taken for unsaved work.
        if (!LeftWork::find(FileCopier(), dir.file("Kill")).empty()) ++leftSomething;
        ASSERT_EQ(0, test::runProgram(exportCsv, &output)) << output;
        // The next export must succeed without mentioning unsaved work, and recover must find
        // none.
        EXPECT_EQ(std::string::npos, output.find("unsaved work")) << output;
        ASSERT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
        EXPECT_NE(std::string::npos, output.find("no unsaved work left")) << output;
        EXPECT_EQ(stored, storedRecords(dir.file("Kill")));
    }
    std::cout << "kills that left working tables: " << leftSomething << " of 12\n";
}

// ------------------------------------------------------------ operations killed half-way

// One exchange line: the section and its fields by number (1-based), the others empty.
std::string exchangeLine(const std::string& section, int fieldCount, std::map<int, std::string> fields) {
    // The line starts with # and the section, each field 1 to fieldCount follows with a ; after
    // it, and CRLF ends the line. fields is taken by value so that operator[] can add the empty
    // ones. For example, section Er with 3 fields and only field 2 set to x gives #Er;;x;;\r\n.
    std::string text = "#" + section + ";";
    for (int i = 1; i <= fieldCount; ++i)
        text += fields[i] + ";";
    return text + "\r\n";
}

std::string boatKey(int boat) {
    // The sail number is 100 plus the boat, placed right-aligned in ten characters after "00".
    // Boat 1 gives "00", seven spaces, "101", then the fixed rest.
    const std::string s = std::to_string(100 + boat);
    return "00" + std::string(10 - s.size(), ' ') + s + "GER&&&0000";
}

// A championship of 24 boats with six races sailed in class 1: classes 1 to 4 are primary and 5, 6
// secondary, all marked for group scoring (`group`) or for the final.
std::string championship(bool group) {
    std::string text = exchangeLine("Reg_V4.7", 56,
                                    {{1, "Meisterschaft"},
                                     {12, "0"},
                                     {21, "0"},
                                     {22, "0"},
                                     {28, "0"},
                                     {29, "0"},
                                     {30, "0"},
                                     {31, "0"},
                                     {32, "0"},
                                     {33, "0"},
                                     {52, "0"}});
    // Classes 1 to 4 get P in field 12 and classes 5 and 6 get S. In group mode field 13 is J and
    // field 14 is N; otherwise the other way round.
    for (int n = 1; n <= 6; ++n)
        text += exchangeLine("Kla", 29,
                             {{1, std::to_string(n)},
                              {2, "Klasse " + std::to_string(n)},
                              {3, "K"},
                              {4, "Klassen-Wertung"},
                              {5, "R"},
                              {6, "Rangplatz"},
                              {7, "LPS"},
                              {8, "N"},
                              {9, "0"},
                              {10, "1"},
                              {11, "N"},
                              {12, n <= 4 ? "P" : "S"},
                              {13, group ? "J" : "N"},
                              {14, group ? "N" : "J"},
                              {15, "0"},
                              {16, "0"},
                              {17, std::string(24, '0')},
                              {18, "N"},
                              {19, std::string(15, '0')},
                              {20, "N"},
                              {21, std::string(120, '0')},
                              {22, "0"},
                              {23, "1"},
                              {24, "0"},
                              {25, "0"},
                              {26, "0"},
                              {29, "N"}});
    // Field 32 is empty in group mode and "1" otherwise. Field 39 holds the boat number.
    for (int b = 1; b <= 24; ++b) {
        std::map<int, std::string> fields{{1, boatKey(b)},
                                          {2, std::to_string(b)},
                                          {3, "GER"},
                                          {4, std::to_string(100 + b)},
                                          {6, "Name" + std::to_string(b)},
                                          {32, group ? "" : "1"},
                                          {39, std::to_string(b)},
                                          {43, "J"},
                                          {44, "J"},
                                          {45, "J"},
                                          {68, "N"}};
        for (int number : {28, 29, 30, 31, 41, 58, 69, 72, 74})
            fields[number] = "0";
        text += exchangeLine("Seg", 74, fields);
    }
    // Results are written only without group mode: 24 boats times 6 races gives 144 lines, with
    // boat b placed b in every race.
    for (int b = 1; !group && b <= 24; ++b)
        for (int w = 1; w <= 6; ++w)
            text += exchangeLine("Er", 21,
                                 {{1, boatKey(b)},
                                  {2, std::to_string(w)},
                                  {3, std::to_string(w)},
                                  {4, std::to_string(100 + b)},
                                  {5, "GER"},
                                  {6, std::to_string(b)},
                                  {18, "0"},
                                  {20, "0"}});
    return text;
}

struct KilledOperation {
    const char* what;
    // Builds the exchange file in the given folder, or names one that already exists, and returns
    // its path.
    std::function<std::string(const std::string& dir)> exchangeFile; // the group before the operation
    std::vector<std::string> before;                                 // verbs run first (after the group)
    std::vector<std::string> operation;                              // after the group's name
};

// An operation that changes several tables (planning the final, forming groups, importing
// registrations, a scoring run) killed at moments spread over its run, then recovered: the group
// holds it whole or not at all, and recover says when it dropped one it found unfinished.
TEST(KilledOperations, RecoverKeepsOnlyWholeOperations) {
    const std::string examples = KW_EXAMPLES;
    // Returns a builder that writes the championship, in the chosen mode, into the folder it is
    // given.
    auto writeChampionship = [](bool group) {
        return [group](const std::string& dir) {
            const std::string csv = dir + "/meisterschaft.csv";
            std::ofstream(csv, std::ios::binary) << championship(group);
            return csv;
        };
    };
    // The final needs the six races scored first, so that score is its verb run before.
    // import-registrations starts from the example regatta file itself.
    const KilledOperation operations[] = {
        {"final",
         writeChampionship(false),
         {"score", "--class", "1", "--races", "1,2,3,4,5,6"},
         {"final", "--race", "7", "--boats", "10", "--multiplier", "2.0", "--fleet-groups", "2"}},
        {"groups", writeChampionship(true), {}, {"groups", "--meander", "2"}},
        {"import-registrations",
         [&](const std::string&) { return examples + "/Beispielregatta_V4.7.csv"; },
         {},
         {"import-registrations", examples + "/registrations/Meldungen_Herbstpokal_2026.csv", "--map",
          examples + "/registrations/MeldeDatenRaceOffice.ini"}},
        {"score", writeChampionship(false), {}, {"score", "--class", "1", "--races", "1,2,3,4,5,6"}},
    };
    std::mt19937 random(20261216);
    for (const KilledOperation& op : operations) {
        SCOPED_TRACE(op.what);
        test::TempDir dir;
        const std::string group = dir.file("G.r47"), base = dir.file("G");
        std::string output;
        // Each operation gets a fresh temporary folder and a group imported from its exchange
        // file.
        ASSERT_EQ(0, test::runProgram({kCli, "import-csv", op.exchangeFile(dir.path()), group}, &output))
            << output;
        if (!op.before.empty()) {
            // The first element is the verb, and the group's name is inserted after it, as the
            // command line expects.
            std::vector<std::string> first{kCli, op.before.front(), group};
            first.insert(first.end(), op.before.begin() + 1, op.before.end());
            ASSERT_EQ(0, test::runProgram(first, &output)) << output;
        }
        // The five stored files after the verbs run before are the state that putBack restores
        // before every kill.
        const fs::path saved = fs::path(dir.path()) / "before";
        fs::create_directory(saved);
        for (const char* ext : {".r47", ".K47", ".S47", ".E47", ".W47"})
            fs::copy_file(base + ext, saved / (std::string("G") + ext));
        const auto putBack = [&] {
            for (const auto& e : fs::directory_iterator(saved))
                putBackFile(e.path(), fs::path(dir.path()) / e.path().filename());
        };
        std::vector<std::string> command{kCli, op.operation.front(), group};
        command.insert(command.end(), op.operation.begin() + 1, op.operation.end());
        const auto before = storedRecords(base);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(0, test::runProgram(command, &output)) << output;
        const auto runTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        const auto after = storedRecords(base);
        // An operation that changed nothing could not tell a whole result from a dropped one.
        ASSERT_NE(before, after) << "the operation must change the group";

        int asBefore = 0, asAfter = 0, dropped = 0;
        for (int kill = 0; kill < 8; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            putBack();
            {
                test::ChildProcess run(command);
                ASSERT_TRUE(run.started());
                std::uniform_int_distribution<long> delay(0, runTime.count());
                std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
                run.kill();
            }
            // After each kill, recover must succeed. "was dropped" in its output counts the kills
            // that left an unfinished operation.
            ASSERT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
            if (output.find("was dropped") != std::string::npos) ++dropped;
            const auto stored = storedRecords(base);
            EXPECT_TRUE(stored == before || stored == after) << "a part of the operation was kept\n"
                                                             << output;
            (stored == before ? asBefore : asAfter) += 1;
            // After recover, neither working tables nor the operation mark may be left.
            EXPECT_TRUE(LeftWork::find(FileCopier(), base).empty());
            EXPECT_FALSE(fs::exists(OperationMark::markName(base)));
        }
        std::cout << op.what << ": of 8 kills the group was left as before " << asBefore << ", as after "
                  << asAfter << "; an unfinished operation was dropped " << dropped << " times\n";
    }
}

// The command-line tool reaches a group by the name it is given, also where the name holds letters
// the Windows code page cannot write (there the tool takes its arguments from the wide command line).
TEST(CommandLineNames, AGroupInAFolderNamedOutsideTheCodePageIsReachedByItsName) {
    test::TempDir dir;
    // The folder and group names hold letters outside a Windows code page and are passed to the
    // program as UTF-8 text in its arguments.
    const std::string folder = dir.path() + "/\u0141\u00f3d\u017a M\u00fcggelsee";
    fs::create_directories(util::pathOf(folder));
    const std::string group = folder + "/Regatta \u0141\u00f3d\u017a.r47";
    std::string output;
    ASSERT_EQ(0, test::runProgram({kCli, "import-csv", std::string(KW_EXAMPLES) + "/Beispielregatta_V4.7.csv", group},
                                  &output))
        << output;
    EXPECT_TRUE(fs::exists(util::pathOf(group)));
    ASSERT_EQ(0, test::runProgram({kCli, "score", group, "--class", "1", "--races", "1,2,3"}, &output)) << output;
    // The scored list must contain a name from the example regatta, which shows that the score
    // read the group at its UTF-8 path.
    EXPECT_NE(output.find("Iwersen  E."), std::string::npos) << output;
}

} // namespace
} // namespace kw::store
