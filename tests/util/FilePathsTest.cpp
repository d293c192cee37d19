/*
 * Tests the path helpers that split a path into folder and file name, check for a regular file,
 * copy files, compare paths and repeat a text. Paths are UTF-8 std::string values: pathOf turns
 * one into a std::filesystem::path and textOf turns it back. The tests check that names with
 * umlauts survive that round trip through directory listing, openFile and copyFile. Tests that
 * touch the disk work inside a kw::test::TempDir.
 */
#include "util/FilePaths.h"
#include "util/Repeated.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kw::util;

TEST(FilePaths, SplitAPathIntoFolderAndFileName) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* folderWithSeparator;
    };
    // A bare name gives an empty folder, and a root path keeps the root as its folder.
    // folderWithSeparatorOf adds a separator only when the folder is not empty and does not
    // already end in one.
    const Case cases[] = {
        {"/regatten/Kiel.r47", "Kiel.r47", "/regatten", "/regatten/"},
        {"/regatten/2026/Kiel.R47", "Kiel.R47", "/regatten/2026", "/regatten/2026/"},
        {"Kiel.r47", "Kiel.r47", "", ""}, // a bare name has no folder, not even a separator
        {"/Kiel.r47", "Kiel.r47", "/", "/"},
        {"", "", "", ""},
#ifdef _WIN32
        // Drive letters and backslashes; the folder keeps the separator the path has.
        {"C:\\Regatten\\Kiel.r47", "Kiel.r47", "C:\\Regatten", "C:\\Regatten\\"},
        {"C:/Regatten/Kiel.r47", "Kiel.r47", "C:/Regatten", "C:/Regatten/"},
        {"C:\\Regatten/Kiel.r47", "Kiel.r47", "C:\\Regatten", "C:\\Regatten/"},
        {"D:\\Kiel.r47", "Kiel.r47", "D:\\", "D:\\"},
        {"\\\\server\\regatten\\Kiel.r47", "Kiel.r47", "\\\\server\\regatten", "\\\\server\\regatten\\"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(folderWithSeparatorOf(c.path), c.folderWithSeparator) << c.path;
    }
}

TEST(FilePaths, FileExistsOnlyForAFile) {
    kw::test::TempDir dir;
    // dir.file only builds the path; the file does not exist until the stream writes it.
    const std::string file = dir.file("Logo.bmp");
    EXPECT_FALSE(fileExists(file));
    // The temporary ofstream writes and closes at the end of the statement, before fileExists
    // looks.
    std::ofstream(file) << "BM";
    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(fileExists(dir.path())); // a folder is no file
    EXPECT_FALSE(fileExists(""));
}

