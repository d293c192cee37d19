// A failing store during the guarded steps of the results page: each step shows the error-number box
// with its own number, undoes what it had begun, and puts the lists back, so that the operator can
// go on at once.

#include "ResultsFixture.h"

#include "store/Value.h"

#include <functional>
#include <memory>
#include <ostream>

namespace kw::entry::test {

namespace {

// Texts the scripted message box must show, in this order, while a place is inserted. First comes
// the question for a place that already exists in the class, answered No in the cases below. Then
// comes the insertion question, answered Yes, which starts the place shifts.
constexpr const char* kTie =
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dies als Totes*";
constexpr const char* kInsert =
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dieser Rangplatz*";
// The warning shown when an entered place is removed; the gap-closing case answers it Yes.
constexpr const char* kCloseGap = "Sie haben den Rang gelöscht!*";

// Declared ahead because the steps held in Case take the fixture by reference, and the fixture is
// defined after Case.
class ResultFailure;
// One step made to fail: what leads up to it (no failure yet), where the store fails, what the
// operator then does, the number in the box, and what must hold afterwards.
struct Case {
    const char* name;
    // Runs with no failure armed and before the SegDr state is remembered, so only calls made
    // during act count toward nth.
    std::function<void(ResultFailure&)> before;
    ViewId view;
    // Picks which of the view's event handlers failAt wraps.
    enum Event { AfterPost, AfterScroll, FieldChange } event;
    int nth; // the nth call of the event after `before` fails
    // The operator's step; it runs once the error box with number is expected.
    std::function<void(ResultFailure&)> act;
    int number;
    // Checks made after the error box, when the counter is used up, so further steps made here
    // pass.
    std::function<void(ResultFailure&)> after;
};

// GoogleTest uses this to print a parameter in failure messages; only the name is written, since
// the functions cannot be printed.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Class 1 with places (boats 11 to 17, and a Danish 12), class 3 timed by stopwatch (31 to 33); the
// boats carry bow numbers 9, 10, 8 ... so that the bow-number order differs from the key order.
class ResultFailure : public ResultsFixture, public ::testing::WithParamInterface<Case> {
public:
    using ResultsFixture::candidates;
    using ResultsFixture::choose;
    using ResultsFixture::clickCandidate;
    using ResultsFixture::focused;
    using ResultsFixture::go;
    using ResultsFixture::messages;
    using ResultsFixture::page;
    using ResultsFixture::params;
    using ResultsFixture::placeOf;
    using ResultsFixture::search;
    using ResultsFixture::stored;
    using ResultsFixture::type;
    using ResultsFixture::working;

    void SetUp() override {
        addClass(1, "R");
        addClass(3, "Z");
        for (int i = 11; i <= 17; ++i)
            addEntry(std::to_string(i), 1);
        // A second sail number 12 in class 1, so a search for 12 finds two entries and the choice
        // list opens.
        addEntry("12", 1, "DEN");
        for (int i = 31; i <= 33; ++i)
            addEntry(std::to_string(i), 3);
        // Bow numbers are written straight into the table rows, one per record, in the order of
        // ids().
        store::TableRows s(dm.table(store::TableId::Segler));
        int bow = 9;
        for (store::RecordId id : s.ids()) {
            store::Record r = s.record(id);
            s.set(r, "BugNr", std::to_string(bow));
            // Gives 9, 10 and 8, then adds ten each time: 18, 28, 38 and so on. So the three
            // smallest bow numbers fall on the first three records and sort as 8, 9, 10, while
            // those records' keys run first, second, third.
            bow = bow == 9 ? 10 : bow == 10 ? 8 : bow + 10;
            s.update(id, r);
        }
        // Runs after every entry exists, so the entry counts and class parameters include them.
        ready();
    }

