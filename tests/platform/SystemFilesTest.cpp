// The platform's calls into the system, for real: processes of this machine, the lock file made in
// one step, and the wait for the disk, with file names as an operator types them (umlauts, blanks).

#include "platform/DiskSync.h"
#include "platform/ExclusiveFile.h"
#include "platform/Processes.h"
#include "support/ScriptedPlatform.h"
#include "util/FilePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace kw::platform {
namespace {

namespace fs = std::filesystem;

// Lists the file names in a folder, converted back to text so that umlauts compare as typed.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(util::pathOf(folder)))
        names.push_back(util::textOf(entry.path().filename()));
    return names;
}

std::string contentsOf(const std::string& path) {
    // Read in binary, so the file's bytes come back without any line-ending translation.
    std::ifstream in(util::pathOf(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SystemProcesses, ARunningProcessIsKnownByItsIdAndStartAndAnEndedOneIsNot) {
    const Processes& processes = systemProcesses();
    EXPECT_FALSE(processes.machineName().empty());
    const int self = processes.currentId();
    const std::string mark = processes.startMark(self);
    EXPECT_FALSE(mark.empty()) << "the start of a process is known, so a reused id is told apart";
    EXPECT_TRUE(processes.isRunning(self, mark));
    // An empty start mark matches any start of the same id.
    EXPECT_TRUE(processes.isRunning(self, ""));
    EXPECT_FALSE(processes.isRunning(self, mark + "7")) << "the same id with another start is an earlier program";
    // Id 0 is never reported as a running program.
    EXPECT_FALSE(processes.isRunning(0, ""));

    // A second process is started so that ending it can be observed. After end(), neither its mark
    // nor an empty mark still matches.
    test::RunningProcess other;
    ASSERT_GT(other.pid(), 0);
    const std::string otherMark = processes.startMark(other.pid());
    EXPECT_FALSE(otherMark.empty());
    EXPECT_TRUE(processes.isRunning(other.pid(), otherMark));
    other.end();
    EXPECT_FALSE(processes.isRunning(other.pid(), otherMark));
    EXPECT_FALSE(processes.isRunning(other.pid(), ""));
}

TEST(ExclusiveFile, OnlyTheFirstCreateWinsAndTheNameIsWrittenAsGiven) {
    test::TempDir dir;
    const std::string folder = dir.file("Übungsregatta Wörthsee");
    ASSERT_TRUE(fs::create_directory(util::pathOf(folder)));
    const std::string name = "Kieler Woche – Straße.lock";
    const std::string path = util::textOf(util::pathOf(folder) / util::pathOf(name));

    // The first create writes the content. A second create on the same path reports Exists and
    // leaves that content unchanged.
    EXPECT_EQ(CreateResult::Created, createExclusive(path, "Kielwasser-Sperre\npid=1\n"));
    EXPECT_EQ(CreateResult::Exists, createExclusive(path, "anderer\n"));
    EXPECT_EQ("Kielwasser-Sperre\npid=1\n", contentsOf(path));
    // The folder holds only the lock file under its exact name, with no temporary file left over.
    EXPECT_EQ(std::vector<std::string>{name}, namesIn(folder)) << "no temporary file stays, no other name";
    // A path inside a folder that does not exist gives Failed rather than Exists.
    EXPECT_EQ(CreateResult::Failed, createExclusive(util::textOf(util::pathOf(folder) / "fehlt" / "x.lock"), "x"));
}

TEST(DiskSync, WaitsForFilesAndFoldersWithAnyNameAndSaysWhenAFileIsMissing) {
    test::TempDir dir;
    const std::string folder = dir.file("Ergebnisse Müritz");
    ASSERT_TRUE(fs::create_directory(util::pathOf(folder)));
    const std::string path = util::textOf(util::pathOf(folder) / util::pathOf("Förde-Pokal.r47"));
    std::FILE* out = util::openFile(path, "wb");
    ASSERT_NE(nullptr, out);
    ASSERT_EQ(3u, std::fwrite("neu", 1, 3, out));
    // The stream is synced while it is still open. The file and its folder are then synced by name
    // after fclose.
    EXPECT_TRUE(syncStream(out));
    std::fclose(out);
    EXPECT_TRUE(syncFile(path));
    EXPECT_TRUE(syncFolder(folder));
    EXPECT_EQ("neu", contentsOf(path));
    // Syncing a file that does not exist returns false.
    EXPECT_FALSE(syncFile(util::textOf(util::pathOf(folder) / "fehlt.r47")));
}

} // namespace
} // namespace kw::platform
