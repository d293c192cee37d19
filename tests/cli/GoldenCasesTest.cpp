// Golden scoring cases: one folder per case under tests/data/golden, run in-process through the
// command-line verbs exactly as a script would run kielwasser-cli.
//
//   regatta.csv   the exchange file the case starts from (Windows-1252, CR LF)
//   runs          one command a line; "#" starts a comment
//                   score <options>             kielwasser-cli score GROUP <options>
//                   export-csv <line starts>    kielwasser-cli export-csv GROUP FILE, and the lines of
//                                               FILE that begin with one of the given starts
//   expected      the transcript: per command "$ <command>", "exit <status>", the messages
//                 (each line "! <line>"), then the lines written (the result grid, or the exchange
//                 lines in UTF-8 without their CR)
//
// With KW_GOLDEN_UPDATE=1 in the environment the test writes the transcript into "expected"
// instead of comparing; read every changed line against the scoring rules before committing it.

#include "cli/CommandLine.h"
#include "support/ScriptedPlatform.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kw;

namespace {

namespace fs = std::filesystem;

fs::path goldenFolder() {
    return fs::path(test::dataFile("golden"));
}

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(goldenFolder()))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// One case: the group made from its exchange file, and the transcript of its commands.
class GoldenRun {
public:
    explicit GoldenRun(const fs::path& folder) : folder_(folder) {}

    std::vector<std::string> transcript() {
        const std::string imported = importExchangeFile();
        if (!imported.empty()) lines_.push_back(imported);
        for (const std::string& command : linesOf(fileText(folder_ / "runs"))) {
            if (command.empty() || command.starts_with('#')) continue;
            lines_.push_back("$ " + command);
            std::vector<std::string> words = wordsOf(command);
            if (words.front() == "export-csv")
                exportLines(words);
            else
                commandLines(words);
        }
        return lines_;
    }

private:
    // Imports the exchange file; an empty text when that worked, else what to note.
    std::string importExchangeFile() {
        std::ostringstream out, err;
        const int status =
            cli::runCommandLine({"import-csv", (folder_ / "regatta.csv").string(), group_}, out, err);
        if (status == 0) return {};
        std::string note = "import exit " + std::to_string(status);
        for (const std::string& line : linesOf(err.str()))
            note += "\n! " + line;
        return note;
    }

    void commandLines(std::vector<std::string> words) {
        words.insert(words.begin() + 1, group_);
        std::ostringstream out, err;
        const int status = cli::runCommandLine(words, out, err);
        lines_.push_back("exit " + std::to_string(status));
        for (const std::string& line : linesOf(err.str()))
            lines_.push_back("! " + line);
        for (const std::string& line : linesOf(out.str()))
            lines_.push_back(line);
    }

    void exportLines(const std::vector<std::string>& words) {
        const std::string csv = dir_.file("export.csv");
        std::ostringstream out, err;
        const int status = cli::runCommandLine({"export-csv", group_, csv}, out, err);
        lines_.push_back("exit " + std::to_string(status));
        for (const std::string& line : linesOf(err.str()))
            lines_.push_back("! " + line);
        for (const std::string& line : linesOf(util::windows1252ToUtf8(fileText(csv))))
            if (std::any_of(words.begin() + 1, words.end(),
                            [&](const std::string& start) { return line.starts_with(start); }))
                lines_.push_back(line);
        fs::remove(csv);
    }

    fs::path folder_;
    test::TempDir dir_;
    std::string group_ = dir_.file("Golden.r47");
    std::vector<std::string> lines_;
};

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, RunsGiveTheExpectedResults) {
    const fs::path folder = goldenFolder() / GetParam();
    const std::vector<std::string> actual = GoldenRun(folder).transcript();
    if (std::getenv("KW_GOLDEN_UPDATE")) {
        std::ofstream out(folder / "expected", std::ios::binary);
        for (const std::string& line : actual)
            out << line << "\n";
        GTEST_SKIP() << "expected written for " << GetParam();
    }
    const std::vector<std::string> expected = linesOf(fileText(folder / "expected"));
    ASSERT_FALSE(expected.empty()) << "no expected transcript in " << folder;
    const std::size_t common = std::min(actual.size(), expected.size());
    int differences = 0;
    for (std::size_t i = 0; i < common && differences < 10; ++i) {
        if (actual[i] == expected[i]) continue;
        ++differences;
        ADD_FAILURE() << GetParam() << "/expected line " << i + 1 << "\n  expected: " << expected[i]
                      << "\n  actual:   " << actual[i];
    }
    EXPECT_EQ(actual.size(), expected.size()) << "lines in the transcript of " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenCase, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
