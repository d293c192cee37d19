/*
 * Checks the multi-class dialog against parameters that define classes 1 and 2 as kind P and class
 * 4 as kind S, with group scoring set for class 2. For the chosen purpose, open gives each class
 * box its caption, enabled state and tick. execute opens the dialog and runs the scripted
 * ShowModal. On OK it writes that purpose's marks back to the parameters and returns what was
 * ticked; on cancel the marks stay as they were.
 */
#include "entry/TDlgMehrKl.h"

#include "store/ClassParams.h"

#include <gtest/gtest.h>

namespace kw::entry {
namespace {

using Purpose = TDlgMehrKl::Purpose;

class TDlgMehrKlTest : public ::testing::Test {
protected:
    TDlgMehrKlTest() {
        define(1, "Opti A", "P");
        define(2, "Laser", "P");
        define(4, "Gesamt", "S");
        params.at(2).GroupScoring = true;
    }
    void define(int n, const std::string& name, const std::string& kind) {
        params.at(n).Defined = true;
        params.at(n).Name = name;
        params.at(n).ClassKind = store::classKindOf(kind);
    }
    store::ClassParams params;
    TDlgMehrKl dlg{params};
};

TEST_F(TDlgMehrKlTest, EachPurposeOffersItsClassesAndShowsItsMarks) {
    params.setMark(4, store::ClassMark::Print, true);
    dlg.open(Purpose::ResultEntry);
    EXPECT_EQ(dlg.LblUeberschrift.caption(), "Ergebnisse für Klassen . .");
    EXPECT_EQ(dlg.box(2).caption(), "2  Laser");
    EXPECT_TRUE(dlg.box(1).enabled());
    EXPECT_FALSE(dlg.box(4).enabled()); // secondary
    EXPECT_FALSE(dlg.box(3).enabled()); // not defined
    EXPECT_FALSE(dlg.box(4).checked());

    dlg.open(Purpose::Print);
    EXPECT_TRUE(dlg.box(4).enabled());
    EXPECT_TRUE(dlg.box(4).checked());
    // The extra argument disables the boxes, but the Print mark stays ticked.
    dlg.open(Purpose::Print, true);
    EXPECT_FALSE(dlg.box(4).enabled());
    EXPECT_TRUE(dlg.box(4).checked()); // a disabled box keeps its tick

    dlg.open(Purpose::Protocol);
    EXPECT_EQ(dlg.LblHinweis.caption(),
              "Klassen auswählen, für die ein Wf-Protokoll eingegeben werden sollen.");
    EXPECT_TRUE(dlg.box(4).enabled());
}

TEST_F(TDlgMehrKlTest, OkWritesTheMarksOfItsPurposeAndNamesTheTickedClasses) {
    dlg.ShowModal = [&] {
        dlg.box(2).viewToggled(true);
        dlg.box(4).viewToggled(true);
        dlg.BtnOK.click();
    };
    const auto& protocol = dlg.execute(Purpose::Protocol);
    EXPECT_TRUE(protocol.accepted);
    EXPECT_EQ(protocol.tickedText, "2, 4");
    // Ticking 2 and 4 gives the text "2, 4" and lead class 2. Only the Protocol marks change; the
    // result-entry marks do not.
    EXPECT_EQ(protocol.leadClass, 2);
    EXPECT_TRUE(params.at(2).ProtocolMark);
    EXPECT_FALSE(params.at(2).ResultEntryMark);

    dlg.ShowModal = [&] {
        dlg.box(1).viewToggled(true);
        dlg.box(2).viewToggled(true);
        dlg.BtnOK.click();
    };
    // Class 2, the only class with group scoring, is among the ticked ones, and the outcome
    // reports it.
    EXPECT_TRUE(dlg.execute(Purpose::ResultEntry).groupClass);
    EXPECT_TRUE(params.at(1).ResultEntryMark);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(TDlgMehrKlTest, NothingTickedClearsTheMarksAndCancelChangesNothing) {
    params.setMark(1, store::ClassMark::Protocol, true);
    dlg.ShowModal = [&] {
        dlg.box(2).viewToggled(true);
        dlg.BtnAbbrechen.click();
    };
    // On cancel, the tick on 2 is dropped and class 1 keeps its earlier Protocol mark.
    EXPECT_FALSE(dlg.execute(Purpose::Protocol).accepted);
    EXPECT_TRUE(params.at(1).ProtocolMark);
    EXPECT_FALSE(params.at(2).ProtocolMark);

    dlg.ShowModal = [&] {
        dlg.box(1).viewToggled(false);
        dlg.BtnOK.click();
    };
    // OK with every box unticked clears the marks and gives an empty text and lead class 0.
    const auto& outcome = dlg.execute(Purpose::Protocol);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.tickedText, "");
    EXPECT_EQ(outcome.leadClass, 0);
    EXPECT_FALSE(params.at(1).ProtocolMark);
}

} // namespace
} // namespace kw::entry
