/*
 * Tests the rebuild that refills the table of 15 class parameters from the class records. Each
 * test writes class records through the Klass view, runs the rebuild, and then reads back params,
 * the page links and the stored records. The tests cover the fallback crew size, final roles taken
 * from the hook that supplies the final class numbers, padding of the race marks, the values that
 * survive a rebuild, creating the crew table, and the group page flag.
 */
#include "RulesFixture.h"

#include "store/ClassParamsRebuild.h"
#include "store/FinalClassNumbers.h"
#include "store/TableRows.h"

namespace kw::store::test {
namespace {

class ClassParamsRebuildTest : public RulesFixture {
protected:
    // A class record written as a file would hold it (no rules).
    void putClass(int number, std::initializer_list<std::pair<const char*, Value>> fields) {
        // Each record is written inside its own BulkUpdate, which ends when putClass returns.
        BulkUpdate bulk(dm);
        View& k = view(ViewId::Klass);
        ASSERT_TRUE(k.insert());
        k.setInt("KlNr", number);
        // These are the defaults each record gets: crew size "2" and a race mark string of 15
        // zeros. The fields passed in are applied afterwards and override them, as class 5 does
        // with "3".
        k.setText("Msch_St", "2");
        k.setText("Gewert_Wf", std::string(15, '0'));
        for (const auto& [field, value] : fields)
            k.setValue(field, value);
        ASSERT_TRUE(k.post());
    }
    void rebuild() { rules.classParamsRebuild().rebuild(); }
};

TEST_F(ClassParamsRebuildTest, OnlyTheClassesOfTheTableAreDefined) {
    putClass(2, {{"KlName", std::string("Opti")},
                 {"Erg_Art", std::string("Z")},
                 {"Jahrgang", true},
                 {"Q_Fakt", 1.25},
                 {"W_Art", std::string("Känguruh-Start")},
                 {"Anz_Strei", 1}});
    putClass(5, {{"Msch_St", std::string("3")}, {"Kl_Art", std::string("S")}});
    rebuild();
    for (int n = 1; n <= 15; ++n) {
        // Only classes 2 and 5 have records; every other number stays undefined with crew size 1.
        EXPECT_EQ(params.at(n).Defined, n == 2 || n == 5) << n;
        EXPECT_EQ(params.at(n).CrewSize, n == 2 ? 2 : n == 5 ? 3 : 1) << n;
    }
    EXPECT_EQ(params.at(2).Name, "Opti");
    EXPECT_TRUE(params.at(2).Kangaroo);
    EXPECT_FLOAT_EQ(params.at(2).RankingFactor, 1.25f);
    EXPECT_EQ(params.at(2).Discards, 1);
    EXPECT_EQ(store::textOf(params.at(5).ClassKind), "S");
    // The largest crew size is class 5's 3, taken over the rebuilt records.
    EXPECT_EQ(params.largestCrewSize(), 3);
    EXPECT_TRUE(params.anyBirthYears());
    EXPECT_TRUE(params.anyTimedClass());
}

TEST_F(ClassParamsRebuildTest, ACrewSizeThatIsNoNumberCountsAsOne) {
    // An empty value and the non-numeric "x" both fall back to a crew size of 1, and so does the
    // largest crew size.
    putClass(1, {{"Msch_St", Value()}});
    putClass(2, {{"Msch_St", std::string("x")}});
    rebuild();
    EXPECT_EQ(params.at(1).CrewSize, 1);
    EXPECT_EQ(params.at(2).CrewSize, 1);
    EXPECT_EQ(params.largestCrewSize(), 1);
}

TEST_F(ClassParamsRebuildTest, FinalRolesFromTheFinalParameters) {
    // Final class 3, fleet-final groups 4 and 6, fleet overall 7; qualifying class 1.
    rules.classParamsRebuild().links().finalClasses = [] {
        return FinalClassNumbers::fromParameters("10211020304060007011", 1);
    };
    putClass(1, {{"MO-F", true}});
    putClass(3, {{"MO-F", true}});
    putClass(4, {{"MO-F", true}});
    putClass(7, {{"MO-F", true}});
    putClass(8, {{"MO-F", true}});
    putClass(9, {});
    rebuild();
    EXPECT_EQ(int(params.at(1).FinalRole), 1);
    EXPECT_EQ(int(params.at(3).FinalRole), 3);
    EXPECT_EQ(int(params.at(4).FinalRole), 4);
    EXPECT_EQ(int(params.at(7).FinalRole), 5);
    // Class 8 is marked MO-F but is not named by the parameters, and class 9 is not marked, so
    // both get role 0.
    EXPECT_EQ(int(params.at(8).FinalRole), 0);
    EXPECT_EQ(int(params.at(9).FinalRole), 0) << "roles only for classes of the final";
    EXPECT_TRUE(links.finalPage);

    // Making class 3 a secondary class (Kl_Art "S") moves it from role 3 to role 5 on the next
    // rebuild.
    ASSERT_TRUE(view(ViewId::Klass).locate("KlNr", {3}));
    {
        BulkUpdate bulk(dm);
        ASSERT_TRUE(view(ViewId::Klass).edit());
        view(ViewId::Klass).setText("Kl_Art", "S");
        ASSERT_TRUE(view(ViewId::Klass).post());
    }
    rebuild();
    EXPECT_EQ(int(params.at(3).FinalRole), 5) << "a secondary class of the final is the overall class";
}

TEST(FinalClassNumbers, ShortParametersReadAsZeros) {
    // A four-character parameter string leaves no final class. The qualifying number comes from
    // the second argument, and roleOf gives role 1 only to that class.
    const FinalClassNumbers n = FinalClassNumbers::fromParameters("1021", 4);
    EXPECT_EQ(n.finalClass, 0);
    EXPECT_EQ(n.qualifying, 4);
    EXPECT_EQ(n.roleOf(4), 1);
    EXPECT_EQ(n.roleOf(5), 0);
}

TEST_F(ClassParamsRebuildTest, ShortRaceMarksArePaddedAndStoredWithoutChangingTheRegatta) {
    putClass(4, {{"Gewert_Wf", std::string("0000")}});
    // changedMarks must not move: storing the padded marks is not counted as a change of the
    // regatta.
    const int marks = changedMarks;
    rebuild();
    TableRows rows(dm.table(TableId::Klassen));
    // The four-character mark is padded to 15 characters and written back into the class table.
    EXPECT_EQ(rows.text(*rows.firstId(), "Gewert_Wf"), "000000000000000");
    EXPECT_EQ(changedMarks, marks);
}

TEST_F(ClassParamsRebuildTest, MarksAndLastPlaceSurviveARebuild) {
    putClass(1, {});
    putClass(2, {});
    // The marks, the last place given and Scored are set outside the records, and the rebuild must
    // keep them.
    params.setMark(1, ClassMark::ResultEntry, true);
    params.setMark(2, ClassMark::Print, true);
    params.setMark(2, ClassMark::Protocol, true);
    params.setLastPlaceGiven(1, 9);
    params.at(2).Scored = true;
    rebuild();
    EXPECT_TRUE(params.at(1).ResultEntryMark);
    EXPECT_TRUE(params.at(2).PrintMark);
    EXPECT_TRUE(params.at(2).ProtocolMark);
    EXPECT_EQ(params.at(1).LastPlaceGiven, 9);
    EXPECT_TRUE(params.at(2).Scored);
}

TEST_F(ClassParamsRebuildTest, ACrewOfFourOrMoreCreatesTheCrewTableWithARecordPerEntry) {
    // The crew view and table are closed so that the test starts without a crew table; the hook
    // counts how often the rebuild asks for one.
    dm.view(ViewId::Crew).close();
    dm.table(TableId::Crew).close();
    putClass(1, {});
    const std::string a = addEntry("1", "", "1");
    const std::string b = addEntry("2", "", "1");
    int created = 0;
    rules.classParamsRebuild().links().createCrewTable = [&] {
        ++created;
        dm.table(TableId::Crew).create(dir.file("NewC.db"));
        dm.view(ViewId::Crew).open();
        return true;
    };
    rebuild();
    // Class 1 still has the crew size "2" that putClass writes by default.
    EXPECT_EQ(created, 0) << "crew size 2 needs no crew table";
    {
        BulkUpdate bulk(dm);
        ASSERT_TRUE(view(ViewId::Klass).locate("KlNr", {1}));
        ASSERT_TRUE(view(ViewId::Klass).edit());
        view(ViewId::Klass).setText("Msch_St", "4");
        ASSERT_TRUE(view(ViewId::Klass).post());
    }
    rebuild();
    EXPECT_EQ(created, 1);
    // Each of the two entries gets one crew record, found by the key that addEntry returned.
    EXPECT_EQ(rowCount(TableId::Crew), 2);
    EXPECT_TRUE(dm.table(TableId::Crew).findPrimary({a}));
    EXPECT_TRUE(dm.table(TableId::Crew).findPrimary({b}));
    rebuild();
    // A further rebuild does not call the hook again.
    EXPECT_EQ(created, 1) << "made once";
}

TEST_F(ClassParamsRebuildTest, GroupPageUntilTheFinalRaceIsScored) {
    putClass(1, {{"GR_Wert", true}});
    rebuild();
    // GR_Wert on a class turns the group page on. After a regatta record with MOF_FinWf set, the
    // next rebuild turns it off.
    EXPECT_TRUE(links.groupPage);
    EXPECT_FALSE(links.finalPage);
    View& r = view(ViewId::Regatta);
    ASSERT_TRUE(r.insert());
    r.setBool("MOF_FinWf", true);
    ASSERT_TRUE(r.post());
    rebuild();
    EXPECT_FALSE(links.groupPage);
}

} // namespace
} // namespace kw::store::test
