/*
 * Tests how SettingsFolderChooser picks the settings folder from the folder file
 * IniDateiOrdner.ini, its backup IniDateiOrdnerBU.ini and IniDateiOrdner_2.ini, and how a fresh
 * installation gets its default folders and copies of the shipped files. choose() decides and
 * writes; lookUp() must reach the same folder without writing anything. An installation is
 * recognised by a usr/bin layout or by an uninstaller in the program folder, and its files are
 * copied into the user's config and data folders. A folder that is neither keeps everything in
 * itself. Further tests cover UserFolders::fromEnvironment and paths that follow the program to
 * another drive letter.
 */
#include "shell/SettingsFolderChooser.h"

#include "support/ScriptedPlatform.h"
#include "util/FilePaths.h"
#include "util/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

using kw::shell::ProgramFolders;
using kw::shell::SettingsFolderChooser;
using kw::shell::UserFolders;
using kw::util::IniFile;
namespace fs = std::filesystem;

namespace {

// A folder name as the system compares it: the program writes folders with the system's own
// separator (a backslash on Windows), the tests put them together with slashes.
std::string folder(const std::string& name) {
    // lexically_normal works on the name alone and never touches the disk. Redundant separators
    // and dot segments are removed, so two spellings of one folder compare equal.
    return kw::util::textOf(kw::util::pathOf(name).lexically_normal());
}

// A program folder "prog/" and a user configuration folder "config/" inside a temporary folder.
class SettingsFolderChooserTest : public ::testing::Test {
protected:
    // config and data are deliberately not created here, so the tests can see whether the chooser
    // creates them.
    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(other);
    }

    ProgramFolders choose() { return SettingsFolderChooser(program, "kielwasser", user).choose(); }

    // Load, change and save keep every other key in the file. The assert ends only this helper.
    static void write(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
        IniFile ini = IniFile::load(path);
        ini.writeString(section, key, value);
        ASSERT_TRUE(ini.save(path)) << path;
    }
    // The "<fehlt>" default tells a missing key apart from a key whose value is empty.
    static std::string read(const std::string& path, const std::string& section, const std::string& key) {
        return IniFile::load(path).readString(section, key, "<fehlt>");
    }
    // A folder file as an installer leaves it: the folder to use, and the first-start flag.
    void installFolderFile(const std::string& name, const std::string& folder,
                           const std::string& firstStart) {
        write(program + name, "Gemeinsamer", "Ordner", folder);
        write(program + name, "Gemeinsamer", "ErsterStart", firstStart);
    }

    kw::test::TempDir dir;
    std::string program = dir.path() + "/prog/";
    std::string other = dir.path() + "/andere/";
    std::string config = dir.path() + "/config/";
    std::string data = dir.path() + "/data/";
    UserFolders user{config, data};
};

// No folder files exist yet. The program folder is used, and all three folder files are written.
TEST_F(SettingsFolderChooserTest, VeryFirstStartTakesTheProgramFolderAndWritesTheFolderFiles) {
    const ProgramFolders f = choose();
    EXPECT_EQ(f.settingsFolder, program);
    EXPECT_EQ(f.settingsIniFile, program + "kielwasser.ini");
    EXPECT_EQ(f.exampleDataFolder, program + "Beisp-Daten" + kw::test::kFolderSeparator);
    for (const char* name : {"IniDateiOrdner.ini", "IniDateiOrdnerBU.ini"}) {
        EXPECT_EQ(read(program + name, "Gemeinsamer", "Ordner"), program) << name;
        EXPECT_EQ(read(program + name, "Gemeinsamer", "ErsterStart"), "0") << name;
    }
    // IniDateiOrdner_2.ini is written in the settings folder and records its drive in LetztesLW.
    // The drive-move tests below depend on that value.
    const std::string second = program + "IniDateiOrdner_2.ini";
    EXPECT_EQ(read(second, "Gemeinsamer", "Ordner"), program);
    EXPECT_EQ(read(second, "Gemeinsamer", "LetztesLW"), kw::test::driveLetterOf(program)) << "the drive of the folder";
    EXPECT_EQ(read(second, "KielwasserIni", "IniDatei"), program + "kielwasser.ini");
    EXPECT_FALSE(fs::exists(program + "kielwasser.ini")) << "no default folders without an installation mark";
    // Run from its build folder, the program keeps everything in its own folder.
    EXPECT_FALSE(f.installed);
    EXPECT_EQ(f.shippedFolder(), program);
    EXPECT_EQ(f.copiesFolder(), program);
    EXPECT_FALSE(fs::exists(config));
    EXPECT_FALSE(fs::exists(data));
}