namespace {

std::string contentsOf(const std::string& path) {
    // Binary mode returns the bytes exactly as written, with no line-end translation.
    std::ifstream in(pathOf(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The program's paths are UTF-8: a name with umlauts is the same name for every file function.
TEST(FilePaths, NamesWithUmlautsReachTheFileSystemAsTheyAreWritten) {
    namespace fs = std::filesystem;
    kw::test::TempDir dir;
    const std::string folder = dir.file("Übungen Wörthsee");
    ASSERT_TRUE(fs::create_directory(pathOf(folder)));
    const std::string name = "Ergebnisse Müritz-Cup ÄÖÜ äöü ß €.txt";
    // Joining through filesystem::path and back with textOf must keep the UTF-8 name; the listing
    // below must then show one entry with that same text.
    const std::string path = textOf(pathOf(folder) / pathOf(name));
    std::FILE* out = openFile(path, "wb");
    ASSERT_NE(nullptr, out);
    std::fputs("Bö", out);
    std::fclose(out);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pathOf(folder)))
        names.push_back(textOf(entry.path().filename()));
    EXPECT_EQ(std::vector<std::string>{name}, names);
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(name, fileNameOf(path));
    EXPECT_EQ(folder, folderOf(path));
    EXPECT_EQ("Bö", contentsOf(path));
    // A missing file opened for reading gives nullptr rather than throwing.
    EXPECT_EQ(nullptr, openFile(textOf(pathOf(folder) / "fehlt.txt"), "rb"));
}

TEST(FilePaths, CopyFileReplacesOnlyWhenAskedAndTheCopyIsNew) {
    namespace fs = std::filesystem;
    kw::test::TempDir dir;
    const std::string from = dir.file("Quelle ä.ini"), to = dir.file("Ziel ö.ini");
    std::ofstream(pathOf(from), std::ios::binary) << "neu";
    std::ofstream(pathOf(to), std::ios::binary) << "alt";
    // The source is dated a day back, so the later check can tell a copy with a fresh write time
    // from one that kept the source's time.
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(pathOf(from), dayAgo);

    std::error_code ec;
    // Without replace, an existing target keeps its content and ec is set to file_exists.
    EXPECT_FALSE(copyFile(from, to, false, ec));
    EXPECT_EQ(std::make_error_code(std::errc::file_exists), ec);
    EXPECT_EQ("alt", contentsOf(to));

    EXPECT_TRUE(copyFile(from, to, true, ec)) << ec.message();
    EXPECT_EQ("neu", contentsOf(to));
    EXPECT_GT(fs::last_write_time(pathOf(to)), dayAgo + std::chrono::hours(1)) << "a copy is new";
    EXPECT_EQ("neu", contentsOf(from));

    const std::string fresh = dir.file("Neu ü.ini");
    EXPECT_TRUE(copyFile(from, fresh, false, ec)) << ec.message();
    EXPECT_EQ("neu", contentsOf(fresh));
    // A missing source fails even with replace, and the earlier copy is left untouched.
    EXPECT_FALSE(copyFile(dir.file("fehlt.ini"), fresh, true, ec));
    EXPECT_EQ("neu", contentsOf(fresh));
}

TEST(FilePaths, SamePathKnowsAFolderOrFileUnderEveryWrittenForm) {
    namespace fs = std::filesystem;
    kw::test::TempDir dir;
    const std::string a = dir.path() + "/Übung", b = dir.path() + "/Andere";
    ASSERT_TRUE(fs::create_directory(pathOf(a)));
    ASSERT_TRUE(fs::create_directory(pathOf(b)));
    std::ofstream(pathOf(a + "/x.ini")) << "x";
    std::ofstream(pathOf(a + "/y.ini")) << "y";
    // Each form differs from a only in text: a trailing slash, a '.' step, or a '..' step that
    // leaves the folder and enters it again.
    std::vector<std::string> same{a + "/", dir.path() + "/./Übung", dir.path() + "/Andere/../Übung/"};
#ifdef _WIN32
    std::string upper = a;
    // On Windows, letter case does not matter, so an all-upper form must match too; only ASCII
    // letters are changed, leaving Ü as it is.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    same.push_back(upper);
    same.push_back(dir.path() + "\\Übung\\");
#endif
    for (const std::string& other : same)
        EXPECT_TRUE(samePath(a, other)) << other;
    EXPECT_FALSE(samePath(a, b));
    // A parent folder is not the same path as its child.
    EXPECT_FALSE(samePath(a, dir.path()));
    EXPECT_TRUE(samePath(a + "/x.ini", a + "/./x.ini"));
    EXPECT_FALSE(samePath(a + "/x.ini", a + "/y.ini"));
    // An empty path matches nothing.
    EXPECT_FALSE(samePath(a, ""));
}

TEST(Repeated, WritesAPieceSeveralTimes) {
    // Pieces are joined with nothing between them; a zero or negative count, or an empty piece,
    // gives an empty text.
    EXPECT_EQ(repeated("00:00:00", 3), "00:00:0000:00:0000:00:00");
    EXPECT_EQ(repeated("0", 5), "00000");
    EXPECT_EQ(repeated("0", 0), "");
    EXPECT_EQ(repeated("0", -2), "");
    EXPECT_EQ(repeated("", 4), "");
}
