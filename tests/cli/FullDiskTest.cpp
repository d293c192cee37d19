// Every verb on a full disk: a clean message and exit status 1, never an unhandled exception; the
// stored group stays as it was and import-csv leaves no half-written group behind. A full disk is a
// limit on the size of the files a child process may write (RLIMIT_FSIZE): each write past it fails as
// on a disk without room.

#include "SmallRegatta.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kw::cli::test;
namespace fs = std::filesystem;

namespace {

// Runs the command line in a child process whose files cannot grow beyond `limit` bytes. The status is
// the exit status, or 128 + the signal that ended the child.
CliRun runWithFileLimit(const std::vector<std::string>& args, rlim_t limit) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, {}, "no pipe"};
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        std::ostringstream out, err;
        int status = kw::cli::runCommandLine(args, out, err);
        std::string text = err.str();
        for (std::size_t done = 0; done < text.size();) {
            ssize_t n = write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(status);
    }
    close(pipeFds[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), {}, err};
}

// The files under a folder with a digest of their content.
std::map<std::string, std::size_t> filesIn(const std::string& folder) {
    std::map<std::string, std::size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = std::hash<std::string>()(s.str());
    }
    return files;
}

const std::vector<rlim_t> kLimits = {0,     1024,  4096,  8192,  12288,  16384,
                                     20480, 28672, 40960, 65536, 131072, rlim_t(1) << 30};

} // namespace

// Every verb that opens the group: a run either completes or ends with the program's message, and
// then the folder holds exactly what it held before (the stored group unchanged, no working table, no
// temporary file, no half-written output).
TEST(FullDisk, EveryVerbOnTheGroupEndsWithAMessageAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* verb;
        std::vector<std::string> options; // after the group
        const char* output;               // the file the verb writes beside the group; "" for none
        bool outputWhole;                 // a failure leaves no part of the output file
    };
    const std::string registrations =
        kw::test::dataFile("../../examples/registrations/Meldungen_Herbstpokal_2026.csv");
    const Case cases[] = {
        {"score", {"--class", "3", "--races", "1,2"}, "", true},
        {"import-registrations", {registrations}, "", true},
        // The exchange file is written as it goes; a failure says that it may be faulty.
        {"export-csv", {}, "aus.csv", false},
        {"text", {"--class", "3"}, "aus.txt", true},
        {"html", {"--class", "3"}, "aus.htm", true},
        {"entry-file", {"--class", "3"}, "aus.txt", true},
        {"certificate-file", {"--class", "3"}, "aus.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        SmallRegatta r;
        // The result files need a scored class.
        ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
        const auto before = filesIn(r.dir.path());
        ASSERT_GE(before.size(), 5u);
        std::vector<std::string> args{c.verb, r.group};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (*c.output) args.push_back(r.dir.file(c.output));
        int failed = 0;
        bool completed = false;
        for (rlim_t limit : kLimits) {
            SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
            CliRun run = runWithFileLimit(args, limit);
            ASSERT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.err;
            EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
            if (run.status == 0) {
                completed = true;
                break;
            }
            ++failed;
            EXPECT_TRUE(run.err.find("Error: ") != std::string::npos ||
                        run.err.find("Warning: ") != std::string::npos)
                << run.err;
            if (!c.outputWhole) fs::remove(r.dir.file(c.output));
            EXPECT_EQ(filesIn(r.dir.path()), before)
                << "the stored group unchanged, no working table, no temporary or half-written file";
        }
        EXPECT_GT(failed, 0) << "the smallest limit stops every verb";
        EXPECT_TRUE(completed) << "with room enough the verb completes";
    }
}

TEST(FullDisk, ImportCsvLeavesNoGroupBehind) {
    TempDir dir;
    const std::string example = kw::test::dataFile("../../examples/Beispielregatta_V4.7.csv");
    const std::string group = dir.file("Beispiel.r47");
    int failed = 0;
    for (rlim_t limit : kLimits) {
        SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
        CliRun run = runWithFileLimit({"import-csv", example, group}, limit);
        ASSERT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.err;
        EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
        if (run.status == 0) break;
        ++failed;
        EXPECT_TRUE(filesIn(dir.path()).empty())
            << "nothing of a group is left: " << filesIn(dir.path()).size();
    }
    EXPECT_GT(failed, 0);
    EXPECT_TRUE(fs::exists(group)) << "with room enough the group is written";
}
