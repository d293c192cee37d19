// Every verb on a full disk: a clean message and exit status 1, never an unhandled exception; the
// stored group stays as it was and import-csv leaves no half-written group behind. A full disk is a
// limit on the size of the files a child process may write (RLIMIT_FSIZE): each write past it fails as
// on a disk without room.

// The full disk is made with POSIX processes and limits: not built for Windows.
#ifndef _WIN32

#include "SmallRegatta.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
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
// the exit status, or 128 + the signal that ended the child. With `program` the child runs that
// program (kielwasser-cli as installed, with its PDF writer) instead of the verbs in this process.
// Reads a pipe to its end.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

CliRun runWithFileLimit(const std::vector<std::string>& args, rlim_t limit, const char* program = nullptr) {
    int pipeFds[2], outFds[2];
    if (pipe(pipeFds) != 0) return {-1, {}, "no pipe"};
    if (pipe(outFds) != 0) return {-1, {}, "no pipe"};
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        close(outFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        if (program) {
            close(outFds[1]);
            dup2(pipeFds[1], STDERR_FILENO);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            std::vector<char*> argv{const_cast<char*>(program)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program, argv.data());
            _exit(127);
        }
        std::ostringstream out, err;
        int status = kw::cli::runCommandLine(args, out, err);
        writeAll(pipeFds[1], err.str());
        close(pipeFds[1]);
        writeAll(outFds[1], out.str());
        _exit(status);
    }
    close(pipeFds[1]);
    close(outFds[1]);
    // The child writes its standard error first, then its output: each pipe is read in that order.
    const std::string err = readAll(pipeFds[0]);
    const std::string out = readAll(outFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out, err};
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

// Runs a verb on the group in `folder` under growing file-size limits until it completes: each run
// before either completes or ends with the program's message, and then the folder holds exactly what it
// held before (the stored group unchanged, no working table, no temporary file, no half-written output).
// `output` is the file the verb writes beside the group ("" for none); unless `outputWhole`, a failure
// may leave a part of it, which is removed before the folder is compared.
void expectEachRunCompletesOrLeavesTheFolder(const std::vector<std::string>& args, const std::string& folder,
                                             const std::string& output, bool outputWhole,
                                             const char* program = nullptr) {
    const auto before = filesIn(folder);
    ASSERT_GE(before.size(), 5u);
    int failed = 0;
    bool completed = false;
    for (rlim_t limit : kLimits) {
        SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
        CliRun run = runWithFileLimit(args, limit, program);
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
        EXPECT_EQ(run.err.find("kann nicht gelesen werden"), std::string::npos)
            << "a full disk is not a file that cannot be read: " << run.err;
        if (!outputWhole) fs::remove(output);
        EXPECT_EQ(filesIn(folder), before)
            << "the stored group unchanged, no working table, no temporary or half-written file";
    }
    EXPECT_GT(failed, 0) << "the smallest limit stops every verb";
    EXPECT_TRUE(completed) << "with room enough the verb completes";
}

// A regatta made by import-csv from the given class, entry and result lines.
struct Regatta {
    TempDir dir;
    std::string group = dir.file("R.r47");

    explicit Regatta(const std::string& lines) {
        const std::string csv = dir.file("r.csv");
        std::ofstream(csv, std::ios::binary) << regattaLine("Regatta") << lines;
        CliRun imported = run({"import-csv", csv, group});
        EXPECT_EQ(imported.status, 0) << imported.err;
        fs::remove(csv);
    }

    void ok(std::vector<std::string> args) {
        args.insert(args.begin() + 1, group);
        CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << args[0] << "\n" << r.err;
    }
};

// A boat of the given primary class (0 for none) with its qualification rank and yardstick.
std::string boatLine(int boat, int primary, int quali, const std::string& yardstick = "") {
    const std::string sailNo = std::to_string(100 + boat);
    std::map<int, std::string> fields = {{1, key(sailNo)},
                                         {2, sailNo},
                                         {3, "GER"},
                                         {4, sailNo},
                                         {6, "Name" + sailNo},
                                         {25, yardstick},
                                         {39, std::to_string(quali)},
                                         {43, "J"},
                                         {44, "J"},
                                         {45, "J"},
                                         {68, "N"}};
    if (primary) fields[32] = std::to_string(primary);
    for (int number : {28, 29, 30, 31, 41, 58, 69, 72, 74})
        fields[number] = "0";
    return line("Seg", 74, fields);
}

// Eight boats for group scoring: group classes 1 and 2, overall group class 3 (secondary).
std::string groupRegatta() {
    std::string text = classLine(1, "Gruppe 1", "P", true) + classLine(2, "Gruppe 2", "P", true) +
                       classLine(3, "Gesamt", "S", true);
    for (int b = 1; b <= 8; ++b)
        text += boatLine(b, 0, b);
    return text;
}

// Eight boats qualifying in class 1 over three races; classes 2 to 6 take the final, the fleet
// groups, the fleet overall and the overall result.
std::string finalRegatta() {
    std::string text = classLine(1, "Quali", "P", false, true) + classLine(2, "Finale", "P", false, true) +
                       classLine(3, "Flotte 1", "P", false, true) +
                       classLine(4, "Flotte 2", "P", false, true) + classLine(5, "Flotte", "S", false, true) +
                       classLine(6, "Gesamt", "S", false, true);
    for (int b = 1; b <= 8; ++b)
        text += boatLine(b, 1, 0);
    for (int b = 1; b <= 8; ++b)
        for (int race = 1; race <= 3; ++race)
            text += resultLine(std::to_string(100 + b), race, std::to_string(b), "");
    return text;
}

// Class 3 sails the kangaroo start; three boats with their yardsticks.
std::string kangarooRegatta() {
    std::string kangarooClass = classLine(3, "Yardstick", "P");
    const std::string plain = ";Klassen-Wertung;";
    kangarooClass.replace(kangarooClass.find(plain), plain.size(), ";K\xe4nguruh-Start;"); // Windows-1252
    return kangarooClass + boatLine(1, 3, 0, "100") + boatLine(2, 3, 0, "110") + boatLine(3, 3, 0, "120");
}

} // namespace