// ErsterStart "1" wins over whatever Ordner names. Both the file and its backup are then reset to
// "0", so only this one start is treated as the first.
TEST_F(SettingsFolderChooserTest, FirstStartAfterInstallationTakesTheProgramFolderWhateverOrdnerSaid) {
    installFolderFile("IniDateiOrdner.ini", other, "1");
    EXPECT_EQ(choose().settingsFolder, program);
    EXPECT_EQ(read(program + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), program);
    EXPECT_EQ(read(program + "IniDateiOrdner.ini", "Gemeinsamer", "ErsterStart"), "0");
    EXPECT_EQ(read(program + "IniDateiOrdnerBU.ini", "Gemeinsamer", "ErsterStart"), "0");
}

TEST_F(SettingsFolderChooserTest, StoredFolderIsUsedAndBackedUp) {
    installFolderFile("IniDateiOrdner.ini", other, "0");
    const ProgramFolders f = choose();
    EXPECT_EQ(f.settingsFolder, other);
    EXPECT_EQ(f.settingsIniFile, other + "kielwasser.ini");
    EXPECT_EQ(read(program + "IniDateiOrdnerBU.ini", "Gemeinsamer", "Ordner"), other);
    EXPECT_EQ(read(other + "IniDateiOrdner_2.ini", "Gemeinsamer", "Ordner"), other);
}

// The first choose() writes the backup, including the KielwasserIni key. The second rebuilds the
// deleted file from that backup with every key it held.
TEST_F(SettingsFolderChooserTest, BackupRestoresADeletedFolderFile) {
    installFolderFile("IniDateiOrdner.ini", program, "0");
    write(program + "IniDateiOrdner.ini", "KielwasserIni", "IniDatei", program + "kielwasser.ini");
    choose();
    fs::remove(program + "IniDateiOrdner.ini");

    EXPECT_EQ(choose().settingsFolder, program);
    ASSERT_TRUE(fs::exists(program + "IniDateiOrdner.ini"));
    EXPECT_EQ(read(program + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), program);
    EXPECT_EQ(read(program + "IniDateiOrdner.ini", "KielwasserIni", "IniDatei"), program + "kielwasser.ini");
    EXPECT_EQ(choose().settingsFolder, program) << "and the next start reads the restored file";
}

// A backup alone is never followed away from the program folder. Both files are rewritten to point
// at the program folder.
TEST_F(SettingsFolderChooserTest, BackupPointingAwayFromTheProgramFolderFallsBackToIt) {
    installFolderFile("IniDateiOrdnerBU.ini", other, "0");
    EXPECT_EQ(choose().settingsFolder, program);
    EXPECT_EQ(read(program + "IniDateiOrdnerBU.ini", "Gemeinsamer", "Ordner"), program);
    EXPECT_EQ(read(program + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), program);
}

