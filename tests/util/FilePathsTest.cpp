#include "util/FilePaths.h"
#include "util/Repeated.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace kw::util;

TEST(FilePaths, SplitAPathIntoFolderAndFileName) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* folderWithSeparator;
    };
    const Case cases[] = {
        {"/regatten/Kiel.r47", "Kiel.r47", "/regatten", "/regatten/"},
        {"/regatten/2026/Kiel.R47", "Kiel.R47", "/regatten/2026", "/regatten/2026/"},
        {"Kiel.r47", "Kiel.r47", "", ""}, // a bare name has no folder, not even a separator
        {"/Kiel.r47", "Kiel.r47", "/", "/"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(folderWithSeparatorOf(c.path), c.folderWithSeparator) << c.path;
    }
}

TEST(FilePaths, FileExistsOnlyForAFile) {
    kw::test::TempDir dir;
    const std::string file = dir.file("Logo.bmp");
    EXPECT_FALSE(fileExists(file));
    std::ofstream(file) << "BM";
    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(fileExists(dir.path())); // a folder is no file
    EXPECT_FALSE(fileExists(""));
}

TEST(Repeated, WritesAPieceSeveralTimes) {
    EXPECT_EQ(repeated("00:00:00", 3), "00:00:0000:00:0000:00:00");
    EXPECT_EQ(repeated("0", 5), "00000");
    EXPECT_EQ(repeated("0", 0), "");
    EXPECT_EQ(repeated("0", -2), "");
    EXPECT_EQ(repeated("", 4), "");
}