// Every verb that opens the group ends each run under a file-size limit with the program's message
// and the folder as before, or completes.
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
        std::vector<std::string> args{c.verb, r.group};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (*c.output) args.push_back(r.dir.file(c.output));
        expectEachRunCompletesOrLeavesTheFolder(args, r.dir.path(), *c.output ? r.dir.file(c.output) : "",
                                                c.outputWhole);
    }
}

// The group and final verbs save the group: each run under a file-size limit leaves it as it was or
// completes.
TEST(FullDisk, GroupAndFinalVerbsLeaveTheGroupAsItWasOrComplete) {
    struct Case {
        const char* what;
        std::string (*lines)();
        std::vector<std::vector<std::string>> before; // verbs run with room enough, the group after the verb
        std::vector<std::string> verb;                // the group is put after the verb
    };
    const Case cases[] = {
        {"groups in Meander order", groupRegatta, {}, {"groups", "--meander", "2"}},
        {"groups reset", groupRegatta, {{"groups", "--meander", "2"}}, {"groups", "--reset"}},
        {"final planned",
         finalRegatta,
         {{"score", "--class", "1", "--races", "1,2,3"}},
         {"final", "--race", "4", "--boats", "4", "--multiplier", "2.0", "--fleet-groups", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Regatta r(c.lines());
        for (const auto& step : c.before)
            r.ok(step);
        std::vector<std::string> args = c.verb;
        args.insert(args.begin() + 1, r.group);
        expectEachRunCompletesOrLeavesTheFolder(args, r.dir.path(), "", true);
    }
}

#if defined(KW_CLI_PROGRAM) && defined(KW_CLI_WRITES_PDF)
// The printed lists come from the program itself with its PDF writer: a PDF is written whole or not
// at all, and the group is not touched.
TEST(FullDisk, PrintedListsAreWrittenWholeOrNotAtAll) {
    {
        SCOPED_TRACE("pdf");
        SmallRegatta r;
        ASSERT_EQ(run({"score", r.group, "--class", "3", "--races", "1,2"}).status, 0);
        const std::string out = r.dir.file("aus.pdf");
        expectEachRunCompletesOrLeavesTheFolder({"pdf", r.group, "--list", "245", "--class", "3", out},
                                                r.dir.path(), out, true, KW_CLI_PROGRAM);
    }
    {
        SCOPED_TRACE("kangaroo");
        Regatta r(kangarooRegatta());
        const std::string out = r.dir.file("start.pdf");
        expectEachRunCompletesOrLeavesTheFolder({"kangaroo", r.group, "--duration", "01:30", out},
                                                r.dir.path(), out, true, KW_CLI_PROGRAM);
    }
}
#endif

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

namespace {

// The words of a failed run of an import on a full disk: no report of success, the reason, and no
// name of a temporary file or folder of the verb.
void expectAnHonestFailure(const CliRun& run) {
    EXPECT_EQ(run.out, "") << "no count of what was not saved";
    EXPECT_EQ(run.err.find("Information: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Datenträger"), std::string::npos) << "the reason: " << run.err;
    for (const char* temporary : {"kielwasser-cli-", ".kwimport", ".kwtmp"})
        EXPECT_EQ(run.err.find(temporary), std::string::npos) << run.err;
}

} // namespace

// The imports report success only once their work is saved: under every file-size limit a run either
// completes with its report or fails with the reason, without a word of success, and the folder is as
// before.
TEST(FullDisk, ImportsReportSuccessOnlyAfterTheSave) {
    {
        SCOPED_TRACE("import-registrations");
        SmallRegatta r;
        const std::string registrations =
            kw::test::dataFile("../../examples/registrations/Meldungen_Herbstpokal_2026.csv");
        const auto before = filesIn(r.dir.path());
        bool completed = false;
        for (rlim_t limit = 8192; limit <= 65536 && !completed; limit += 2048) {
            SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
            CliRun run = runWithFileLimit({"import-registrations", r.group, registrations}, limit);
            ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
            if (run.status == 0) {
                completed = true;
                EXPECT_TRUE(run.out.starts_with("60 lines imported: 60 entries added, 0 updated, "))
                    << run.out;
                EXPECT_NE(run.err.find("Information: Es wurden die Meldedaten von  60  Booten"),
                          std::string::npos);
                break;
            }
            expectAnHonestFailure(run);
            EXPECT_EQ(filesIn(r.dir.path()), before);
        }
        EXPECT_TRUE(completed);
    }
    {
        SCOPED_TRACE("import-csv");
        TempDir dir;
        const std::string example = kw::test::dataFile("../../examples/Beispielregatta_V4.7.csv");
        bool completed = false;
        for (rlim_t limit : kLimits) {
            SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
            CliRun run = runWithFileLimit({"import-csv", example, dir.file("B.r47")}, limit);
            ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
            if (run.status == 0) {
                completed = true;
                EXPECT_NE(run.err.find("Information: Die Regattadaten wurden erfolgreich"),
                          std::string::npos);
                break;
            }
            expectAnHonestFailure(run);
            EXPECT_TRUE(filesIn(dir.path()).empty());
        }
        EXPECT_TRUE(completed);
    }
    {
        SCOPED_TRACE("import-master");
        TempDir dir;
        const std::string boats = kw::test::dataFile("../../examples/Bootstypen.tsv");
        const std::string target = dir.file("Boote.db");
        bool completed = false;
        int failed = 0;
        for (rlim_t limit : kLimits) {
            SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
            CliRun run = runWithFileLimit({"import-master", "boats", boats, target}, limit);
            ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
            if (run.status == 0) {
                completed = true;
                EXPECT_EQ(run.out, "60 records stored\n");
                break;
            }
            ++failed;
            expectAnHonestFailure(run);
            EXPECT_NE(run.err.find("\"" + target + "\""), std::string::npos) << "names the file: " << run.err;
            EXPECT_TRUE(filesIn(dir.path()).empty()) << "no temporary file is left";
        }
        EXPECT_GT(failed, 0);
        EXPECT_TRUE(completed);
    }
}

#endif