// The tools beside the program find the settings folder the program would choose, and write nothing.
TEST_F(SettingsFolderChooserTest, LookUpFindsTheFolderTheProgramChoosesWithoutWriting) {
    // Each case is the folder file's Ordner, the first-start flag shared by both files, the
    // backup's Ordner, and the expected result. Only a folder file naming the other folder with
    // ErsterStart "0" leads away from the program folder; a backup never does.
    const struct {
        const char* folderFile; // "Ordner" of IniDateiOrdner.ini: "" none, "other" or "program"
        const char* firstStart;
        const char* backup; // "Ordner" of IniDateiOrdnerBU.ini
        bool inOther;       // the settings folder is the other folder (else the program folder)
    } cases[] = {
        {"", "0", "", false},        {"other", "0", "", true},        {"other", "1", "", false},
        {"program", "0", "", false}, {"", "0", "program", false},     {"", "0", "other", false},
        {"", "1", "program", false}, {"other", "0", "program", true},
    };
    for (const auto& c : cases) {
        // Every case starts from empty folders, so files written by the previous case's choose()
        // do not carry over.
        fs::remove_all(program);
        fs::remove_all(other);
        fs::create_directories(program);
        fs::create_directories(other);
        const auto folder = [this](const std::string& which) { return which == "other" ? other : program; };
        if (*c.folderFile) installFolderFile("IniDateiOrdner.ini", folder(c.folderFile), c.firstStart);
        // The backup gets the same first-start flag as the folder file.
        if (*c.backup) installFolderFile("IniDateiOrdnerBU.ini", folder(c.backup), c.firstStart);
        const std::string label = std::string(c.folderFile) + "/" + c.firstStart + "/" + c.backup;
        // Only the entries directly inside the two folders are counted. A lookUp that created a
        // file would change the count; one that only rewrote an existing file would not.
        std::size_t filesBefore = 0;
        for (const std::string& f : {program, other})
            filesBefore += std::size_t(std::distance(fs::directory_iterator(f), fs::directory_iterator()));
        const ProgramFolders found = SettingsFolderChooser(program, "kielwasser", user).lookUp();
        std::size_t filesAfter = 0;
        for (const std::string& f : {program, other})
            filesAfter += std::size_t(std::distance(fs::directory_iterator(f), fs::directory_iterator()));
        EXPECT_EQ(filesAfter, filesBefore) << label;
        EXPECT_EQ(found.settingsFolder, c.inOther ? other : program) << label;
        EXPECT_EQ(found.settingsIniFile, found.settingsFolder + "kielwasser.ini") << label;
        // choose() runs after the count check, so its writes do not affect it, and it must agree
        // with the lookUp.
        EXPECT_EQ(choose().settingsFolder, found.settingsFolder) << label;
    }
}

// The value "*" in LetztesLW, together with Ordner naming the program folder, marks a fresh
// installation. The defaults fill only keys that are missing, which is why CSVImportDatei keeps
// its own value.
TEST_F(SettingsFolderChooserTest, FreshInstallationWritesTheDefaultFoldersOnce) {
    const std::string second = program + "IniDateiOrdner_2.ini";
    write(second, "Gemeinsamer", "Ordner", program);
    write(second, "Gemeinsamer", "LetztesLW", "*");
    write(program + "kielwasser.ini", "Verzeichnis", "CSVImportDatei", "/eigener/");

    ProgramFolders f = choose();
    const std::string ini = f.settingsIniFile;
    const std::string examples = program + "Beisp-Daten" + kw::test::kFolderSeparator;
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"Verzeichnis", "DatenLesen", examples},
        {"Verzeichnis", "DatenSpeichern", examples},
        {"Verzeichnis", "TextDatei", examples},
        {"Verzeichnis", "HtmlDatei", examples},
        {"Verzeichnis", "BackupInput", examples},
        {"Verzeichnis", "BackupOutput", examples},
        {"Verzeichnis", "MeldeCSVDatei", examples + "Meldedaten-Import" + kw::test::kFolderSeparator},
        {"Verzeichnis", "StammLesen", examples + "SegStamm" + kw::test::kFolderSeparator},
        {"Verzeichnis", "StammSpeichern", examples + "SegStamm" + kw::test::kFolderSeparator},
        {"Verzeichnis", "StammLoeschen", examples + "SegStamm" + kw::test::kFolderSeparator},
        {"Verzeichnis", "StammExport", examples + "SegStamm" + kw::test::kFolderSeparator},
        {"Verzeichnis", "ClubLesen", program + "Clubs-4_2014.db"},
        {"Verzeichnis", "BootLesen", program + "Boote-4_2014.db"},
        {"Verzeichnis", "CSVImportDatei", "/eigener/"},
        {"Drucken", "GrafikDir", program},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(ini, c.section, c.key), c.expected) << c.key;
    // After the defaults are written, "*" is replaced by the real drive. That is why the second
    // choose() no longer treats the start as fresh.
    EXPECT_EQ(read(second, "Gemeinsamer", "LetztesLW"), kw::test::driveLetterOf(program));

    write(ini, "Verzeichnis", "DatenLesen", "/zuletzt/");
    choose();
    EXPECT_EQ(read(ini, "Verzeichnis", "DatenLesen"), "/zuletzt/") << "the defaults are written only once";
}

