/*
 * Checks the kangaroo start. startOffset turns a boat's yardstick into a start delay.
 * boatYardstick reads a yardstick together with its correction. computeStartList orders the boats
 * and finds the zero yardstick. The Kangaroo fixture then drives the TKaenguruh dialog on a
 * regatta table set: prepare or execute loads the remembered settings, and the typed duration is
 * checked when the field is left. BtnStartClick fills the list box. A list with a missing or
 * unusable yardstick leaves preview and print disabled, and the previewed document is caught by
 * the ShowPreview hook.
 */
#include "kangaroo/KangarooStart.h"
#include "kangaroo/TKaenguruh.h"
#include "lists/DocumentQuery.h"
#include "scoring/RegattaFixture.h"

#include <gtest/gtest.h>

namespace kw::kangaroo {
namespace {

using lists::test::columnTexts;
using lists::test::hasText;
using platform::MsgKind;
using Strings = std::vector<std::string>;

// The offset is duration × (ymax − y) / ymax seconds, with halves rounded to the even second. For
// example, 110 of 120 over 5400 s gives exactly 450, and 101 of 103 over 60 s gives 1.165, which
// rounds to 1.
TEST(KangarooStart, OffsetsRoundHalvesToTheEvenSecond) {
    struct Case {
        int y, ymax, duration, offset;
    };
    for (const Case& c : {Case{120, 120, 5400, 0}, Case{110, 120, 5400, 450}, Case{100, 120, 5400, 900},
                          Case{99, 100, 50, 0},   // 0.5 -> 0
                          Case{97, 100, 50, 2},   // 1.5 -> 2
                          Case{95, 100, 50, 2},   // 2.5 -> 2
                          Case{93, 100, 50, 4},   // 3.5 -> 4
                          Case{90, 120, 100, 25}, // 25 exactly
                          Case{101, 103, 60, 1}}) // 1.165 -> 1
        EXPECT_EQ(startOffset(c.y, c.ymax, c.duration), c.offset)
            << c.y << " " << c.ymax << " " << c.duration;
}

// With the option on, the correction is added, so "105" and "-5" give 100. With it off, the
// correction is ignored, so "3" with "-5" stays 3, but with the option it is unusable because the
// sum is not positive.
TEST(KangarooStart, YardstickWithCorrectionAndTheValuesTheFormulaCannotTake) {
    struct Case {
        std::string ystck, corr;
        bool option;
        YardstickState state;
        int value;
    };
    // Blank text is Missing even when a correction is given. Text that is not a number, a zero
    // yardstick, or a correction that is not a number makes the yardstick Unusable with value 0.
    for (const Case& c :
         {Case{"105", "+3", true, YardstickState::Usable, 108},
          Case{"105", "+3", false, YardstickState::Usable, 105},
          Case{"105", "-5", true, YardstickState::Usable, 100},
          Case{" 95", "", true, YardstickState::Usable, 95},
          Case{"250", "", true, YardstickState::Usable, 250},
          Case{"", "+3", true, YardstickState::Missing, 0}, Case{"   ", "", true, YardstickState::Missing, 0},
          Case{"A12", "", true, YardstickState::Unusable, 0},
          Case{"1a", "", true, YardstickState::Unusable, 0}, Case{"0", "", true, YardstickState::Unusable, 0},
          Case{"3", "-5", true, YardstickState::Unusable, 0},
          Case{"3", "-5", false, YardstickState::Usable, 3},
          Case{"100", "x", true, YardstickState::Unusable, 0}}) {
        const BoatYardstick y = boatYardstick(c.ystck, c.corr, c.option);
        EXPECT_EQ(y.state, c.state) << c.ystck << " " << c.corr;
        EXPECT_EQ(y.value, c.value) << c.ystck << " " << c.corr;
    }
}

TEST(KangarooStart, HighestYardstickFirstAndEqualYardsticksBySailNumber) {
    StartListSettings s;
    s.durationSeconds = 3600;
    // The first field of each row is the sail number and the sixth is the yardstick. The boat with
    // no yardstick is left out of the lines and named in missing instead.
    const StartList list = computeStartList({{"12", "", "Pirat", "B", "", "100", ""},
                                             {"7", "", "Pirat", "A", "", "100", ""},
                                             {"300", "", "Folke", "C", "", "250", ""},
                                             {"5", "", "Opti", "D", "", "", ""}},
                                            s);
    ASSERT_EQ(list.lines.size(), 3u);
    // Above 200 the start list still orders by the number, not by a text key.
    EXPECT_EQ(list.zeroYardstick, 250);
    // Sail numbers are right-aligned in ten characters. Boat 7 precedes 12 because equal
    // yardsticks are ordered by the sail number's value.
    EXPECT_EQ(list.lines[0].sailNo, "       300");
    EXPECT_EQ(list.lines[1].sailNo, "         7");
    EXPECT_EQ(list.lines[2].sailNo, "        12");
    // Boat 7 starts 3600 × (250 − 100) / 250 = 2160 s after the zero boat.
    EXPECT_EQ(list.lines[1].startTimeText(), "00:36:00");
    EXPECT_EQ(list.missing, Strings{"5"});
    // The one missing boat is enough to make the list incomplete.
    EXPECT_FALSE(list.complete());
}

// A regatta with the kangaroo class 2 beside an ordinary class 1.
struct Kangaroo : scoring::test::RegattaFixture {
    // Class 2 is marked as the kangaroo class both in the class table and in params. The frame
    // fields feed the printed page, which shows the club abbreviation and the print timestamp.
    Kangaroo() {
        addClass(1);
        addClass(2);
        store::View& k = view(store::ViewId::Klass);
        k.findKey({2});
        k.edit();
        k.setText("KlName", "Yardstick");
        k.setText("W_Art", "Känguruh-Start");
        k.post();
        params.at(2).Kangaroo = true;
        params.at(2).Name = "Yardstick";
        frame.RegName = "Herbstpokal";
        frame.RegDatum = "14.06.26";
        frame.club.Abkuerzung = "KYC";
        frame.timestamp = "14.06.2026  15:30";
        // These hooks hand the dialog its frame and font metrics, and they capture the previewed
        // document and copy count instead of showing a preview.
        dialog.FrameSource = [this] { return frame; };
        dialog.Metrics = [this]() -> const lists::FontMetrics& { return metrics; };
        dialog.ShowPreview = [this](const lists::Document& d, int copies) {
            shown = d;
            shownCopies = copies;
        };
    }
    void setRegatta(const std::string& field, bool on) {
        store::View& r = view(store::ViewId::Regatta);
        r.first();
        r.edit();
        r.setBool(field, on);
        r.post();
    }
    void setEntry(const std::string& key, const std::string& field, const std::string& value) {
        store::View& s = view(store::ViewId::Segler);
        ASSERT_TRUE(s.findKey({key}));
        s.edit();
        s.setText(field, value);
        s.post();
    }
    // Opens the dialog and types the duration as the operator would.
    void open(const std::string& duration, int race = 3) {
        // The remembered settings start with an empty duration and a last field of 0. The typed
        // duration therefore has to pass the exit check before Start is usable.
        ASSERT_TRUE(dialog.prepare({"", race, 0}));
        dialog.EdUWfDauer.viewTextEdited(duration);
        dialog.EdUWfDauerExit();
    }
    lists::FrameData frame;
    lists::EstimatedFontMetrics metrics;
    TKaenguruh dialog{tables.dm, params, platform.messages, errors};
    lists::Document shown;
    int shownCopies = 0;
};

// Over 01:30 (5400 s), the boats at 110 and 100 start 450 s and 900 s after the zero boat at 120.
TEST(KangarooDialog, StartTimesOfTheExampleAndTheirPrintedList) {
    Kangaroo f;
    const std::string a = f.addEntry("10", 2, {}, "120");
    f.addEntry("11", 2, {}, "110");
    f.addEntry("12", 2, {}, "100");
    f.addEntry("13", 1, {2}, "90"); // the class only as secondary class: not on the list
    f.setEntry(a, "StmVName", "Anna");
    f.setEntry(a, "Boot", "Folkeboot mit langem Typnamen");
    f.open("01:30");
    ASSERT_TRUE(f.dialog.BtnStart.enabled());
    EXPECT_FALSE(f.dialog.BtnVorschau.enabled());
    f.dialog.BtnStartClick();
    // Each row holds the yardstick, the start, the padded sail number, an empty field, the boat
    // type cut short, and the first name plus the name. When the first name is empty, a lone space
    // stands before the name.
    EXPECT_EQ(f.dialog.lbKaenguruh.items(),
              (Strings{"120\t00:00:00\t        10\t\tFolkeboot mit langem \tAnna Name10",
                       "110\t00:07:30\t        11\t\t\t Name11", "100\t00:15:00\t        12\t\t\t Name12"}));
    EXPECT_TRUE(f.dialog.LaUNullboot.visible());
    ASSERT_TRUE(f.dialog.BtnVorschau.enabled());
    // The chosen copy count reaches the preview hook, and the spinner then falls back to 1.
    f.dialog.SpinUKopie.setValue(2);
    f.dialog.BtnVorschauClick();
    EXPECT_EQ(f.shownCopies, 2);
    EXPECT_EQ(f.dialog.SpinUKopie.value(), 1);
    ASSERT_EQ(f.shown.pages.size(), 1u);
    const lists::Page& p = f.shown.pages[0];
    EXPECT_EQ(columnTexts(p, "yardstick"), (Strings{"120", "110", "100"}));
    EXPECT_EQ(columnTexts(p, "start"), (Strings{"00:00:00", "00:07:30", "00:15:00"}));
    EXPECT_EQ(columnTexts(p, "sailno"), (Strings{"10", "11", "12"}));
    EXPECT_EQ(columnTexts(p, "zero"), Strings{"120"});
    EXPECT_EQ(columnTexts(p, "duration"), Strings{"01:30"});
    EXPECT_EQ(columnTexts(p, "race"), Strings{"3"});
    EXPECT_EQ(columnTexts(p, "class"), Strings{"2 - Yardstick"});
    EXPECT_EQ(columnTexts(p, "club"), Strings{"KYC"});
    EXPECT_TRUE(hasText(p, "Känguruh-Startliste"));
    EXPECT_TRUE(hasText(p, "Gedruckt:  14.06.2026  15:30"));
    EXPECT_EQ(columnTexts(p, "head.helm"), Strings{"Steuermann/frau"});
}

TEST(KangarooDialog, CorrectionCountsOnlyWithTheOptionAndEqualYardsticksShareOneBoldStart) {
    for (bool option : {false, true}) {
        Kangaroo f;
        f.setRegatta("IndYstK", option);
        const std::string a = f.addEntry("1", 2, {}, "105");
        f.setEntry(a, "YstckK", "+3");
        f.addEntry("2", 2, {}, "100");
        f.addEntry("3", 2, {}, "100");
        f.open("01:00");
        f.dialog.BtnStartClick();
        const StartList& list = f.dialog.startList();
        ASSERT_EQ(list.lines.size(), 3u);
        // The correction moves the zero yardstick only with the option on. The boats at 100 then
        // start 3600 × 8 / 108 ≈ 266.7 s later, or 3600 × 5 / 105 ≈ 171.4 s without it, rounded to
        // whole seconds.
        EXPECT_EQ(list.zeroYardstick, option ? 108 : 105);
        EXPECT_EQ(list.lines[1].startTimeText(), list.lines[2].startTimeText());
        EXPECT_EQ(list.lines[1].startTimeText(), option ? "00:04:27" : "00:02:51"); // 266.7 s, 171.4 s
        f.dialog.BtnVorschauClick();
        ASSERT_EQ(f.shown.pages.size(), 1u);
        std::vector<bool> bold;
        // Only text runs tagged with the start column are gathered, in page order.
        for (const lists::TextRun& t : f.shown.pages[0].texts)
            if (t.column == "start") bold.push_back(t.font.bold);
        EXPECT_EQ(bold, (std::vector<bool>{true, true, false})) << option;
        EXPECT_EQ(columnTexts(f.shown, "zero"), Strings{option ? "108" : "105"});
        EXPECT_EQ(columnTexts(f.shown, "yardstick"), (Strings{option ? "108" : "105", "100", "100"}));
    }
}

TEST(KangarooDialog, DurationFieldRefusesMinutesAbove59AndEmptiesZero) {
    Kangaroo f;
    f.addEntry("1", 2, {}, "100");
    f.open("01:00");
    f.dialog.BtnStartClick();
    ASSERT_TRUE(f.dialog.BtnDruck.enabled());
    // Typing empties the list at once.
    f.dialog.EdUWfDauer.viewTextEdited("00:70");
    EXPECT_TRUE(f.dialog.lbKaenguruh.items().empty());
    EXPECT_FALSE(f.dialog.BtnDruck.enabled());
    EXPECT_FALSE(f.dialog.LaUNullboot.visible());
    f.platform.messages.expect(MsgKind::Error, TKaenguruh::kMinutesAbove59);
    f.dialog.EdUWfDauerExit();
    // An out-of-range duration is reported and cleared, Start stays off, and the field asks for
    // the focus back.
    EXPECT_EQ(f.dialog.EdUWfDauer.text(), "");
    EXPECT_FALSE(f.dialog.BtnStart.enabled());
    EXPECT_TRUE(f.dialog.EdUWfDauer.takeFocusRequest());
    f.dialog.EdUWfDauer.viewTextEdited("00:00");
    f.dialog.EdUWfDauerExit();
    // A zero duration is cleared as well.
    EXPECT_EQ(f.dialog.EdUWfDauer.text(), "");
    EXPECT_FALSE(f.dialog.BtnStart.enabled());
    // Text with blanks in it does not enable Start, while a well-formed 02:15 does.
    f.dialog.EdUWfDauer.viewTextEdited("1 :3 ");
    f.dialog.EdUWfDauerExit();
    EXPECT_FALSE(f.dialog.BtnStart.enabled());
    f.dialog.EdUWfDauer.viewTextEdited("02:15");
    f.dialog.EdUWfDauerExit();
    EXPECT_TRUE(f.dialog.BtnStart.enabled());
    // Another race number empties the list as well.
    f.dialog.BtnStartClick();
    ASSERT_TRUE(f.dialog.BtnDruck.enabled());
    f.dialog.SpinUWfNr.viewValueChanged(4);
    EXPECT_FALSE(f.dialog.BtnDruck.enabled());
    EXPECT_TRUE(f.dialog.lbKaenguruh.items().empty());
}

TEST(KangarooDialog, BoatsWithoutUsableYardstickLeaveTheListUnprintable) {
    struct Case {
        Strings yardsticks;
        std::size_t listed;
        std::vector<std::string> messages;
    };
    // All boats without a yardstick share one warning. The unusable ones get a separate warning
    // that names their sail numbers.
    for (const Case& c :
         {Case{{"", ""}, 0, {TKaenguruh::kMissingYardstick}},
          Case{{"100", ""}, 1, {TKaenguruh::kMissingYardstick}},
          Case{{"100", "A1"}, 1, {TKaenguruh::unusableYardstickMessage({"2"})}},
          Case{{"0", "", "x"},
               0,
               {TKaenguruh::kMissingYardstick, TKaenguruh::unusableYardstickMessage({"1", "3"})}}}) {
        Kangaroo f;
        for (std::size_t i = 0; i < c.yardsticks.size(); ++i)
            f.addEntry(std::to_string(i + 1), 2, {}, c.yardsticks[i]);
        f.open("01:00");
        for (const std::string& m : c.messages)
            f.platform.messages.expect(MsgKind::Warning, m);
        f.dialog.BtnStartClick();
        EXPECT_EQ(f.dialog.lbKaenguruh.items().size(), c.listed);
        EXPECT_FALSE(f.dialog.BtnDruck.enabled());
        EXPECT_FALSE(f.dialog.BtnVorschau.enabled());
        EXPECT_FALSE(f.dialog.LaUNullboot.visible());
        // Preview is pressed anyway to show that a disabled preview produces no document.
        f.dialog.BtnVorschauClick();
        EXPECT_TRUE(f.shown.pages.empty());
    }
}

TEST(KangarooDialog, OpensOnlyWithAKangarooClassAndKeepsItsSettings) {
    {
        scoring::test::RegattaFixture plain;
        plain.addClass(1);
        TKaenguruh dialog(plain.tables.dm, plain.params, plain.platform.messages, plain.errors);
        plain.platform.messages.expect(MsgKind::Warning, TKaenguruh::kNoKangarooClass);
        bool shown = false;
        dialog.ShowModal = [&] { shown = true; };
        // Without a kangaroo class, execute warns and returns false before ShowModal is reached.
        EXPECT_FALSE(dialog.execute({"01:00", 2, 1}));
        EXPECT_FALSE(shown);
    }
    struct Case {
        TKaenguruh::Remembered stored;
        bool startEnabled;
    };
    // On opening, Start is enabled only for a well-formed remembered duration whose last field is
    // 1. The text "ab:cd", an empty duration, or a last field of 0 leave Start off, although the
    // stored text still appears in the field.
    for (const Case& c : {Case{{"01:30", 5, 1}, true}, Case{{"01:30", 5, 0}, false},
                          Case{{"ab:cd", 5, 1}, false}, Case{{"", 1, 1}, false}}) {
        Kangaroo f;
        TKaenguruh::Remembered kept;
        f.dialog.OnStoreSettings = [&](const TKaenguruh::Remembered& r) { kept = r; };
        f.dialog.ShowModal = [&] {
            EXPECT_EQ(f.dialog.EdUKlNr.text(), "2");
            EXPECT_EQ(f.dialog.EdUKlName.text(), "Yardstick");
            EXPECT_EQ(f.dialog.EdUWfDauer.text(), c.stored.WfDauer);
            EXPECT_EQ(f.dialog.SpinUWfNr.value(), c.stored.WfNr);
            EXPECT_EQ(f.dialog.BtnStart.enabled(), c.startEnabled) << c.stored.WfDauer;
            EXPECT_FALSE(f.dialog.BtnDruck.enabled());
            f.dialog.EdUWfDauer.viewTextEdited("00:45");
            f.dialog.EdUWfDauerExit();
            f.dialog.SpinUWfNr.viewValueChanged(7);
            f.dialog.BtnCancelClick();
        };
        // Even after Cancel, the settings passed to OnStoreSettings carry the duration and race
        // number typed in the dialog, with the last field set to 1.
        EXPECT_TRUE(f.dialog.execute(c.stored));
        EXPECT_FALSE(f.dialog.visible());
        EXPECT_EQ(kept.WfDauer, "00:45");
        EXPECT_EQ(kept.WfNr, 7);
        EXPECT_EQ(kept.TagWfDauer, 1);
    }
}

} // namespace
} // namespace kw::kangaroo
