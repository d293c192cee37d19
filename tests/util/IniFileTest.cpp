/*
 * Tests IniFile, which parses INI text into sections and keys, answers typed reads with defaults,
 * edits values in place and saves. Lookups ignore case, and the first of two duplicate keys wins.
 * Rewriting keeps comments, blank lines, unknown keys and the order of sections. New keys go after
 * the last key of their section, and new sections go at the end. Valid UTF-8 is read as it is and
 * anything else as Windows-1252; saving writes UTF-8 with the line ends of the loaded text.
 */
#include "util/IniFile.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using kw::util::IniFile;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator in binary mode keeps every byte, CR included, so line ends can be
    // compared exactly.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(IniFile, ReadsValuesWithWindowsRules) {
    // Spaces around key and value are dropped, a line without '=' is ignored, and only the first
    // '=' splits the line, so 'a=b' stays the value.
    const IniFile ini = IniFile::parse("; Einstellungen\r\n"
                                       "[Gemeinsamer]\r\n"
                                       "  Ordner =  C:\\KW\\Daten\\  \r\n"
                                       "ErsterStart=1\r\n"
                                       "ordner=zweiter Eintrag zaehlt nicht\r\n"
                                       "kein Schluessel\r\n"
                                       "[Drucken]\r\n"
                                       "Formel=a=b\r\n");
    EXPECT_EQ(ini.readString("gemeinsamer", "ORDNER"), "C:\\KW\\Daten\\");
    EXPECT_TRUE(ini.readBool("Gemeinsamer", "ErsterStart", false));
    EXPECT_EQ(ini.readString("Drucken", "Formel"), "a=b");
    // keys keeps the spelling and order of the file and lists a duplicate key once.
    EXPECT_EQ(ini.keys("Gemeinsamer"), (std::vector<std::string>{"Ordner", "ErsterStart"}));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Gemeinsamer", "Drucken"}));
}