// The example club and boat files are copied into the program folder only where no file of that
// name exists yet.
TEST_F(SettingsFolderChooserTest, FreshInstallationTakesTheExampleClubAndBoatTypeFiles) {
    const std::string second = program + "IniDateiOrdner_2.ini";
    write(second, "Gemeinsamer", "Ordner", program);
    write(second, "Gemeinsamer", "LetztesLW", "*");
    std::filesystem::create_directories(program + "Beisp-Daten");
    std::ofstream(program + "Beisp-Daten/Clubs-4_2014.db") << "example clubs";
    std::ofstream(program + "Beisp-Daten/Boote-4_2014.db") << "example boats";
    std::ofstream(program + "Boote-4_2014.db") << "own boats";
    choose();
    auto contents = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contents(program + "Clubs-4_2014.db"), "example clubs");
    EXPECT_EQ(contents(program + "Boote-4_2014.db"), "own boats") << "a file of the installation stays";
}

// A program folder that does not exist cannot be written. Folder files and settings then go to the
// user's config folder, and copies to the data folder, as for an installation.
TEST_F(SettingsFolderChooserTest, ProgramFolderThatIsNotWritableLeavesTheSettingsInTheUserFolder) {
    const std::string missing = dir.path() + "/nicht-da/";
    const ProgramFolders f = SettingsFolderChooser(missing, "kielwasser", user).choose();
    EXPECT_EQ(f.programFolder, missing);
    EXPECT_EQ(f.folderFileFolder, config);
    EXPECT_EQ(f.settingsFolder, config);
    EXPECT_EQ(f.settingsIniFile, config + "kielwasser.ini");
    EXPECT_TRUE(f.installed);
    EXPECT_EQ(folder(f.exampleDataFolder), folder(data + "Beisp-Daten/")) << "the user's copy of the example data";
    EXPECT_EQ(f.copiesFolder(), data);
    EXPECT_EQ(read(config + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), config);
    EXPECT_TRUE(fs::exists(config + "IniDateiOrdner_2.ini"));
}

// Everything below a folder, with the contents of each file, to see that nothing was written there.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().string()] = e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "/";
    }
    return out;
}

// Reads the file as raw bytes. A missing file gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An installation: the programs in "usr/bin/", the files they bring along in
// "usr/share/kielwasser/". The test may well be able to write "usr/bin/" (it runs as any user): the
// layout alone makes it an installation, which is never written.
class InstalledProgramTest : public SettingsFolderChooserTest {
protected:
    // Each shipped file contains its own relative name, so every copy can be traced back to its
    // source.
    void SetUp() override {
        SettingsFolderChooserTest::SetUp();
        fs::create_directories(bin);
        fs::create_directories(shipped + "Beisp-Daten/Meldedaten-Import");
        for (const char* name : {"Beisp-Daten/Beispielregatta.r47", "Beisp-Daten/Beispielregatta.K47",
                                 "Beisp-Daten/Clubs-4_2014.db", "Beisp-Daten/Boote-4_2014.db",
                                 "Beisp-Daten/Meldedaten-Import/Meldungen.csv", "MeldeDatenRaceOffice.ini",
                                 "MeldeDatenRaceOfficeBU.ini", "KW47bHilfe.html"})
            std::ofstream(shipped + name) << "mitgeliefert: " << name;
        std::ofstream(bin + "kielwasser") << "program";
    }
    ProgramFolders start(const UserFolders& u) { return SettingsFolderChooser(bin, "kielwasser", u).choose(); }

