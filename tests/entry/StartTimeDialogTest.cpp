// The start-time dialog of a race and the elapsed times that follow its start times; the small
// helpers of the results page (time checks, start-time slots, sort keys, free places).

#include "ResultsFixture.h"
#include "entry/PlaceShifts.h"
#include "entry/RaceEntries.h"
#include "entry/ResultTimes.h"

namespace kw::entry::test {

namespace {

// Four classes of kinds R, Z, S and U, with entries only in class 2. So the dialog's fields cover
// every class, but times exist only for class 2.
class StartTimes : public ResultsFixture {
protected:
    void SetUp() override {
        addClass(1, "R");
        addClass(2, "Z");
        addClass(3, "S");
        addClass(4, "U");
        for (int i = 21; i <= 23; ++i)
            addEntry(std::to_string(i), 2);
        ready();
    }
    // Read straight from the table, not through the views.
    std::string startZeit(int classNo) {
        store::TableRows k(dm.table(store::TableId::Klassen));
        for (store::RecordId id : k.ids())
            if (k.integer(id, "KlNr") == classNo) return k.text(id, "StartZeit");
        return "?";
    }
};

TEST_F(StartTimes, TheDialogStoresTheRaceSlotAndTheElapsedTimesFollow) {
    choose("2", "3");
    go("21");
    // No start time is set yet, so the stored elapsed time equals the finish time, 11:00:00.
    type(page.EdZielZeit, "11:00:00");
    go("22");
    type(page.EdZielZeit, "10:04:00");
    EXPECT_EQ(stored("21", 3, "GesegZeit"), "11:00:00");

    bool shown = false;
    page.dlgStartZt.ShowModal = [&] {
        shown = true;
        TDlgStartZt& d = page.dlgStartZt;
        // Field numbers match class numbers. Class 1 is a place class, 3 has individual starts and
        // 5 is not defined; only 2 and 4 take a time.
        EXPECT_EQ(d.LblTitel.caption(), "Startzeit oder Zeitversatz pro Klasse eingeben für Wettfahrt 3");
        EXPECT_FALSE(d.field(1).enabled()) << "place class";
        EXPECT_FALSE(d.field(3).enabled()) << "individual starts";
        EXPECT_FALSE(d.field(5).enabled()) << "no class";
        EXPECT_TRUE(d.field(4).enabled());
        EXPECT_EQ(d.field(2).text(), "00:00:00");
        d.field(2).viewTextEdited("10:05:00");
        d.BtnOK.click();
    };
    int changed = 0;
    page.OnMarkChanged = [&] { ++changed; };
    // Boat 22 finished at 10:04:00, before the new start at 10:05:00, so its elapsed time turns
    // negative and this box is expected.
    messages.expect(MsgKind::Error, "Die errechnete gesegelte Zeit hat einen negativen Wert!*");
    page.BtnStartZeit.click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(changed, 1);
    // Fifteen slots of eight characters make 120. Race 3 takes characters 16 to 23, and the slots
    // before it are filled with zeros.
    EXPECT_EQ(startZeit(2).size(), 120u);
    EXPECT_EQ(startZeit(2).substr(16, 8), "10:05:00");
    EXPECT_EQ(startZeit(2).substr(0, 16), "00:00:0000:00:00");
    // 11:00:00 minus 10:05:00 gives 00:55:00; the negative time of 22 is stored as zero.
    EXPECT_EQ(stored("21", 3, "GesegZeit"), "00:55:00");
    EXPECT_EQ(stored("22", 3, "GesegZeit"), "00:00:00");
    EXPECT_EQ(working("23", "StartZt"), "10:05:00");
    EXPECT_EQ(page.EdKlStartZt.text(), "10:05:00");
}

TEST_F(StartTimes, CancelChangesNothing) {
    choose("2", "1");
    page.dlgStartZt.ShowModal = [&] {
        page.dlgStartZt.field(2).viewTextEdited("10:05:00");
        page.dlgStartZt.BtnAbbrechen.click();
    };
    page.BtnStartZeit.click();
    // The typed start time never reached the table.
    EXPECT_EQ(startZeit(2).find("10:05:00"), std::string::npos);
}

TEST(ResultTimesTest, TypedTimesAreCheckedForFormHoursAndMinutes) {
    using F = ResultTimes::Fault;
    struct Case {
        const char* text;
        bool clock;
        F fault;
    } cases[] = {{"10:00:00", true, F::None},
                 {"23:59:59", true, F::None},
                 {"24:00:00", true, F::ClockHours},
                 {"99:00:00", false, F::None},
                 {"12:60:00", false, F::MinutesSeconds},
                 {"12:00:61", true, F::MinutesSeconds},
                 {"1:00:00", false, F::Form},
                 {"10-00-00", false, F::Form},
                 {"10:0a:00", false, F::Form}};
    // With clock set, the hours stop at 23; without it, 99 passes. Minutes or seconds above 59
    // fail either way. Any shape other than two digits per part with colons is a form fault.
    for (const Case& c : cases)
        EXPECT_EQ(ResultTimes::check(c.text, c.clock), c.fault) << c.text;
}

TEST(ResultTimesTest, ElapsedTimesAndStartSlots) {
    EXPECT_EQ(ResultTimes::elapsed("10:00:00", "11:30:05").text, "01:30:05");
    EXPECT_TRUE(ResultTimes::elapsed("10:00:00", "09:59:59").negative);
    // A negative difference is flagged and its text clamped to zero; a blank start gives no text
    // at all.
    EXPECT_EQ(ResultTimes::elapsed("10:00:00", "09:59:59").text, "00:00:00");
    EXPECT_EQ(ResultTimes::elapsed("  :  :", "09:59:59").text, "");
    EXPECT_EQ(ResultTimes::slot("", 3), "00:00:00");
    // Each race has an eight-character slot, so race 2 reads characters 8 to 15.
    EXPECT_EQ(ResultTimes::slot("01:00:0002:00:00", 2), "02:00:00");
    const std::string s = ResultTimes::withSlot("12:00:00", 15, "01:02:03");
    EXPECT_EQ(s.size(), 120u);
    EXPECT_EQ(s.substr(0, 8), "00:00:00") << "a short text is replaced by fifteen zero slots";
    // Race 15 sits at offset 112, fourteen slots of eight in.
    EXPECT_EQ(s.substr(112), "01:02:03");
}

TEST(ResultOrderTest, SortKeysAndFreePlaces) {
    EXPECT_EQ(RaceEntries::sortKey("DNF", store::resultKindOf("R"), "", "3"), "7DNF");
    EXPECT_EQ(RaceEntries::sortKey("", store::resultKindOf("Z"), "01:00:00", ""), "300001:00:00");
    EXPECT_EQ(RaceEntries::sortKey("", store::resultKindOf("R"), "", "3"), "5  3");
    EXPECT_EQ(RaceEntries::sortKey("", store::resultKindOf("R"), "", ""), "5   ");
    // The first untaken place from the second argument on. From 2 with 1, 2, 3 and 5 taken it is
    // 4; with 2 to 6 taken it is 7; with none taken it is 3.
    EXPECT_EQ(PlaceShifts::firstFreePlace({1, 2, 3, 5}, 2, 5), 4);
    EXPECT_EQ(PlaceShifts::firstFreePlace({2, 3, 4, 5, 6}, 2, 6), 7);
    EXPECT_EQ(PlaceShifts::firstFreePlace({}, 3, 6), 3);
}

} // namespace
} // namespace kw::entry::test