TEST(IniFile, MissingOrUnreadableValuesGiveTheDefault) {
    // A value that does not read as an integer gives the default, and so does one too large for
    // int.
    const IniFile ini =
        IniFile::parse("[Drucken]\nSiegerehrung=zwei\nTeamStreicher=\nLeer=\n"
                       "Gross=99999999999\n[Daten]\nUTF8CSV=vielleicht\nNull=0\nFalsch=FALSE\n");
    struct IntCase {
        const char* section;
        const char* key;
        int def;
        int expected;
    };
    const IntCase ints[] = {
        {"Drucken", "Siegerehrung", 1, 1}, {"Drucken", "TeamStreicher", -1, -1}, {"Drucken", "Gross", 7, 7},
        {"Drucken", "Fehlt", 3, 3},        {"Fehlt", "Siegerehrung", 4, 4},
    };
    for (const auto& c : ints)
        EXPECT_EQ(ini.readInteger(c.section, c.key, c.def), c.expected) << c.key;
    EXPECT_EQ(ini.readString("Drucken", "Fehlt", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini.readString("Drucken", "Leer", "vorgabe"), "")
        << "a present empty key is empty, not the default";
    // A value that is not a recognised bool keeps the default in both directions; 0 and FALSE read
    // as false.
    EXPECT_TRUE(ini.readBool("Daten", "UTF8CSV", true));
    EXPECT_FALSE(ini.readBool("Daten", "UTF8CSV", false));
    EXPECT_FALSE(ini.readBool("Daten", "Null", true));
    EXPECT_FALSE(ini.readBool("Daten", "Falsch", true));
    // A file that cannot be opened loads as empty, so every read falls back to its default.
    EXPECT_EQ(IniFile::load("/no/such/folder/x.ini").readInteger("A", "B", 5), 5);
}

TEST(IniFile, RewritingKeepsUnknownKeysCommentsAndOrder) {
    kw::test::TempDir dir;
    const std::string path = dir.file("kielwasser.ini");
    writeBytes(path, "[Fenster]\r\n"
                     "FormA=1,2,3,4,0\r\n"
                     "Unbekannt=bleibt\r\n"
                     "\r\n"
                     "; Ordner\r\n"
                     "[Verzeichnis]\r\n"
                     "DatenLesen=/alt/\r\n"
                     "Fremd=auch\r\n");
    IniFile ini = IniFile::load(path);
    // An existing key is changed in place. DlgGrup goes after the last key of Fenster, ahead of
    // the blank line and the comment. Drucken is not present yet, so it is appended at the end.
    ini.writeString("Verzeichnis", "DatenLesen", "/neu/");
    ini.writeString("Fenster", "DlgGrup", "5,6");
    ini.writeInteger("Drucken", "Siegerehrung", 2);
    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(readBytes(path), "[Fenster]\r\n"
                               "FormA=1,2,3,4,0\r\n"
                               "Unbekannt=bleibt\r\n"
                               "DlgGrup=5,6\r\n"
                               "\r\n"
                               "; Ordner\r\n"
                               "[Verzeichnis]\r\n"
                               "DatenLesen=/neu/\r\n"
                               "Fremd=auch\r\n"
                               "[Drucken]\r\n"
                               "Siegerehrung=2\r\n");
    // No file named path + '.tmp~' may be left beside the target after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
}

TEST(IniFile, NewFileUsesPlainLineEndsAndAValueStaysOnOneLine) {
    IniFile ini;
    ini.writeBool("Gemeinsamer", "ErsterStart", false);
    // CR and LF in a value each become one space, so a value cannot start a new line or a section.
    ini.writeString("Gemeinsamer", "Ordner", "a\r\n[Boese]\nX=1");
    EXPECT_EQ(ini.text(), "[Gemeinsamer]\nErsterStart=0\nOrdner=a  [Boese] X=1\n");
    EXPECT_FALSE(ini.hasSection("Boese"));
}

TEST(IniFile, FileThatIsNotUtf8IsReadAsWindows1252AndSavedAsUtf8) {
    kw::test::TempDir dir;
    const std::string path = dir.file("alt.ini");
    // "Ordner=C:\Müller\€" with ü = 0xFC and € = 0x80 in Windows-1252.
    writeBytes(path, "[Gemeinsamer]\r\nOrdner=C:\\M\xFCller\\\x80\r\n");
    IniFile ini = IniFile::load(path);
    // The Windows-1252 bytes are converted to UTF-8 on reading.
    EXPECT_EQ(ini.readString("Gemeinsamer", "Ordner"), "C:\\Müller\\€");
    ASSERT_TRUE(ini.save(path));
    // Saving writes UTF-8 and keeps the CR LF line ends of the loaded file.
    EXPECT_EQ(readBytes(path), "[Gemeinsamer]\r\nOrdner=C:\\Müller\\€\r\n");
}

TEST(IniFile, Utf8FileIsReadUnchangedAndAByteOrderMarkIsSkipped) {
    // The byte order mark before the first section is dropped, so the section name still starts at
    // '['.
    const IniFile ini = IniFile::parse("\xEF\xBB\xBF[Club]\nName=Segelclub Überlingen\n");
    EXPECT_EQ(ini.readString("Club", "Name"), "Segelclub Überlingen");
    // A single stray Latin-1 byte among UTF-8 text makes the whole file Windows-1252.
    const IniFile mixed = IniFile::parse("[Club]\nName=\xC3\xBC und \xFC\n");
    // Each byte is then mapped on its own, so the two bytes of the UTF-8 ü become two characters.
    EXPECT_EQ(mixed.readString("Club", "Name"), "Ã¼ und ü");
}

TEST(IniFile, EraseRemovesKeysAndWholeSections) {
    IniFile ini = IniFile::parse("[A]\nx=1\ny=2\n[B]\nz=3\n[C]\n");
    ini.eraseKey("a", "X");
    ini.eraseSection("B");
    // Erasing a key drops its line; erasing a section drops its header and all its keys. Both
    // ignore case in the names they are given.
    EXPECT_EQ(ini.text(), "[A]\ny=2\n[C]\n");
}

TEST(IniFile, SaveIntoAMissingFolderFails) {
    kw::test::TempDir dir;
    IniFile ini;
    ini.writeString("A", "b", "c");
    // save creates no folders, so a target in a missing folder makes it return false.
    EXPECT_FALSE(ini.save(dir.file("fehlt/x.ini")));
}