    std::string bin = dir.path() + "/usr/bin/";
    std::string shipped = dir.path() + "/usr/share/kielwasser/";
};

// The snapshot is taken before the first start, so any write below usr shows up in the comparison
// at the end.
TEST_F(InstalledProgramTest, EachUserGetsOwnSettingsAndOwnCopiesAndTheInstallationStaysUntouched) {
    const auto installation = snapshot(dir.path() + "/usr");
    const ProgramFolders f = start(user);
    EXPECT_TRUE(f.installed);
    EXPECT_EQ(f.programFolder, bin);
    EXPECT_EQ(folder(f.shippedFolder()), folder(shipped));
    EXPECT_EQ(f.folderFileFolder, config);
    EXPECT_EQ(f.settingsFolder, config);
    EXPECT_EQ(f.settingsIniFile, config + "kielwasser.ini");
    EXPECT_EQ(folder(f.exampleDataFolder), folder(data + "Beisp-Daten/"));
    EXPECT_EQ(f.copiesFolder(), data);
    EXPECT_EQ(snapshot(dir.path() + "/usr"), installation) << "nothing written below the installation";

    // The first start of the user is a fresh installation: the example data, the club and boat-type
    // files and the column maps are copied, and the file dialogs start in the user's example data.
    struct Copy {
        std::string target;
        const char* source;
    };
    // Example data goes below the user's Beisp-Daten folder, the club and boat-type files go to
    // the data folder itself, and the column maps go to the config folder.
    const Copy copies[] = {
        {data + "Beisp-Daten/Beispielregatta.r47", "Beisp-Daten/Beispielregatta.r47"},
        {data + "Beisp-Daten/Beispielregatta.K47", "Beisp-Daten/Beispielregatta.K47"},
        {data + "Beisp-Daten/Meldedaten-Import/Meldungen.csv", "Beisp-Daten/Meldedaten-Import/Meldungen.csv"},
        {data + "Clubs-4_2014.db", "Beisp-Daten/Clubs-4_2014.db"},
        {data + "Boote-4_2014.db", "Beisp-Daten/Boote-4_2014.db"},
        {config + "MeldeDatenRaceOffice.ini", "MeldeDatenRaceOffice.ini"},
        {config + "MeldeDatenRaceOfficeBU.ini", "MeldeDatenRaceOfficeBU.ini"},
    };
    for (const Copy& c : copies)
        EXPECT_EQ(contents(c.target), std::string("mitgeliefert: ") + c.source) << c.target;
    const std::string ini = f.settingsIniFile;
    EXPECT_EQ(folder(read(ini, "Verzeichnis", "DatenLesen")), folder(data + "Beisp-Daten/"));
    EXPECT_EQ(folder(read(ini, "Verzeichnis", "MeldeCSVDatei")), folder(data + "Beisp-Daten/Meldedaten-Import/"));
    EXPECT_EQ(read(ini, "Verzeichnis", "ClubLesen"), data + "Clubs-4_2014.db");
    EXPECT_EQ(read(ini, "Verzeichnis", "BootLesen"), data + "Boote-4_2014.db");
    EXPECT_EQ(read(ini, "Drucken", "GrafikDir"), data);

    // A second user has settings and copies of its own.
    const std::string config2 = dir.path() + "/home2/config/";
    const std::string data2 = dir.path() + "/home2/data/";
    // The first user's setting is changed before the second user starts, to show that the second
    // user's fresh defaults leave it alone.
    write(ini, "Verzeichnis", "DatenLesen", "/regatten/von-eins/");
    const ProgramFolders f2 = start({config2, data2});
    EXPECT_EQ(f2.settingsIniFile, config2 + "kielwasser.ini");
    EXPECT_EQ(folder(read(f2.settingsIniFile, "Verzeichnis", "DatenLesen")), folder(data2 + "Beisp-Daten/"));
    EXPECT_TRUE(fs::exists(data2 + "Beisp-Daten/Beispielregatta.r47"));
    EXPECT_EQ(read(ini, "Verzeichnis", "DatenLesen"), "/regatten/von-eins/");

    // Later starts take the user's settings as they are and copy nothing again: an example the user
    // deleted stays deleted, a club file the user changed stays changed.
    fs::remove(data + "Beisp-Daten/Beispielregatta.K47");
    std::ofstream(data + "Clubs-4_2014.db") << "eigene Clubs";
    EXPECT_EQ(start(user).settingsIniFile, ini);
    EXPECT_EQ(read(ini, "Verzeichnis", "DatenLesen"), "/regatten/von-eins/");
    EXPECT_FALSE(fs::exists(data + "Beisp-Daten/Beispielregatta.K47"));
    EXPECT_EQ(contents(data + "Clubs-4_2014.db"), "eigene Clubs");

    // The command-line tool beside the program finds the same settings file and writes nothing.
    const auto userFiles = snapshot(dir.path());
    EXPECT_EQ(SettingsFolderChooser(bin, "kielwasser", user).lookUp().settingsIniFile, ini);
    EXPECT_EQ(SettingsFolderChooser(bin, "kielwasser", {config2, data2}).lookUp().settingsIniFile,
              config2 + "kielwasser.ini");
    EXPECT_EQ(snapshot(dir.path()), userFiles);
    EXPECT_EQ(snapshot(dir.path() + "/usr"), installation);
}

