/*
 * Defines FileRegatta's readAll and lines helpers, then tests the tab-separated text result lists
 * and the file writing of ResultFileExport. The text tests render one list kind with r.text and
 * compare whole lines, with commas as decimal marks, brackets around discards and codes in place
 * of ranks or points. ElevenBoats provides one scored class with a discard, a redress and a DNF
 * that several tests share. The export tests script the platform: a queued path is the answer of
 * the save dialog, and each expected message is a message box, with the reply given for warnings.
 */
#include "ResultFilesFixture.h"

#include "lists/ListKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kw::exchange::test {

// Opens in binary mode so CR LF pairs reach lines unchanged.
std::string FileRegatta::readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits only on CR LF. A last line without CR LF, and any lone CR or LF inside a line, are
// reported as test failures, so every test that uses lines also checks the line endings. For
// example, "a\r\n\r\n" gives "a" and "".
std::vector<std::string> FileRegatta::lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        // An unterminated tail is not returned, which also ends the loop.
        if (end == std::string::npos) break;
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in: " << line;
        out.push_back(line);
        // Skips the two bytes of the CR LF.
        start = end + 2;
    }
    return out;
}

namespace {

using Lines = std::vector<std::string>;

// The line of the boat whose cells hold `cell`.
std::string lineOf(const Lines& lines, const std::string& cell) {
    // The callers pass cells wrapped in TABs, such as "\t102\t", so a sail number cannot match
    // inside points or longer numbers.
    for (const std::string& line : lines)
        if (line.find(cell) != std::string::npos) return line;
    // This marker makes a failed lookup show up as a readable mismatch.
    return "<none>";
}

// Eleven boats, four races, one discard: 101 wins three races and has a DNF (12 points, discarded);
// 102 has redress 5.5 in race 1, its worst race (11) discarded, and is the first finisher of race 4.
struct ElevenBoats : FileRegatta {
    ElevenBoats() : FileRegatta(11) {
        // A DNF scores 12, which is 11 boats plus 1. Boat 101 has 1+1+1+12 = 15, minus the
        // discarded 12, giving 3. Boat 102 has 5,5+11+2+1 = 19,5, minus the discarded 11, giving
        // 8,5.
        score("111100000000000", 1);
        race(1, {"1", "RDG:5,5", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        race(2, {"1", "11", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        race(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
        race(4, {"DNF", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    }
};

TEST(ResultTextFile, WholeFileOfTheFourRaceListWithDiscardRedressAndDnf) {
    ElevenBoats r;
    const Lines l = FileRegatta::lines(r.text(lists::ListKind::FourRaces));
    // The 26 lines are made up of 11 head lines, 11 boat rows and the four closing lines.
    ASSERT_EQ(l.size(), 26u);
    const Lines head{
        "V O R L Ä U F I G E S   Z W I S C H E N - E R G E B N I S",
        "Veranstaltung: Herbstpokal",
        "Klasse: Klasse 1",
        "Datum: 26.09.2026",
        "Wf-Ltr: Hauke",
        "Punktsystem: Low-Point-System",
        "Wertung: Klassen-Wertung",
        "",
        "",
        "Rang\tSegel_Nr\tSegler\tClub\tDSV-Nr\tW1 Pl\tW1 Pkt\tW2 Pl\tW2 Pkt\tW3 Pl\tW3 Pkt\tW4 Pl\tW4 "
        "Pkt\tGes.Pkt\t",
        ""};
    EXPECT_EQ(Lines(l.begin(), l.begin() + 11), head);
    // The rank cell shows the code, the points cell the points; a discard in parentheses with the
    // decimal comma; the redress points directly followed by "w" and the cell's TAB.
    EXPECT_EQ(l[11], "1\t101\t Name101\t\t\t1\t1,0\t1\t1,0\t1\t1,0\tDNF\t(12,0)\t3,0\t");
    // With 8,5 points, boat 102 ranks third.
    EXPECT_EQ(lineOf(l, "\t102\t"), "3\t102\t Name102\t\t\tRDG\t5,5w\t11\t(11,0)\t2\t2,0\t1\t1,0\t8,5\t");
    // The file ends with a blank line, the legend for the "w" mark, a blank line and the version
    // line.
    const Lines tail{"", "\tw = Wiedergutmachung (RDG)", "", "\" Kielwasser \"  Version 4.7b\t"};
    EXPECT_EQ(Lines(l.end() - 4, l.end()), tail);
}

// The fifteen-race layout has only a points cell per race, so the discarded DNF shows as "(DNF)"
// there and not as "(12,0)".
TEST(ResultTextFile, FifteenRaceListShowsTheCodeInThePointsCell) {
    ElevenBoats r;
    const Lines l = FileRegatta::lines(r.text(lists::ListKind::FifteenRaces));
    EXPECT_EQ(l[9], "Rang\tSegel_Nr\tSegler\tClub\tDSV-Nr\tW1 Pkt\tW2 Pkt\tW3 Pkt\tW4 Pkt\tGes.Pkt\t");
    EXPECT_EQ(l[11], "1\t101\t Name101\t\t\t1,0\t1,0\t1,0\t(DNF)\t3,0\t");
    EXPECT_EQ(lineOf(l, "\t102\t"), "3\t102\t Name102\t\t\t5,5w\t(11,0)\t2,0\t1,0\t8,5\t");

    // With no discard, the DNF of boat 103 stays unbracketed. It counts 4, which is 3 boats plus
    // 1, and with its 3 in race 2 the total is 7,0. Rows start at index 11, so s[13] is the third
    // row.
    FileRegatta small(3);
    small.score("110000000000000");
    small.race(1, {"1", "2", "DNF"});
    small.race(2, {"1", "2", "3"});
    const Lines s = FileRegatta::lines(small.text(lists::ListKind::FifteenRaces));
    EXPECT_EQ(s[13], "3\t103\t Name103\t\t\tDNF\t3,0\t7,0\t");
}

// DNA replaces the rank like the other ten codes that are not rank-keeping: the one-cell layouts
// print the code, not its points.
TEST(ResultTextFile, DnaIsPrintedAsACodeInThePointsCell) {
    // Boat 104 has DNA twice, at 5 points each (4 boats plus 1). One of them is discarded, so its
    // total is 5,0. Boat 103's DNF of 5 is discarded and its 3 remains.
    FileRegatta r(4);
    r.score("110000000000000", 1);
    r.race(1, {"1", "2", "DNF", "DNA"});
    r.race(2, {"1", "2", "3", "DNA"});
    for (lists::ListKind kind : {lists::ListKind::SixRaces, lists::ListKind::FifteenRaces}) {
        const Lines l = FileRegatta::lines(r.text(kind));
        EXPECT_EQ(lineOf(l, "\t104\t"), "4\t104\t Name104\t\t\t(DNA)\tDNA\t5,0\t") << kind;
        EXPECT_EQ(lineOf(l, "\t103\t"), "3\t103\t Name103\t\t\t(DNF)\t3,0\t3,0\t") << kind;
    }
    // In the four-race layout, the place cell carries the code and the points cell carries the
    // bracketed points.
    const Lines four = FileRegatta::lines(r.text(lists::ListKind::FourRaces));
    EXPECT_EQ(lineOf(four, "\t104\t"), "4\t104\t Name104\t\t\tDNA\t(5,0)\tDNA\t5,0\t5,0\t");
}

// A race's points are negative only when it is discarded: a discarded win of 1 point is bracketed.
TEST(ResultTextFile, ADiscardedOnePointRaceIsBracketed) {
    // This is the text form of the HTML test: the one-cell layout brackets the place, and the
    // four-race layout brackets the points cell.
    FileRegatta r(2);
    r.score("110000000000000", 1);
    r.race(1, {"1", "2"});
    r.race(2, {"1", "2"});
    EXPECT_EQ(lineOf(FileRegatta::lines(r.text(lists::ListKind::SixRaces)), "\t101\t"),
              "1\t101\t Name101\t\t\t(1,0)\t1,0\t1,0\t");
    EXPECT_EQ(lineOf(FileRegatta::lines(r.text(lists::ListKind::FourRaces)), "\t101\t"),
              "1\t101\t Name101\t\t\t1\t(1,0)\t1\t1,0\t1,0\t");
}

TEST(ResultTextFile, LegendOfScpAndDpiHasOnlyTheDLine) {
    FileRegatta r(4);
    r.score("100000000000000");
    r.race(1, {"1", "SCP:2", "DPI:3", "4"});
    // SCP and DPI are both scored here, yet the legend gets only the DPI line.
    const Lines l = FileRegatta::lines(r.text(lists::ListKind::SixRaces));
    const Lines tail{"", "\td = Discretionary Penalty (DPI)", "", "\" Kielwasser \"  Version 4.7b\t"};
    EXPECT_EQ(Lines(l.end() - 4, l.end()), tail);
}

// Land and YachtNa_SNr add the Land and Yachtname columns around Segel_Nr. Adding YNameListe then
// drops both Land and Segel_Nr. Boat 102 has no yacht name, so its Yachtname cell stays empty.
TEST(ResultTextFile, YachtNameColumnsByTheListOptions) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    r.setEntry(0, "YachtName", "Möwe");
    r.setRegattaFlag("Land", true);
    r.setRegattaFlag("YachtNa_SNr", true);
    Lines l = FileRegatta::lines(r.text(lists::ListKind::SixRaces));
    EXPECT_EQ(l[9], "Rang\tLand\tSegel_Nr\tYachtname\tSegler\tClub\tDSV-Nr\tW1 Pkt\tGes.Pkt\t");
    EXPECT_EQ(l[11], "1\tGER\t101\tMöwe\t Name101\t\t\t1,0\t1,0\t");
    r.setRegattaFlag("YNameListe", true);
    l = FileRegatta::lines(r.text(lists::ListKind::SixRaces));
    EXPECT_EQ(l[9], "Rang\tYachtname\tSegler\tClub\tDSV-Nr\tW1 Pkt\tGes.Pkt\t");
    EXPECT_EQ(l[11], "1\tMöwe\t Name101\t\t\t1,0\t1,0\t");
    EXPECT_EQ(l[12], "2\t\t Name102\t\t\t2,0\t2,0\t");
}

// Each crew member of a three-person boat gets a line under their boat, with three empty cells so
// the name falls in the name column. Boat 102 has only a last name set, so its crew line shows "
// Ott". No legend lines are written here, so the version line follows the rows directly at l[16].
TEST(ResultTextFile, CrewLinesOfAThreePersonBoatIndentedToTheNameColumn) {
    FileRegatta r(2);
    r.score("111100000000000");
    for (int w = 1; w <= 4; ++w)
        r.race(w, {"1", "2"});
    r.setClass("Msch_St", "3");
    r.setRegattaFlag("Land", true);
    for (auto [field, value] : {std::pair{"StmVName", "Hans"},
                                {"StmClub", "SVK"},
                                {"VschName", "Kahl"},
                                {"VschVName", "Ute"},
                                {"VschClub", "SVK"},
                                {"VschDSV", "123"},
                                {"Vsch2Name", "Bode"},
                                {"Vsch2VName", "Jan"}})
        r.setEntry(0, field, value);
    r.setEntry(1, "VschName", "Ott");
    const Lines l = FileRegatta::lines(r.text(lists::ListKind::FourRaces));
    EXPECT_EQ(l[9], "Rang\tLand\tSegel_Nr\tSteuermann/Crew\tClub\tDSV-Nr\tW1 Pl\tW1 Pkt\tW2 Pl\tW2 Pkt\tW3 "
                    "Pl\tW3 Pkt\tW4 Pl\tW4 Pkt\tGes.Pkt\t");
    const Lines boats{"1\tGER\t101\tHans Name101\tSVK\t\t1\t1,0\t1\t1,0\t1\t1,0\t1\t1,0\t4,0\t",
                      "\t\t\tUte Kahl\tSVK\t123\t", "\t\t\tJan Bode\t\t\t",
                      "2\tGER\t102\t Name102\t\t\t2\t2,0\t2\t2,0\t2\t2,0\t2\t2,0\t8,0\t", "\t\t\t Ott\t\t\t"};
    EXPECT_EQ(Lines(l.begin() + 11, l.begin() + 16), boats);
    EXPECT_EQ(l[16], "\" Kielwasser \"  Version 4.7b\t");
}

TEST(ResultTextFile, EnglishCaptionsWithGermanPointSystemAndLegend) {
    ElevenBoats r;
    r.setRegatta("Sprache", "Englisch");
    // Erg_Status 0 and 1 both give the preliminary title, and 2 gives the final one. The captions
    // switch to English while the point-system name and the RDG legend stay German.
    for (auto [status, title] : {std::pair{"0", "P R E L I M I N A R Y   R E S U L T S"},
                                 {"1", "P R E L I M I N A R Y   R E S U L T S"},
                                 {"2", "R E S U L T S"}}) {
        r.setClass("Erg_Status", status);
        const Lines l = FileRegatta::lines(r.text(lists::ListKind::FourRaces));
        EXPECT_EQ(l[0], title);
        const Lines head{"Event: Herbstpokal",
                         "Class: Klasse 1",
                         "Date: 26.09.2026",
                         "Race Mgr: Hauke",
                         "Scoring System: Low-Point-System",
                         "Scoring: Class Scoring"};
        EXPECT_EQ(Lines(l.begin() + 1, l.begin() + 7), head);
        EXPECT_EQ(l[9], "Pos\tSail_No\tSailor\tClub\tDSV-Nr\tR1 Pl\tR1 Pts\tR2 Pl\tR2 Pts\tR3 Pl\tR3 Pts\tR4 "
                        "Pl\tR4 Pts\tTot.Pts\t");
        EXPECT_EQ(l[l.size() - 3], "\tw = Wiedergutmachung (RDG)");
    }
}

TEST(ResultTextFile, SingleRaceListOfRaceThree) {
    FileRegatta r(3, "Y", "Z");
    r.score("111000000000000");
    for (int w = 1; w <= 3; ++w) {
        // The results are finishing times instead of places. With yardstick 100 the calculated
        // time equals the sailed time. The DNF boat gets 4,0 (3 boats plus 1), its code in the
        // rank and sailed cells, and an empty calculated cell.
        r.addResult(r.keys[0], w, {{"GestopZeit", "11:00:00"}});
        r.addResult(r.keys[1], w, {{"GestopZeit", "11:10:05"}});
        r.addResult(r.keys[2], w, {{"DNF", "DNF"}});
    }
    for (int b = 0; b < 3; ++b) {
        r.setEntry(b, "Ystck", "100");
        r.setEntry(b, "Boot", "Jolle");
    }
    const Lines l = FileRegatta::lines(r.text(lists::ListKind::SingleRace, 3));
    const Lines whole{"Ergebnis Wettfahrt 3",
                      "Veranstaltung: Herbstpokal",
                      "Klasse: Klasse 1",
                      "Datum: 26.09.2026",
                      "Wf-Ltr: Hauke",
                      "Punktsystem: Low-Point-System",
                      "Wertung: Yardstick-Wertung",
                      "",
                      "",
                      "Rang\tSegel_Nr\tSegler\tClub\tDSV-Nr\tBootstyp\tYst\tGesegelt\tBerechnet\tW3 Pkt\t",
                      "",
                      "1\t101\t Name101\t\t\tJolle\t100\t11:00:00\t11:00:00\t1,0\t",
                      "2\t102\t Name102\t\t\tJolle\t100\t11:10:05\t11:10:05\t2,0\t",
                      "DNF\t103\t Name103\t\t\tJolle\t100\tDNF\t\t4,0\t",
                      "\" Kielwasser \"  Version 4.7b\t"};
    EXPECT_EQ(l, whole);

    // Without a race number nothing is written.
    r.platform.messages.expect(platform::MsgKind::Error, ResultFileExport::kNoRace);
    // Race 0 raises the kNoRace error, and "<not written>" is what text returns when no file was
    // produced.
    EXPECT_EQ(r.text(lists::ListKind::SingleRace, 0), "<not written>");
}

TEST(ResultFileNames, ProposedNameReplacesTheCharactersWindowsRefuses) {
    EXPECT_EQ(ResultFileExport::proposedName(FileFormat::Text, lists::ListKind::FourRaces, "J/24: Wer?"),
              "Erg_J 24  Wer .txt");
    EXPECT_EQ(ResultFileExport::proposedName(FileFormat::Html, lists::ListKind::EntryList, "a\"*<>\\|b"),
              "Mel_a      b.htm");
    EXPECT_EQ(ResultFileExport::proposedName(FileFormat::Text, lists::ListKind::CertificateFile, "Opti A"),
              "Urk_Opti A.txt");
    EXPECT_EQ(ResultFileExport::proposedName(FileFormat::Html, lists::ListKind::PressList, "Opti A"),
              "Erg_Opti A.htm");
}

// Each run takes the next queued path as the dialog's answer. A missing folder gives an error made
// of kTextOpenError, the path and the reason, joined by CR, and run returns no written paths.
TEST(ResultFileExport, AFileThatCannotBeWrittenLeavesNothingUnderItsName) {
    FileRegatta r(2);
    r.score("100000000000000");
    r.race(1, {"1", "2"});
    ResultFileExport files(r.tables.dm, r.engine, r.platform.platform);
    lists::ListOptions options;
    options.kind = lists::ListKind::SixRaces;
    options.classes = {1};
    const std::string missing = r.tables.dir.file("no-such-folder/Erg.txt");
    r.platform.files.queue(missing);
    r.platform.messages.expect(platform::MsgKind::Error,
                               std::string(ResultFileExport::kTextOpenError) + "\r" + missing + "\r" +
                                   "Der Ordner " + r.tables.dir.file("no-such-folder") + " existiert nicht.");
    EXPECT_TRUE(files.run(FileFormat::Text, options, r.frame).empty());
    EXPECT_FALSE(std::filesystem::exists(missing));

    // An existing file: No keeps it; Yes replaces it whole, with no temporary file left behind.
    const std::string target = r.tables.dir.file("Erg.txt");
    { std::ofstream(target) << "old"; }
    // The first run answers No to the overwrite warning and keeps the old bytes. The second
    // answers Yes and gets the whole new list written in place of the old one.
    r.platform.files.queue(target);
    r.platform.messages.expect(platform::MsgKind::Warning, ResultFileExport::kExists, platform::Answer::No);
    EXPECT_TRUE(files.run(FileFormat::Text, options, r.frame).empty());
    EXPECT_EQ(FileRegatta::readAll(target), "old");
    r.platform.files.queue(target);
    r.platform.messages.expect(platform::MsgKind::Warning, ResultFileExport::kExists, platform::Answer::Yes);
    EXPECT_EQ(files.run(FileFormat::Text, options, r.frame), std::vector<std::string>{target});
    EXPECT_EQ(FileRegatta::readAll(target).substr(0, 5), "V O R");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp~"));
    // The last dialog request carries the proposed name, built from the fixture's class name, and
    // its title. folder is the directory of the written file.
    EXPECT_EQ(r.platform.files.requests().back().fileName, "Erg_Klasse 1.txt");
    EXPECT_EQ(r.platform.files.requests().back().title, "Text-Datei Speichern unter...");
    EXPECT_EQ(files.folder, r.tables.dir.path());

#ifndef _WIN32 // Windows keeps no write permission on a folder
    if (geteuid() != 0) { // root writes anywhere
        const std::string locked = r.tables.dir.file("locked");
        std::filesystem::create_directory(locked);
        // Read and exec only, without write, so creating any file in the folder fails with
        // "Permission denied". is_empty confirms that not even a temporary file was created, and
        // the full permissions are restored afterwards so the folder can be removed again.
        std::filesystem::permissions(locked,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        r.platform.files.queue(locked + "/Erg.txt");
        r.platform.messages.expect(platform::MsgKind::Error, std::string(ResultFileExport::kTextOpenError) +
                                                                 "\r" + locked +
                                                                 "/Erg.txt\rPermission denied");
        EXPECT_TRUE(files.run(FileFormat::Text, options, r.frame).empty());
        EXPECT_TRUE(std::filesystem::is_empty(locked));
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
#endif
}

} // namespace
} // namespace kw::exchange::test