    // The nth call of a record event of the view throws, as a failing write of the store does; the
    // handler of the record rules runs first. Later calls pass again.
    void failAt(ViewId id, Case::Event event, int nth) {
        // Taken by reference, so the assignments below replace the view's own handlers.
        store::ViewEvents& e = dm.view(id).events();
        // Shared because the wrapper is copied into the stored std::function and outlives this
        // call, and every copy must count down the same number.
        auto left = std::make_shared<int>(nth);
        auto fire = [left] {
            // With nth 2, the first call takes the count from 2 to 1 and passes, and the second
            // takes it to 0 and throws. At 0 the test fails, so no later call throws.
            if (*left > 0 && --*left == 0) throw store::StoreError("disk I/O error");
        };
        switch (event) {
        case Case::AfterPost:
            // The earlier handler is captured by value and run first, so the record rules still do
            // their work before the failure.
            e.afterPost = [old = e.afterPost, fire](store::View& v) {
                if (old) old(v);
                fire();
            };
            break;
        case Case::AfterScroll:
            e.afterScroll = [old = e.afterScroll, fire](store::View& v) {
                if (old) old(v);
                fire();
            };
            break;
        case Case::FieldChange:
            e.fieldChange = [old = e.fieldChange, fire](store::View& v, int field) {
                // With no earlier handler the change counts as accepted; when fire throws, this
                // verdict is never returned.
                const bool accepted = !old || old(v, field);
                fire();
                return accepted;
            };
            break;
        }
    }

    // Chooses the class and race 1, then switches into finishing-order mode. The ASSERT leaves
    // only this helper on failure.
    void finishOrder(const std::string& classText) {
        choose(classText, "1");
        page.BtnZieleinlauf.click();
        ASSERT_TRUE(page.finishOrderMode());
    }
    // Working places of boats 11 to 17, joined by commas, with an empty field for a missing place.
    // With places 1 to 3 given, the result is "1,2,3,,,,".
    std::string placesOfClass1() {
        std::string s;
        for (int i = 11; i <= 17; ++i)
            s += (i > 11 ? "," : "") + working(std::to_string(i));
        return s;
    }
    // Index and filter of the view the place shifts write through.
    std::string segDrState() {
        // Compared with segDrBefore to show that a failed shift left this view's index and filter
        // as they were.
        store::View& dr = dm.view(ViewId::SegDr);
        return dr.indexName() + "|" + dr.filter() + "|" + (dr.filtered() ? "on" : "off");
    }
    void useBowNumbers() {
        // Switches the regatta to bow numbers and makes the page reread its options. It must run
        // before finishOrder so the window shows them.
        store::View& r = dm.view(ViewId::Regatta);
        ASSERT_TRUE(r.edit());
        r.setBool("BugNr_SNr", true);
        ASSERT_TRUE(r.post());
        page.applyOptions();
    }