// Before the desktop program ever ran for the user, the command-line tool finds the settings file it
// will use.
TEST_F(InstalledProgramTest, TheCommandLineToolBeforeTheFirstStartFindsTheUsersSettingsFile) {
    // lookUp already names the settings file before it exists, and the first start then creates
    // exactly that file.
    const ProgramFolders found = SettingsFolderChooser(bin, "kielwasser", user).lookUp();
    EXPECT_EQ(found.settingsIniFile, config + "kielwasser.ini");
    EXPECT_FALSE(fs::exists(config + "kielwasser.ini"));
    EXPECT_EQ(start(user).settingsIniFile, found.settingsIniFile);
}

#ifdef _WIN32
// The user's folders on Windows come from LOCALAPPDATA (settings) and APPDATA (copies), read as
// Windows holds them: a user name outside the Windows code page reaches the folder names unchanged.
TEST(UserFolders, FollowLocalAppDataAndAppDataAlsoWithLettersOutsideTheCodePage) {
    // Copies the UTF-8 code units of a u8 literal into a std::string, the form the folder names
    // are compared in.
    const auto utf8 = [](std::u8string_view text) { return std::string(text.begin(), text.end()); };
    const wchar_t* names[] = {L"LOCALAPPDATA", L"APPDATA"};
    // The variables are saved so the test can restore them. One that was not set is restored as an
    // empty value, which removes it on Windows.
    std::optional<std::wstring> before[2];
    for (int i = 0; i < 2; ++i)
        if (const wchar_t* v = ::_wgetenv(names[i])) before[i] = v;
    ::_wputenv_s(L"LOCALAPPDATA", L"C:\\Users\\\u0141ukasz J\u00fcrgen\\AppData\\Local");
    ::_wputenv_s(L"APPDATA", L"C:\\Users\\\u0141ukasz J\u00fcrgen\\AppData\\Roaming");
    const UserFolders u = UserFolders::fromEnvironment();
    EXPECT_EQ(u.config, utf8(u8"C:\\Users\\\u0141ukasz J\u00fcrgen\\AppData\\Local\\Kielwasser\\"));
    EXPECT_EQ(u.data, utf8(u8"C:\\Users\\\u0141ukasz J\u00fcrgen\\AppData\\Roaming\\Kielwasser\\"));
    for (int i = 0; i < 2; ++i)
        ::_wputenv_s(names[i], before[i] ? before[i]->c_str() : L"");
}
#else
// Cases: without XDG variables the folders fall back to HOME's .config and .local/share. Absolute
// XDG folders are used. A relative or empty XDG value is ignored. Without HOME both folders are
// empty.
TEST(UserFolders, FollowTheXdgFoldersAndFallBackToTheHomeFolder) {
    struct Case {
        const char* home;
        const char* configHome;
        const char* dataHome;
        const char* config;
        const char* data;
    };
    const Case cases[] = {
        {"/home/anna", nullptr, nullptr, "/home/anna/.config/Kielwasser/", "/home/anna/.local/share/Kielwasser/"},
        {"/home/anna", "/xdg/conf", "/xdg/data", "/xdg/conf/Kielwasser/", "/xdg/data/Kielwasser/"},
        {"/home/anna", "relativ", "", "/home/anna/.config/Kielwasser/", "/home/anna/.local/share/Kielwasser/"},
        {nullptr, nullptr, nullptr, "", ""},
    };
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    // The three variables are saved first, and later restored or unset, so other tests see the
    // environment unchanged.
    std::optional<std::string> before[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) before[i] = v;
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        const char* values[] = {c.home, c.configHome, c.dataHome};
        for (int i = 0; i < 3; ++i)
            set(names[i], values[i]);
        const UserFolders u = UserFolders::fromEnvironment();
        EXPECT_EQ(u.config, c.config) << (c.home ? c.home : "-") << " " << (c.configHome ? c.configHome : "-");
        EXPECT_EQ(u.data, c.data) << (c.home ? c.home : "-") << " " << (c.dataHome ? c.dataHome : "-");
    }
    for (int i = 0; i < 3; ++i)
        set(names[i], before[i] ? before[i]->c_str() : nullptr);
}
#endif

