// Final planning on real tables: dealing the boats, the race marks of the final classes, the stored
// parameters, the page's checks (which change nothing) and the final-phase option.

#include "groups/GroupFixture.h"
#include "platform/Platform.h"
#include "store/EntryCount.h"

#include <gtest/gtest.h>

using namespace kw;
using kw::platform::Answer;
using kw::platform::MsgKind;

namespace {

// 25 boats ranked 1 to 25 (boat b has rank b) in the qualifying class 1; classes 2 (final), 3, 4, 5
// (fleet groups), 6 (fleet overall, secondary), 7 (overall, secondary), all marked MO-F; class 8
// is a primary class without the mark.
struct Planning : groups::test::GroupFixture {
    std::vector<std::string> keys;
    groups::TSheetFinale page{state, platform.messages};

    Planning() {
        addMarkedClass(1, "P", false, true, 1);
        for (int n : {2, 3, 4, 5})
            addMarkedClass(n, "P", false, true);
        addMarkedClass(6, "S", false, true);
        addMarkedClass(7, "S", false, true);
        addMarkedClass(8, "P", false, false);
        setClassMarks(1, "111111100000000");
        for (int b = 1; b <= 25; ++b) {
            keys.push_back(addEntry(std::to_string(100 + b), 1));
            setEntry(keys.back(), "GesamtRg", std::to_string(b));
            setEntry(keys.back(), "SK2", "9");
        }
        store::recountEntries(tables.dm, &params);
        page.regattaOpened();
    }
    void set(page::SpinEdit& field, int value) {
        field.viewValueChanged(value);
        field.viewFocusChanged(false);
    }
    // Ticks the option and fills the page: final race 8, `boats` boats, the classes given.
    void fill(int boats, int fleetGroups, int overall) {
        platform.messages.expect(MsgKind::Confirmation, "WICHTIG!*", Answer::Ok);
        page.CbFinalParam.viewToggled(true);
        ASSERT_TRUE(page.unlocked());
        set(page.SpinEdFinalWF, 8);
        if (boats != 10)
            platform.messages.expect(MsgKind::Warning, "Sie haben " + std::to_string(boats) +
                                                           " Boote für das Finale geplant.*");
        set(page.SpinEdFinalBoote, boats);
        set(page.SpinEdFinalPKl, 2);
        page.SpinEdFlottGrup.viewValueChanged(fleetGroups);
        set(page.SpinEdFlott1PKl, 3);
        if (fleetGroups > 1) set(page.SpinEdFlott2PKl, 4), set(page.SpinEdFlottenSKl, 6);
        if (fleetGroups > 2) set(page.SpinEdFlott3PKl, 5);
        set(page.SpinEdGesamtSKl, overall);
    }
    std::string field(int boat, const std::string& name) {
        return entry(keys.at(std::size_t(boat - 1)), name);
    }
};

TEST(FinalPlanning, OneFleetGroupLeavesTheSecondSecondaryClass) {
    Planning p;
    p.fill(10, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    EXPECT_FALSE(p.page.unlocked());
    for (int b = 1; b <= 25; ++b) {
        EXPECT_EQ(p.field(b, "PKl"), b <= 10 ? "2" : "3") << "boat " << b;
        EXPECT_EQ(p.field(b, "SK1"), "7") << "boat " << b;
        EXPECT_EQ(p.field(b, "SK2"), "9") << "boat " << b;
    }
    // The final classes get the qualification races fixed, and its discards.
    for (int n : {2, 3, 7}) {
        EXPECT_EQ(p.klass(n, "Gewert_Wf"), "222222200000000") << n;
        EXPECT_EQ(p.klass(n, "Anz_Strei"), "1") << n;
    }
    EXPECT_EQ(p.klass(4, "Gewert_Wf"), "000000000000000"); // no fleet group 2 planned
    const groups::FinalParameters stored = groups::FinalParameters::read(p.tables.dm, 0);
    EXPECT_TRUE(stored.Option);
    EXPECT_EQ(stored.storedText(), "10831010203000000070");
    EXPECT_EQ(p.state.final.Qualifying, 1);
}

TEST(FinalPlanning, ThreeFleetGroupsInMeanderOrderAndNoOverallClass) {
    Planning p;
    p.setEntry(p.keys[0], "SK1", "7");
    p.fill(10, 3, 0);
    p.page.BtnFinalUebernehmen.click();
    const int groups[] = {1, 2, 3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1, 2, 3};
    for (int b = 1; b <= 25; ++b) {
        EXPECT_EQ(p.field(b, "PKl"), b <= 10 ? "2" : std::to_string(2 + groups[b - 11])) << "boat " << b;
        EXPECT_EQ(p.field(b, "SK2"), b <= 10 ? "" : "6") << "boat " << b;
        EXPECT_EQ(p.field(b, "SK1"), "") << "boat " << b;
    }
}

TEST(FinalPlanning, EightBoatsAfterTheWarning) {
    Planning p;
    p.fill(8, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    EXPECT_EQ(p.page.SpinEdFinalBoote.value(), 8);
    EXPECT_EQ(p.field(8, "PKl"), "2");
    EXPECT_EQ(p.field(9, "PKl"), "3");
    EXPECT_TRUE(p.platform.messages.allExpectedShown());
}

TEST(FinalPlanning, StoredParametersReadBackExactly) {
    groups::FinalParameters f;
    f.FinalRace = 8;
    f.MultiplierCode = 3;
    f.Boats = 10;
    f.FleetGroups = 1;
    f.FinalClass = 2;
    f.FleetClasses = {3, 0, 0};
    EXPECT_EQ(f.storedText(), "10831010203000000000");
    const groups::FinalParameters back = groups::FinalParameters::fromStored(f.storedText(), true, true, 4);
    EXPECT_EQ(back.storedText(), f.storedText());
    EXPECT_EQ(back.Qualifying, 4);
    EXPECT_FLOAT_EQ(groups::FinalParameters::fromStored("10821010203000000001", false, false, 0).multiplier(),
                    1.5f);
    EXPECT_TRUE(groups::FinalParameters::fromStored("10821010203000000001", false, false, 0).NotSailed);
}

// Every failing check of "Übernehmen" is shown, and nothing is written.
TEST(FinalPlanning, FailedChecksChangeNothing) {
    Planning p;
    p.platform.messages.expect(MsgKind::Confirmation, "WICHTIG!*", Answer::Ok);
    p.page.CbFinalParam.viewToggled(true);
    p.page.SpinEdFlottGrup.viewValueChanged(3);
    const auto before = p.snapshot();
    for (const char* message :
         {"Bitte wählen Sie die Wettfahrt für das Finale!", "Für das Finale muß eine Primärklassen-Nr.*",
          "Für das Flottenfinale muß eine Primärklassen-Nr.*",
          "Da das Flottenfinale in Gruppen gesegelt werden*",
          "Das Flottenfinale soll in drei Gruppen gesegelt werden.*", "Das Flottenfinale soll in Gruppen*"})
        p.platform.messages.expect(MsgKind::Error, message);
    p.page.BtnFinalUebernehmen.click();
    EXPECT_TRUE(p.platform.messages.allExpectedShown());
    EXPECT_EQ(p.snapshot(), before);
    EXPECT_FALSE(p.state.final.Option);

    // A class field that fails its check is set to 0 and refocused.
    struct Case {
        page::SpinEdit* field;
        int value;
        const char* message;
    };
    const Case cases[] = {
        {&p.page.SpinEdFinalPKl, 6, "Klassennummer 6 ist eine Sekundärklasse!"},
        {&p.page.SpinEdFinalPKl, 8, "Die Klassennummer 8 wurde nicht als MO_F-Klasse gekenzeichnet!"},
        {&p.page.SpinEdFinalPKl, 12, "Klassennummer 12 existiert nicht!*"},
        {&p.page.SpinEdGesamtSKl, 3, "Klassennummer 3 ist eine Primärklasse!"},
    };
    for (const Case& c : cases) {
        p.platform.messages.expect(MsgKind::Error, c.message);
        p.set(*c.field, c.value);
        EXPECT_EQ(c.field->value(), 0) << c.message;
    }
    p.set(p.page.SpinEdFlott1PKl, 3);
    p.platform.messages.expect(MsgKind::Error,
                               "Die Klassennummer 3 ist zur Wertung des Flottenfinales vorgesehen!");
    p.set(p.page.SpinEdFinalPKl, 3);
    EXPECT_EQ(p.snapshot(), before);
}

TEST(FinalPlanning, UntickingAfterTheFinalRaceWasScoredChangesNothing) {
    Planning p;
    p.fill(10, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    p.state.final.FinalRaceScored = true;
    const auto before = p.snapshot();
    p.platform.messages.expect(MsgKind::Information, "Die Finalwettfahrt wurde bereits gewertet!*");
    p.page.CbFinalParam.viewToggled(false);
    EXPECT_TRUE(p.page.CbFinalParam.checked());
    EXPECT_EQ(p.snapshot(), before);
}

// Every record of the class and entry tables as a line of its field texts.
std::vector<std::string> classesAndEntries(Planning& p) {
    std::vector<std::string> all;
    for (store::TableId id : {store::TableId::Klassen, store::TableId::Segler}) {
        store::TableRows rows(p.tables.dm.table(id));
        for (store::RecordId r : rows.ids()) {
            std::string line;
            for (const store::Value& v : rows.record(r))
                line += store::valueText(v) + "|";
            all.push_back(line);
        }
    }
    return all;
}

// Un-planning gives every dealt boat back the classes it had and the final classes their marks.
TEST(FinalPlanning, UnplanningBeforeTheFinalRestoresWhatThePlanReplaced) {
    Planning p;
    const auto before = classesAndEntries(p);
    p.fill(10, 2, 7);
    p.page.BtnFinalUebernehmen.click();
    ASSERT_EQ(p.field(1, "PKl"), "2");
    p.platform.messages.expect(MsgKind::Confirmation, groups::TSheetFinale::kChangePlanQuestion, Answer::Yes);
    p.page.CbFinalParam.viewToggled(false);
    EXPECT_FALSE(p.page.CbFinalParam.checked());
    EXPECT_EQ(p.field(1, "PKl"), "1");
    EXPECT_EQ(p.field(11, "SK2"), "9");
    EXPECT_EQ(classesAndEntries(p), before);
    EXPECT_FALSE(groups::FinalParameters::read(p.tables.dm, 0).Option);
}

// A scored class that has nothing to do with the final (a Laser class whose boats rank among the
// best of the regatta) keeps its boats through planning and un-planning, and still scores.
TEST(FinalPlanning, AnUnrelatedScoredClassKeepsItsBoats) {
    Planning p;
    std::vector<std::string> lasers;
    for (int b = 1; b <= 3; ++b) {
        lasers.push_back(p.addEntry(std::to_string(200 + b), 8));
        p.setEntry(lasers.back(), "GesamtRg", std::to_string(b));
        p.setEntry(lasers.back(), "SK1", "9");
        p.addResult(lasers.back(), 1, {{"GesegRang", std::to_string(b)}});
    }
    store::recountEntries(p.tables.dm, &p.params);
    p.platform.messages.allowAll(Answer::Ok);
    ASSERT_EQ(p.groupEngine.start(8, scoring::RaceMarks("1"), 0, false), scoring::RunOutcome::Written);
    p.platform.messages.clear();
    const auto before = classesAndEntries(p);

    p.fill(10, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    for (const std::string& key : lasers) {
        EXPECT_EQ(p.entry(key, "PKl"), "8") << key;
        EXPECT_EQ(p.entry(key, "SK1"), "9") << key;
    }
    // The final takes the ten best of the qualifying class, not the Lasers ranked above them.
    for (int b = 1; b <= 25; ++b)
        EXPECT_EQ(p.field(b, "PKl"), b <= 10 ? "2" : "3") << "boat " << b;
    EXPECT_EQ(p.klass(8, "Anz_Segler"), "3");

    p.platform.messages.expect(MsgKind::Confirmation, groups::TSheetFinale::kChangePlanQuestion, Answer::Yes);
    p.page.CbFinalParam.viewToggled(false);
    EXPECT_EQ(classesAndEntries(p), before);
    p.platform.messages.allowAll(Answer::Ok);
    EXPECT_EQ(p.groupEngine.start(8, scoring::RaceMarks("1"), 0, false), scoring::RunOutcome::Written);
    EXPECT_EQ(p.entry(lasers[0], "GesamtRg"), "1");
}

// After the regatta was opened again the plan's memory is gone: the boats of the final and fleet
// classes go back to the qualifying class, and every other boat stays as it is.
TEST(FinalPlanning, UnplanningAfterReopeningReturnsTheBoatsToTheQualifyingClass) {
    Planning p;
    const std::string laser = p.addEntry("301", 8);
    p.setEntry(laser, "SK1", "7");
    p.fill(10, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    p.page.regattaClosed();
    p.page.regattaOpened();
    p.platform.messages.expect(MsgKind::Confirmation, groups::TSheetFinale::kChangePlanQuestion, Answer::Yes);
    p.page.CbFinalParam.viewToggled(false);
    for (int b = 1; b <= 25; ++b) {
        EXPECT_EQ(p.field(b, "PKl"), "1") << "boat " << b;
        EXPECT_EQ(p.field(b, "SK1"), "") << "boat " << b;
        EXPECT_EQ(p.field(b, "SK2"), "9") << "boat " << b;
    }
    EXPECT_EQ(p.entry(laser, "PKl"), "8");
    EXPECT_EQ(p.entry(laser, "SK1"), "7");
}

// While the final phase is on, only classes marked MO-F can be scored.
TEST(FinalScoring, ClassWithoutTheMarkIsRefusedInTheFinalPhase) {
    Planning p;
    p.fill(10, 1, 7);
    p.page.BtnFinalUebernehmen.click();
    p.addResult(p.keys[0], 1, {{"GesegRang", "1"}});
    p.setEntry(p.keys[0], "SK3", "8");
    p.platform.messages.expect(MsgKind::Error, "Die Klasse 8 hat kein \"MO-F\"-Kennzeichen*");
    EXPECT_EQ(p.groupEngine.start(8, scoring::RaceMarks("1"), 0, false), scoring::RunOutcome::Aborted);
}

} // namespace
