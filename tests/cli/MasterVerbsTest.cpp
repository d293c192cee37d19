#include "cli/CommandLine.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kw;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = cli::runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MasterVerbs, ExampleFilesAreBuiltThroughTheRecordRulesAndExported) {
    test::TempDir dir;
    const std::string clubs = dir.file("Clubs.db");
    const std::string boats = dir.file("Boote.db");
    CliRun made = run({"import-master", "clubs", test::dataFile("../../examples/Clubs.tsv"), clubs});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "28 records stored\n"); // 22 clubs of the regatta, 6 of the registration example
    made = run({"import-master", "boats", test::dataFile("../../examples/Bootstypen.tsv"), boats});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "60 records stored\n");
    // Not replaced without --force.
    EXPECT_EQ(run({"import-master", "clubs", test::dataFile("../../examples/Clubs.tsv"), clubs}).status, 1);

    ASSERT_EQ(run({"export-master", boats, dir.file("Boote.txt")}).status, 0);
    const std::string text = readFile(dir.file("Boote.txt"));
    EXPECT_TRUE(text.starts_with("Aktiv\tBootstyp\tYardstick\tA/B\tDefinition\tKategorie\tBemerkung\r\n"))
        << text;
    EXPECT_NE(text.find("x\tOptimist\t173\t"), std::string::npos);

    // A boat type line the rules refuse (yardstick out of range) is counted, the rest stored.
    std::ofstream(dir.file("bad.tsv")) << "# type\tyardstick\nLaser\t112\nRiese\t1200\nPirat\t113\n";
    made = run({"import-master", "boats", dir.file("bad.tsv"), dir.file("B2.db")});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.out, "2 records stored, 1 refused (first line 3: Riese\t1200)\n");
    // A file of no master kind is not exported.
    EXPECT_EQ(run({"export-master", dir.file("bad.tsv"), dir.file("x.txt")}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.txt")));
}

// The files of a folder, without the folder itself.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder or a file that is no text is refused, and a master file of that name stays as it was, also
// with --force; no temporary file is left.
TEST(MasterVerbs, AFolderOrAFileThatIsNoTextIsRefused) {
    test::TempDir dir;
    const std::string clubs = dir.file("Clubs.db");
    ASSERT_EQ(run({"import-master", "clubs", test::dataFile("../../examples/Clubs.tsv"), clubs}).status, 0);
    const std::string before = readFile(clubs);
    std::filesystem::create_directory(dir.file("Ordner"));
    std::ofstream(dir.file("programm"), std::ios::binary)
        << std::string("\x7F"
                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                       20)
        << "SVX\tB123\n";
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {dir.file("Ordner"), "ist keine Datei, sondern ein Ordner!"},
        {dir.file("programm"), "ist keine Textdatei mit Club-Daten!"},
    };
    for (const auto& c : cases) {
        for (const bool force : {false, true}) {
            std::vector<std::string> args = {"import-master", "clubs", c.source, clubs};
            if (force) args.push_back("--force");
            const CliRun refused = run(args);
            EXPECT_EQ(refused.status, 1) << c.source;
            EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(readFile(clubs), before);
            EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Clubs.db", "Ordner", "programm"}));
        }
    }
}

// A value longer than its field refuses its line, where it was once cut to another name; the count
// of refused lines names the first few.
TEST(MasterVerbs, AValueTooLongForItsFieldRefusesItsLine) {
    test::TempDir dir;
    std::ofstream(dir.file("clubs.tsv")) << "SVX\tB123\tSegelverein X\n"
                                         << "ABCDEFGHIJKLMNOP\tB124\tZu lang\n"
                                         << "SVY\tB125\tSegelverein Y\n";
    CliRun made = run({"import-master", "clubs", dir.file("clubs.tsv"), dir.file("C.db")});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "2 records stored, 1 refused (first line 2: ABCDEFGHIJKLMNOP\tB124\tZu lang)\n");

    std::ofstream boats(dir.file("boote.tsv"));
    boats << "Laser\t112\n";
    for (int line = 2; line <= 8; ++line)
        boats << "Boot " << line << "\t" << 100 + line << "\t" << std::string(line % 2 ? 2 : 3, 'A') << "\n";
    boats.close();
    made = run({"import-master", "boats", dir.file("boote.tsv"), dir.file("B.db")});
    EXPECT_EQ(made.status, 0) << made.err;
    // A/B is two characters wide: the even lines are refused.
    EXPECT_EQ(made.out, "4 records stored, 4 refused (lines 2, 4, 6, 8; first line 2: Boot 2\t102\tAAA)\n");
    ASSERT_EQ(run({"export-master", dir.file("B.db"), dir.file("B.txt")}).status, 0);
    const std::string text = readFile(dir.file("B.txt"));
    EXPECT_EQ(text.find("Boot 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Boot 3"), std::string::npos) << text;
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"B.db", "B.txt", "C.db", "boote.tsv", "clubs.tsv"}));
}

} // namespace
