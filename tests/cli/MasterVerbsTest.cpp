#include "cli/CommandLine.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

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

} // namespace
