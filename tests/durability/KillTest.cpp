// A program killed with SIGKILL loses nothing typed, and a save killed half-way leaves the group
// wholly old or wholly new. The program under test runs as a child process (regatta_worker, and
// kielwasser-cli for the command line); this process then opens the group as the operator would.

#include "ChildProcess.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/GroupCommit.h"
#include "store/GroupLock.h"
#include "store/Keys.h"
#include "store/LeftWork.h"
#include "store/RegattaFileGroup.h"
#include "store/TableFile.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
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

const std::string kWorker = KW_REGATTA_WORKER;
const std::string kCli = KW_CLI_PROGRAM;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program's side of an open in this process: the group, its tables and a scripted operator.
struct Desk {
    test::ScriptedPlatform ui;
    DataModule dm{WriteSafety::Fast};
    ClassParams params;
    util::ErrorContext errors;
    FileCopier copier;
    RegattaFileGroup files{dm, params, ui.platform, errors, copier};

    bool open(const std::string& group) {
        ui.files.queue(group);
        return files.openRegatta();
    }
    // Places of race 1 by entry key.
    std::map<std::string, std::string> racePlaces() {
        std::map<std::string, std::string> out;
        View& e = dm.view(ViewId::Ergeb);
        for (e.first(); !e.eof(); e.next())
            if (e.asInt("Wf") == 1) out[e.asText("SSNr")] = e.asText("GesegRang");
        return out;
    }
};

const char* const kRecoveryQuestion = "Die Regatta \"Kill.r47\" wurde am *";
const char* const kLockedMessage = "Die Regatta \"Kill.r47\" ist bereits geöffnet:*";

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, test::runProgram({kWorker, "create", group, "30"}));
        storedResults = readBytes(dir.file("Kill.E47"));
    }

    // Starts a worker recording `count` boats; kills it after it reported `killAfter` of them.
    void recordAndKill(int count, int killAfter) {
        test::ChildProcess worker({kWorker, "record", group, std::to_string(count)});
        ASSERT_TRUE(worker.started());
        std::string line, wanted = killAfter == count ? "done" : "recorded " + std::to_string(killAfter);
        while (worker.readLine(line) && line != wanted) {
        }
        ASSERT_EQ(wanted, line);
        worker.kill();
    }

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
        SCOPED_TRACE(c.what);
        SetUp();
        recordAndKill(c.count, c.killAfter);
        Desk desk;
        desk.ui.messages.expect(MsgKind::Confirmation, kRecoveryQuestion, Answer::Yes);
        ASSERT_TRUE(desk.open(group));
        EXPECT_TRUE(desk.files.isChanged()) << "recovered work is not saved yet";
        auto places = desk.racePlaces();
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
    worker.kill();

    // Killed: the other verbs refuse the unsaved work until recover has dealt with it.
    EXPECT_EQ(1, test::runProgram({kCli, "export-csv", group, csv}, &output));
    EXPECT_NE(std::string::npos, output.find("has unsaved work left")) << output;
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("recovered and saved")) << output;
    EXPECT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("no unsaved work left")) << output;
    EXPECT_EQ(0, test::runProgram({kCli, "export-csv", group, csv}, &output)) << output;

    Desk desk;
    ASSERT_TRUE(desk.open(group));
    expectFirstBoatsPlaced(desk.racePlaces(), 4);
}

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
    std::vector<std::vector<std::pair<std::int64_t, Record>>> out;
    for (TableId t : {TableId::Regatta, TableId::Klassen, TableId::Segler, TableId::Ergeb, TableId::Wf}) {
        TableFile file(layoutOf(t));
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
    recordAndKill(30, 30);
    std::string output;
    ASSERT_EQ(0, test::runProgram({kCli, "recover", group}, &output)) << output;
    const std::string base = dir.file("Kill");
    const fs::path unscored = fs::path(dir.path()) / "unscored";
    fs::create_directory(unscored);
    for (const char* name : {"Kill.r47", "Kill.K47", "Kill.S47", "Kill.E47", "Kill.W47"})
        fs::copy_file(dir.file(name), unscored / name);
    auto putBackUnscored = [&] {
        for (const auto& e : fs::directory_iterator(unscored))
            fs::copy_file(e.path(), fs::path(dir.path()) / e.path().filename(),
                          fs::copy_options::overwrite_existing);
    };
    const auto before = storedRecords(base);
    const std::vector<std::string> score{kCli, "score", group, "--class", "1", "--races", "1"};
    std::string scoredOutput;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, test::runProgram(score, &scoredOutput)) << scoredOutput;
    const auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const auto after = storedRecords(base);
    ASSERT_NE(before, after) << "the score must change the stored results";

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
        GroupCommit::finishInterrupted(base); // as the next open does first
        const auto stored = storedRecords(base);
        EXPECT_TRUE(stored == before || stored == after) << "stored tables of neither state";
        (stored == before ? keptOld : foundScored) += 1;
        ASSERT_EQ(0, test::runProgram({kCli, "recover", group, "--discard"}, &output)) << output;
        std::string again;
        ASSERT_EQ(0, test::runProgram(score, &again)) << again;
        EXPECT_EQ(scoredOutput, again);
        EXPECT_EQ(after, storedRecords(base));
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.is_directory() && e.path() != unscored) fs::remove_all(e.path());
    }
    std::cout << "killed scores that left the group unscored: " << keptOld << ", scored: " << foundScored
              << " of 20\n";
    EXPECT_GT(keptOld, 0) << "the kills must fall inside the run";
}

// The generation each stored table of the group holds (the worker writes it into every record).
std::vector<std::string> storedGenerations(const std::string& base) {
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
        EXPECT_EQ(1u, seen.size()) << path << " holds records of several saves";
        out.push_back(seen.empty() ? "" : *seen.begin());
    }
    return out;
}

// The temporary files and the commit record of a save that did not finish; empty when none is left.
std::string saveLeftovers(const std::string& folder) {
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
    GroupCommit::finishInterrupted(base);
    LeftWork::find(FileCopier(), base).remove();

    std::mt19937 random(20261213);
    int insideSave = 0, tornBeforeOpen = 0, leftovers = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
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
            if (std::adjacent_find(raw.begin(), raw.end(), std::not_equal_to<>()) != raw.end())
                ++tornBeforeOpen;
        }
        Desk desk;
        desk.ui.messages.allowAll(Answer::No); // the stamped, unsaved tables of the worker go aside
        ASSERT_TRUE(desk.open(group));
        ASSERT_TRUE(desk.files.closeRegatta());
        EXPECT_EQ("", saveLeftovers(dir.path()));
        auto after = storedGenerations(base);
        EXPECT_EQ(std::vector<std::string>(after.size(), after.front()), after) << "a group of mixed saves";
        const int now = std::stoi(after.front());
        EXPECT_TRUE(now == lastSaving || now == lastSaving - 1)
            << "died saving " << lastSaving << ", holds " << now;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.is_directory()) fs::remove_all(e.path());
    }
    std::cout << "kills inside the save: " << insideSave
              << " of 50; with temporary files or a commit record left: " << leftovers
              << "; stored files of different saves before the next open: " << tornBeforeOpen << "\n";
    EXPECT_GE(insideSave, 25) << "the kills must fall inside the save";
    EXPECT_GT(leftovers, 0);
}

} // namespace
} // namespace kw::store
