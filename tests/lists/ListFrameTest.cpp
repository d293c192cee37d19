/*
 * Tests the pieces that frame a printed list: the caption table, name formatting, the timestamp
 * text, picture-type detection, and ListFrame's margins, headers, footers and pictures. The frame
 * tests go through FrameFixture. It fills a Report with ListFrame's result header, banner footer
 * and program footer around a number of 10 mm rows, then lays it out with EstimatedFontMetrics.
 * Pages are read back by column name with columnTexts, so each check says which text lands in
 * which named column on which page. Picture tests write their input files into a TempDir.
 */
#include "lists/ListFrame.h"
#include "DocumentQuery.h"
#include "lists/Captions.h"
#include "lists/NameFormatter.h"
#include "lists/PictureFile.h"
#include "lists/Timestamp.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kw::lists {
namespace {

using test::columnTexts;

// The two instances differ in language and in the units named by captions 44 and 45. Index 0 has
// text only in German, and indices outside the table, here 119 and -1, give an empty string rather
// than failing.
TEST(Captions, LanguageAndUnits) {
    const Captions de(false, 2, 2), en(true, 3, 1);
    EXPECT_EQ(de(1), "Pl");
    EXPECT_EQ(en(1), "Pos");
    EXPECT_EQ(de(0), "Ges");
    EXPECT_EQ(en(0), "");
    EXPECT_EQ(de(27), "Vorläufiges Zwischenergebnis:  ");
    EXPECT_EQ(en(29), "Results:  ");
    EXPECT_EQ(de(118), "Team-Ergebnis:  ");
    EXPECT_EQ(en(110), "Helmsman`s Signature");
    EXPECT_EQ(de(44), "Windstärke (Bft)");
    EXPECT_EQ(de(45), "Bahnlänge (sm)");
    EXPECT_EQ(en(44), "Wind force (Kn)");
    EXPECT_EQ(en(45), "Course length (km)");
    EXPECT_EQ(de(119), "");
    EXPECT_EQ(de(-1), "");
}

// Structure "1" puts the first name before the surname, "2" swaps them, and "3" joins them with a
// comma; an empty or unknown structure acts as "1". Only "3" drops the separator when one part is
// empty, while "1" keeps the leading blank. Leading blanks of the parts are trimmed, and two empty
// parts give an empty string under every structure.
TEST(NameFormatter, Structures) {
    struct Case {
        const char* surname;
        const char* first;
        const char* structure;
        const char* expected;
    };
    const Case cases[] = {
        {"Mustermann", "Hans", "1", "Hans Mustermann"},
        {"Mustermann", "Hans", "", "Hans Mustermann"},
        {"Mustermann", "Hans", "7", "Hans Mustermann"},
        {"Mustermann", "Hans", "2", "Mustermann Hans"},
        {"Mustermann", "Hans", "3", "Mustermann, Hans"},
        {"Mustermann", "", "3", "Mustermann"},
        {"", "Hans", "3", "Hans"},
        {"Mustermann", "", "1", " Mustermann"},
        {"  Mustermann", "  Hans", "2", "Mustermann Hans"},
        {"", "", "1", ""},
        {"", "", "2", ""},
        {"", "", "3", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatName(c.surname, c.first, c.structure), c.expected)
            << c.surname << "/" << c.first << "/" << c.structure;
}

// Seconds are dropped, each field is zero-padded, and two blanks separate the date from the time.
TEST(Timestamp, DateTwoBlanksHoursAndMinutes) {
    EXPECT_EQ(timestampText({2026, 9, 7, 8, 5, 59}), "07.09.2026  08:05");
}

// Names the directory by the process id under the system temp path; the destructor deletes it with
// its contents, so files made by file() last only as long as this object.
struct TempDir {
    TempDir() : path(std::filesystem::temp_directory_path() / ("kwlists-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Binary mode keeps NULs and control bytes unchanged. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before the path is returned.
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string p = (path / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::filesystem::path path;
};

// Each file name suggests another kind, so only the leading bytes can give the expected kind. Text
// without a known signature, a missing file and an empty path all give PictureKind::None.
TEST(PictureFile, KindIsReadFromTheContentNotTheName) {
    TempDir dir;
    EXPECT_EQ(pictureKindOf(dir.file("logo.bmp", std::string("\x89PNG\r\n\x1a\n", 8) + "rest")),
              PictureKind::Png);
    EXPECT_EQ(pictureKindOf(dir.file("logo.png", std::string("BM") + std::string(30, '\0'))),
              PictureKind::Bmp);
    EXPECT_EQ(pictureKindOf(dir.file("x.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF")),
              PictureKind::Jpeg);
    EXPECT_EQ(pictureKindOf(dir.file("text.bmp", "Hallo, keine Grafik")), PictureKind::None);
    EXPECT_EQ(pictureKindOf((dir.path / "missing.bmp").string()), PictureKind::None);
    EXPECT_EQ(pictureKindOf(""), PictureKind::None);
}

// A frame with a report of `rows` rows of 10 mm under the result header.
struct FrameFixture {
    // The timestamp is fixed text, so the header does not depend on the clock.
    FrameFixture() {
        data.RegName = "Herbstpokal";
        data.RegDatum = "26.-27.09.2026";
        data.WfLeiter = "Hauke Thießen";
        data.club.Abkuerzung = "KYC";
        data.club.Name = "Kieler Yacht-Club";
        data.club.Revier = "Kieler Förde";
        data.timestamp = "13.12.2026  10:15";
    }
    // The default base setup has an 8 mm top and a 6 mm bottom margin. It passes through
    // withMargins so the frame's extended margins apply.
    Document layOutRows(int rows, const HeaderSpec& desc,
                        PageSetup setup = PageSetup::portrait(8, 6, 10, 10)) {
        report.setup = frame.withMargins(setup);
        report.pageHeader = frame.resultHeader(desc);
        report.pageFooter = frame.bannerFooter(false);
        report.rowCount = rows;
        Band row;
        row.height = 10;
        report.rowBands = {row};
        report.summary = {frame.programFooter()};
        return layOut(report, EstimatedFontMetrics());
    }
    // Members are built in declaration order, so data, messages and notices exist before frame is
    // constructed from them.
    FrameData data;
    kw::test::ScriptedMessageBox messages;
    PictureNotices notices{messages};
    ListFrame frame{data, notices};
    Report report;
};

// With MarginsErweit the extra margins add to the base: top 8 + 10 = 18 and bottom 6 + 5 = 11, and
// a base bottom of 8 gives 13. Switched off, the base top of 8 is returned unchanged.
TEST(ListFrame, ExtendedMarginsAddToTheBaseMargins) {
    FrameFixture f;
    f.data.MarginsErweit = true;
    f.data.TopMargin = 10;
    f.data.BottomMargin = 5;
    const PageSetup result = f.frame.withMargins(PageSetup::portrait(8, 6, 10, 10));
    EXPECT_EQ(result.top, 18);
    EXPECT_EQ(result.bottom, 11);
    const PageSetup check = f.frame.withMargins(PageSetup::portrait(8, 8, 15, 8));
    EXPECT_EQ(check.top, 18);
    EXPECT_EQ(check.bottom, 13);
    f.data.MarginsErweit = false;
    EXPECT_EQ(f.frame.withMargins(PageSetup::portrait(8, 6, 10, 10)).top, 8);
}

// Sixty 10 mm rows fill three pages. The final list prints the organiser block only on page one,
// with a racing-area line because there is no jury. Later pages carry the short line instead:
// date, 13 blanks and the club abbreviation, plus a page number counted from 1.
TEST(ListFrame, FinalListShowsTheOrganiserBlockOnPageOneOnlyAndTheShortLineAfter) {
    FrameFixture f;
    HeaderSpec desc{"Ergebnis:  Opti A", true, "Klassen-Wertung", "Low-Point-System", false, 0};
    const Document d = f.layOutRows(60, desc);
    ASSERT_EQ(d.pages.size(), 3u);
    const std::vector<std::string> block = columnTexts(d.pages[0], "organiser");
    EXPECT_EQ(block, (std::vector<std::string>{"Datum: 26.-27.09.2026", "Revier: Kieler Förde",
                                               "Wf-Ltr: Hauke Thießen", "Punktsystem: Low-Point-System",
                                               "Wertung: Klassen-Wertung"}));
    EXPECT_EQ(columnTexts(d.pages[0], "club").front(), "Veranstalter: KYC");
    EXPECT_TRUE(columnTexts(d.pages[0], "shortline").empty());
    for (std::size_t p = 1; p < 3; ++p) {
        EXPECT_TRUE(columnTexts(d.pages[p], "organiser").empty());
        EXPECT_EQ(columnTexts(d.pages[p], "shortline"),
                  std::vector<std::string>{"26.-27.09.2026" + std::string(13, ' ') + "KYC"});
        EXPECT_EQ(columnTexts(d.pages[p], "page"),
                  std::vector<std::string>{"Seite: " + std::to_string(p + 1)});
    }
    EXPECT_EQ(columnTexts(d.pages[0], "title"), std::vector<std::string>{"Ergebnis:  Opti A"});
    EXPECT_EQ(columnTexts(d.pages[0], "timestamp"), std::vector<std::string>{"13.12.2026  10:15"});
    // The program line once, after the last row, with its rule 4 mm wider on each side.
    EXPECT_EQ(columnTexts(d, "program"), std::vector<std::string>{"\" Kielwasser \"  Version 4.7b"});
    EXPECT_EQ(d.pages[2].lines.size(), 1u);
}

// A non-final list has no organiser block, and its first page already has a short line. That line
// also holds the scoring name and the race officer, padded with 8, 9 and 7 blanks.
TEST(ListFrame, NonFinalListHasTheCompactLineOnItsFirstPage) {
    FrameFixture f;
    HeaderSpec desc{"Zwischenergebnis:  Opti A", false, "Klassen-Wertung", "Low-Point-System", false, 0};
    const Document d = f.layOutRows(3, desc);
    EXPECT_TRUE(columnTexts(d.pages[0], "organiser").empty());
    EXPECT_EQ(columnTexts(d.pages[0], "shortline"),
              std::vector<std::string>{"26.-27.09.2026" + std::string(8, ' ') + "Klassen-Wertung" +
                                       std::string(9, ' ') + "Wf-Ltr:  Hauke Thießen" + std::string(7, ' ') +
                                       "KYC"});
}

// The jury flag removes the racing-area line, moves the race officer up and adds the jury line
// after it. The header's flag and factor extend the scoring line, with 1.25 printed as 1,25.
TEST(ListFrame, WithAJuryTheRaceOfficerTakesTheRacingAreaLineAndTheJuryFollows) {
    FrameFixture f;
    f.data.Schiedsrichter = true;
    f.data.SchiedsrName = "Merle Oetjen";
    HeaderSpec desc{"Ergebnis:  Pirat", true, "Klassen-Wertung", "Bonuspunkt-System", true, 1.25f};
    const Document d = f.layOutRows(1, desc);
    EXPECT_EQ(columnTexts(d.pages[0], "organiser"),
              (std::vector<std::string>{"Datum: 26.-27.09.2026", "Wf-Ltr: Hauke Thießen",
                                        "Schiedsr: Merle Oetjen", "Punktsystem: Bonuspunkt-System",
                                        "Wertung / RL-F: Klassen-Wertung / 1,25"}));
}

// The banner path names a file that is never written. The scripted notice is expected once for a
// three-page list, and no page gets a picture.
TEST(ListFrame, MissingBannerIsToldOnceAndThePagesPrintWithoutIt) {
    FrameFixture f;
    TempDir dir;
    f.data.WerbeGraf = true;
    f.data.bannerPath = (dir.path / "werbung.bmp").string();
    f.messages.expect(platform::MsgKind::Information,
                      "Die Werbegrafik für den unteren Seitenrand\r" + f.data.bannerPath +
                          "\rwurde nicht gefunden!\r" +
                          "Bitte wählen Sie unter \"Optionen > Listendruck\" eine "
                          "Grafikdatei.");
    const Document d = f.layOutRows(60, HeaderSpec{"T", false, "", "", false, 0});
    EXPECT_EQ(d.pages.size(), 3u);
    for (const Page& page : d.pages)
        EXPECT_TRUE(page.pictures.empty());
}

// Each picture file holds only enough leading bytes to be recognised. Thirty rows give two pages,
// each with the logo first and the banner second. With GrafikForm 2 the logo measures 23.8 by
// 14.6, and the banner's bottom edge is at 297 - 6 = 291, on the 6 mm bottom margin.
TEST(ListFrame, BannerAndLogoPrintOnEveryPage) {
    FrameFixture f;
    TempDir dir;
    f.data.WerbeGraf = true;
    f.data.bannerPath = dir.file("werbung.jpg", std::string("\xFF\xD8\xFF\xE0", 4));
    f.data.Grafik = true;
    f.data.GrafikForm = 2;
    f.data.logoPath = dir.file("logo.bmp", "BM" + std::string(40, '\0'));
    const Document d = f.layOutRows(30, HeaderSpec{"T", false, "", "", false, 0});
    ASSERT_EQ(d.pages.size(), 2u);
    for (const Page& page : d.pages) {
        ASSERT_EQ(page.pictures.size(), 2u);
        EXPECT_EQ(page.pictures[0].path, f.data.logoPath);
        EXPECT_NEAR(page.pictures[0].width, 23.8, 1e-9);
        EXPECT_NEAR(page.pictures[0].height, 14.6, 1e-9);
        EXPECT_EQ(page.pictures[1].path, f.data.bannerPath);
        EXPECT_NEAR(page.pictures[1].y + page.pictures[1].height, 297 - 6, 1e-9);
    }
}

} // namespace
} // namespace kw::lists