// Drive letters: on a system without them "F:" is an ordinary folder name, so the program folder
// "F:/kw/" is made below the working folder.
class DriveLetterTest : public SettingsFolderChooserTest {
protected:
    void SetUp() override {
        // The working folder is saved before the skip, because TearDown still runs after a skip in
        // SetUp and must find it.
        previous = fs::current_path();
#ifdef _WIN32
        GTEST_SKIP() << "F: is a real drive on Windows; elsewhere a folder of that name stands for one";
#endif
        // From here on "F:/kw" is a relative name, so it is created below the temporary folder.
        fs::current_path(dir.path());
        fs::create_directories("F:/kw");
    }
    void TearDown() override { fs::current_path(previous); }
    fs::path previous;
};

// IniDateiOrdner_2.ini says the last drive was E, but the program now runs from F. Paths on E:, in
// any letter case, move to F:. CSVImportDatei and CSVExportDatei keep their drive, and empty or
// drive-less values stay as they are. LetztesLW becomes "F", and Ordner is rewritten to the
// program's own folder.
TEST_F(DriveLetterTest, ProgramMovedToAnotherDriveTakesItsFoldersAlong) {
    write("F:/kw/IniDateiOrdner.ini", "Gemeinsamer", "Ordner", "E:/kw/");
    write("F:/kw/IniDateiOrdner.ini", "Gemeinsamer", "ErsterStart", "0");
    write("F:/kw/IniDateiOrdner_2.ini", "Gemeinsamer", "Ordner", "E:/kw/");
    write("F:/kw/IniDateiOrdner_2.ini", "Gemeinsamer", "LetztesLW", "E");
    const std::string ini = "F:/kw/kielwasser.ini";
    write(ini, "Verzeichnis", "DatenLesen", "E:/Regatten/");
    write(ini, "Verzeichnis", "ClubLesen", "E:/kw/Clubs-4_2014.db");
    write(ini, "Verzeichnis", "CSVImportDatei", "E:/csv/");
    write(ini, "Verzeichnis", "CSVExportDatei", "E:/csv/");
    write(ini, "Verzeichnis", "TextDatei", "");
    write(ini, "Verzeichnis", "HtmlDatei", "/srv/html/");
    write(ini, "Drucken", "GrafikDir", "e:/bilder/");

    const ProgramFolders f = SettingsFolderChooser("F:/kw/", "kielwasser", user).choose();
    EXPECT_EQ(f.settingsFolder, "F:/kw/");
    EXPECT_EQ(read("F:/kw/IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), "F:/kw/");
    EXPECT_EQ(read("F:/kw/IniDateiOrdner_2.ini", "Gemeinsamer", "LetztesLW"), "F");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Verzeichnis", "DatenLesen", "F:/Regatten/"},
        {"Verzeichnis", "ClubLesen", "F:/kw/Clubs-4_2014.db"},
        {"Verzeichnis", "CSVImportDatei", "E:/csv/"},
        {"Verzeichnis", "CSVExportDatei", "E:/csv/"},
        {"Verzeichnis", "TextDatei", ""},
        {"Verzeichnis", "HtmlDatei", "/srv/html/"},
        {"Drucken", "GrafikDir", "F:/bilder/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(ini, c.section, c.key), c.expected) << c.key;
}

// LetztesLW "f" matches the program's drive F without regard to case, so nothing moves.
TEST_F(DriveLetterTest, SameDriveInOtherCaseMovesNothing) {
    write("F:/kw/IniDateiOrdner_2.ini", "Gemeinsamer", "Ordner", "F:/kw/");
    write("F:/kw/IniDateiOrdner_2.ini", "Gemeinsamer", "LetztesLW", "f");
    write("F:/kw/kielwasser.ini", "Verzeichnis", "DatenLesen", "E:/Regatten/");
    SettingsFolderChooser("F:/kw/", "kielwasser", user).choose();
    EXPECT_EQ(read("F:/kw/kielwasser.ini", "Verzeichnis", "DatenLesen"), "E:/Regatten/");
}

} // namespace

// The Windows setup program puts the programs and everything they bring along into one program
// folder, with its uninstaller. Under Wine, or run by an administrator, that folder is writable:
// the uninstaller alone makes it an installation, which is never written.
TEST_F(SettingsFolderChooserTest, AProgramFolderWithTheUninstallerIsAnInstallationEvenWhenWritable) {
    // This local program folder hides the fixture's program member, so the fixture's prog/ folder
    // plays no part in this test.
    const std::string program = dir.path() + "/Programme/Kielwasser/";
    fs::create_directories(program + "Beisp-Daten");
    for (const char* name : {"kielwasser.exe", "Deinstallieren.exe", "Beisp-Daten/Beispielregatta.r47",
                             "Beisp-Daten/Clubs-4_2014.db", "MeldeDatenRaceOffice.ini"})
        std::ofstream(program + name) << "mitgeliefert: " << name;
    const auto installation = snapshot(program);

    const ProgramFolders f = SettingsFolderChooser(program, "kielwasser.exe", user).choose();
    EXPECT_TRUE(f.installed);
    EXPECT_EQ(f.shippedFolder(), program);
    EXPECT_EQ(f.settingsIniFile, config + "kielwasser.ini");
    EXPECT_EQ(folder(f.exampleDataFolder), folder(data + "Beisp-Daten/"));
    EXPECT_EQ(contents(data + "Beisp-Daten/Beispielregatta.r47"), "mitgeliefert: Beisp-Daten/Beispielregatta.r47");
    EXPECT_EQ(contents(data + "Clubs-4_2014.db"), "mitgeliefert: Beisp-Daten/Clubs-4_2014.db");
    EXPECT_EQ(contents(config + "MeldeDatenRaceOffice.ini"), "mitgeliefert: MeldeDatenRaceOffice.ini");
    EXPECT_EQ(snapshot(program), installation) << "nothing written into the program folder";

    // Without the uninstaller the same writable folder is a program run where it was built or
    // unpacked: it keeps everything in its own folder.
    fs::remove(program + "Deinstallieren.exe");
    const ProgramFolders unpacked = SettingsFolderChooser(program, "kielwasser.exe", user).choose();
    EXPECT_FALSE(unpacked.installed);
    EXPECT_EQ(unpacked.settingsIniFile, program + "kielwasser.ini");
}