    // Filled by the test body after before has run.
    std::string segDrBefore;
};

// Nothing of a failed recording stays: the boat waits in the window without a place or a result row,
// and the next recording gives the place the failed one would have given.
void nothingRecorded(ResultFailure& f, const std::string& sail) {
    EXPECT_EQ(f.working(sail), "");
    EXPECT_EQ(f.stored(sail, 1), "<none>");
    // All eight class-1 entries, the Danish 12 included, are still candidates.
    EXPECT_EQ(f.candidates(), 8);
    EXPECT_EQ(f.page.rowCount(), 0);
    EXPECT_EQ(f.params.at(1).LastPlaceGiven, 0);
    EXPECT_FALSE(f.page.segZE().isEditing());
    // Searching 11 now records a boat. Its place 1 shows that the failed recording left no place
    // taken.
    f.search("11");
    EXPECT_EQ(f.stored("11", 1), "1");
    EXPECT_EQ(f.page.seg().asInt("Count"), 1001) << "the running number was put back";
}

TEST_P(ResultFailure, ShowsTheNumberOfTheStepAndRecovers) {
    const Case& c = GetParam();
    // The order matters. The lead-up runs unarmed, then the SegDr state is taken, then the failure
    // is armed, and the error box is expected before act can show it.
    if (c.before) c.before(*this);
    segDrBefore = segDrState();
    failAt(c.view, c.event, c.nth);
    messages.expect(MsgKind::Error, "Fehler-Nr.:  " + std::to_string(c.number) +
                                        "\rIn der Kielwasser-Anwendung ist ein Fehler aufgetreten!*");
    c.act(*this);
    EXPECT_TRUE(messages.allExpectedShown()) << "no error-number box";
    // The error context must be back at zero, so every step that was entered was also left.
    EXPECT_EQ(errors.current(), 0);
    EXPECT_FALSE(page.seg().isEditing());
    c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ResultFailure,
    ::testing::Values(
        Case{"ChoiceLineInFinishingOrder",
             [](ResultFailure& f) {
                 // Two entries match 12, so the choice list opens. Choosing its second line
                 // records the boat, and the first SegZE post fails.
                 f.finishOrder("1");
                 f.search("12");
             },
             ViewId::SegZE, Case::AfterPost, 1,
             [](ResultFailure& f) { f.page.LBoxSuchSNr.viewDoubleClicked(1); }, 221,
             [](ResultFailure& f) {
                 EXPECT_FALSE(f.page.LBoxSuchSNr.visible());
                 nothingRecorded(f, "12");
             }},
        Case{"ChoiceLineInListMode",
             [](ResultFailure& f) {
                 f.choose("1", "1");
                 f.go("14");
                 f.search("12");
             },
             ViewId::Seg, Case::AfterScroll, 1,
             [](ResultFailure& f) { f.page.LBoxSuchSNr.viewDoubleClicked(0); }, 221,
             [](ResultFailure& f) {
                 // The list was reloaded, so the current row is its last entry, not the 14 chosen
                 // before.
                 EXPECT_EQ(f.page.seg().asText("SNr"), "17") << "the shown list's last entry is current";
                 EXPECT_EQ(f.page.EdKlasse.text(), "1");
                 EXPECT_EQ(f.page.rowCount(), 8);
             }},
        Case{"SearchInFinishingOrderBeforeThePlaceIsStored", [](ResultFailure& f) { f.finishOrder("1"); },
             ViewId::SegZE, Case::AfterPost, 1, [](ResultFailure& f) { f.search("13"); }, 222,
             [](ResultFailure& f) { nothingRecorded(f, "13"); }},
        Case{"SearchInFinishingOrderAfterThePlaceWasStored", [](ResultFailure& f) { f.finishOrder("1"); },
             ViewId::SegZE, Case::AfterPost, 2, [](ResultFailure& f) { f.search("13"); }, 222,
             [](ResultFailure& f) { nothingRecorded(f, "13"); }},
        Case{"SearchInFinishingOrderKeepsTheCandidatePosition",
             [](ResultFailure& f) {
                 f.finishOrder("1");
                 // Moves SegZE to the candidate in row 5, a position that must survive the failed
                 // search.
                 ASSERT_TRUE(f.page.segZE().findKey({f.page.zielEinlauf.keyAt(5)}));
             },
             ViewId::SegZE, Case::AfterPost, 1, [](ResultFailure& f) { f.search("13"); }, 222,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.page.segZE().asText("SSNr"), f.page.zielEinlauf.keyAt(5));
                 EXPECT_EQ(f.candidates(), 8);
             }},
        Case{"SearchInListMode",
             [](ResultFailure& f) {
                 f.choose("1", "1");
                 f.go("16");
             },
             ViewId::Seg, Case::AfterScroll, 1, [](ResultFailure& f) { f.search("13"); }, 223,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.page.seg().asText("SNr"), "16") << "back at the remembered position";
                 EXPECT_EQ(f.page.rowCount(), 8);
                 // The counter is used up, so the same search now succeeds.
                 f.search("13");
                 EXPECT_EQ(f.page.seg().asText("SNr"), "13");
             }},
        Case{"BowNumberSortOfTheFinishOrderWindow",
             [](ResultFailure& f) {
                 // Bow numbers are on before the finishing order opens. Clicking the title of
                 // column 2 sorts by bow number, and the third SegZE post of that sort fails.
                 f.useBowNumbers();
                 f.finishOrder("1");
             },
             ViewId::SegZE, Case::AfterPost, 3, [](ResultFailure& f) { f.page.zielEinlauf.titleClicked(2); },
             226,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.page.zielEinlauf.cellText(0, 1), "11") << "the rows keep their order";
                 EXPECT_FALSE(f.page.segZE().isEditing());
                 EXPECT_EQ(f.candidates(), 8);
                 // A second click sorts by bow number in numeric order, 8, 9, 10; text order would
                 // put 10 first.
                 f.page.zielEinlauf.titleClicked(2);
                 EXPECT_EQ(f.page.zielEinlauf.cellText(0, 2), "8");
                 EXPECT_EQ(f.page.zielEinlauf.cellText(1, 2), "9");
                 EXPECT_EQ(f.page.zielEinlauf.cellText(2, 2), "10");
             }},
        Case{"RecordingAClickedBoat", [](ResultFailure& f) { f.finishOrder("1"); }, ViewId::SegZE,
             Case::AfterPost, 2, [](ResultFailure& f) { f.clickCandidate("15"); }, 240,
             [](ResultFailure& f) { nothingRecorded(f, "15"); }},
        Case{"RefreshAfterTheRecording", [](ResultFailure& f) { f.finishOrder("1"); }, ViewId::Seg,
             Case::AfterScroll, 1, [](ResultFailure& f) { f.clickCandidate("15"); }, 241,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.stored("15", 1), "1") << "the recording itself stays";
                 // Seven candidates remain and there is one result row: only the refresh after the
                 // recording failed.
                 EXPECT_EQ(f.candidates(), 7);
                 EXPECT_EQ(f.page.rowCount(), 1);
                 EXPECT_EQ(f.page.seg().asText("SNr"), "15");
                 // The next click gets place 2, following the kept place 1.
                 f.clickCandidate("11");
                 EXPECT_EQ(f.stored("11", 1), "2");
             }},
        Case{"PlaceInsertion",
             [](ResultFailure& f) {
                 f.choose("1", "1");
                 // sail[1] - '0' turns the second digit into the place: 11 gets 1, 12 gets 2 and
                 // 13 gets 3.
                 for (const char* sail : {"11", "12", "13"})
                     f.placeOf(sail, std::to_string(sail[1] - '0'));
                 // Queued in before, so these two confirmations come ahead of the error box in the
                 // expected order.
                 f.messages.expect(MsgKind::Confirmation, kTie, Answer::No)
                     .expect(MsgKind::Confirmation, kInsert, Answer::Yes);
             },
             ViewId::SegDr, Case::AfterPost, 2, [](ResultFailure& f) { f.placeOf("15", "1"); }, 230,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.placesOfClass1(), "1,2,3,,,,") << "no place moved, none given";
                 EXPECT_EQ(f.stored("12", 1), "2");
                 // The place shifts write through SegDr, and its index and filter must be put
                 // back.
                 EXPECT_EQ(f.segDrState(), f.segDrBefore);
                 EXPECT_EQ(f.page.EdRang.text(), "");
                 // Focus returns to the emptied place field, so a new place can be typed at once.
                 EXPECT_EQ(f.focused, "EdRang");
             }},
        Case{"GapClosingOfARemovedPlace",
             [](ResultFailure& f) {
                 f.choose("1", "1");
                 for (const char* sail : {"11", "12", "13", "14"})
                     f.placeOf(sail, std::to_string(sail[1] - '0'));
                 // Removing the place of 12 raises this warning; the second SegDr post of the gap
                 // closing fails.
                 f.messages.expect(MsgKind::Warning, kCloseGap, Answer::Yes);
             },
             ViewId::SegDr, Case::AfterPost, 2, [](ResultFailure& f) { f.placeOf("12", ""); }, 231,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.placesOfClass1(), "1,2,3,4,,,") << "the removed place and the others stay";
                 EXPECT_EQ(f.stored("14", 1), "4");
                 EXPECT_EQ(f.segDrState(), f.segDrBefore);
             }},
        Case{"GapClosingOfANotFinishedCode",
             [](ResultFailure& f) {
                 f.choose("1", "1");
                 for (const char* sail : {"11", "12", "13", "14"})
                     f.placeOf(sail, std::to_string(sail[1] - '0'));
                 // 12 is made current so the DNF code goes to its row. The code closes a gap in
                 // the same way as a removal, hence the same number 231.
                 f.go("12");
             },
             ViewId::SegDr, Case::AfterPost, 1, [](ResultFailure& f) { f.type(f.page.EdDNF, "DNF"); }, 231,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.placesOfClass1(), "1,2,3,4,,,");
                 EXPECT_EQ(f.stored("12", 1, "DNF"), "");
                 EXPECT_EQ(f.page.EdDNF.text(), "");
                 EXPECT_EQ(f.focused, "EdDNF");
             }},
        Case{"TimeCheck",
             [](ResultFailure& f) {
                 // Class 3 is timed by stopwatch. Boat 32 gets a finish time whose first field
                 // change fails.
                 f.choose("3", "1");
                 f.go("32");
             },
             ViewId::Seg, Case::FieldChange, 1,
             [](ResultFailure& f) { f.type(f.page.EdZielZeit, "01:00:00"); }, 232,
             [](ResultFailure& f) {
                 EXPECT_EQ(f.stored("32", 1, "GestopZeit"), "<none>");
                 EXPECT_EQ(f.working("32", "GestopZt"), "");
                 EXPECT_EQ(f.page.EdZielZeit.text(), "");
                 EXPECT_EQ(f.focused, "EdZielZeit");
                 // Typed again with the counter used up, the time is stored both as the stopwatch
                 // time and the elapsed time.
                 f.type(f.page.EdZielZeit, "01:00:00");
                 EXPECT_EQ(f.stored("32", 1, "GestopZeit"), "01:00:00");
                 EXPECT_EQ(f.stored("32", 1, "GesegZeit"), "01:00:00");
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A failure inside the recovery of a failed step (here the list put back where it was) is reported
// with the step's number too, and the step is undone all the same.
class ResultRecoveryFailure : public ResultFailure {};

TEST_F(ResultRecoveryFailure, AFailureWhileRecoveringIsReportedAndTheStepUndone) {
    // The same lead-up as PlaceInsertion: places 1 to 3, then the two confirmations for giving 15
    // place 1.
    choose("1", "1");
    for (const char* sail : {"11", "12", "13"})
        placeOf(sail, std::to_string(sail[1] - '0'));
    messages.expect(MsgKind::Confirmation, kTie, Answer::No)
        .expect(MsgKind::Confirmation, kInsert, Answer::Yes);
    // The failing post sets broken, and every later scroll of the shown list then throws. So the
    // recovery that puts the list back fails as well.
    auto broken = std::make_shared<bool>(false);
    auto posts = std::make_shared<int>(0);
    store::ViewEvents& dr = dm.view(ViewId::SegDr).events();
    dr.afterPost = [old = dr.afterPost, broken, posts](store::View& v) {
        if (old) old(v);
        // Counts the posts of SegDr; the second one throws, as nth 2 does in failAt.
        if (++*posts == 2) {
            *broken = true;
            throw store::StoreError("disk I/O error");
        }
    };
    store::ViewEvents& shown = dm.view(ViewId::Seg).events();
    shown.afterScroll = [old = shown.afterScroll, broken](store::View& v) {
        if (old) old(v);
        if (*broken) throw store::StoreError("disk I/O error");
    };
    // Any number of error boxes is allowed here, because they are counted below.
    messages.allowAll(Answer::Ok);
    placeOf("15", "1");
    *broken = false;
    int boxes = 0;
    // Every error box shown must carry the step's number 230.
    for (const auto& m : messages.shown()) {
        if (m.kind != MsgKind::Error) continue;
        EXPECT_TRUE(m.text.starts_with("Fehler-Nr.:  230\r")) << m.text;
        ++boxes;
    }
    EXPECT_GE(boxes, 2) << "the failure while recovering is reported too";
    EXPECT_EQ(errors.current(), 0);
    EXPECT_EQ(placesOfClass1(), "1,2,3,,,,") << "no place moved, none given";
    EXPECT_EQ(stored("12", 1), "2");
    EXPECT_EQ(stored("15", 1), "<none>");
}

} // namespace
} // namespace kw::entry::test
