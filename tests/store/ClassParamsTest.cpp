/*
 * Checks the fixed table of parameters for class numbers 1 to 15 on its own, without a store. The
 * tests cover its fresh state and the range checks, which throw std::out_of_range. They also cover
 * marks and last places set for one class or for all, and the difference between resetForRebuild,
 * which keeps run state, and resetAll, which clears everything.
 */
#include "store/ClassParams.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kw::store {
namespace {

TEST(ClassParams, FreshTableHasOnlyUndefinedClassesOfCrewSizeOne) {
    ClassParams params;
    for (int n = 1; n <= 15; ++n) {
        EXPECT_FALSE(params.at(n).Defined) << n;
        EXPECT_EQ(params.at(n).CrewSize, 1) << n;
    }
    EXPECT_EQ(params.largestCrewSize(), 1);
    EXPECT_FALSE(params.anyBirthYears());
    EXPECT_FALSE(params.anyTimedClass());
}

TEST(ClassParams, NumbersOutsideOneToFifteenAreNeverAnIndex) {
    ClassParams params;
    // Indexing is by class number, not from zero, so 0 and 16 throw; isClassNumber gives the same
    // range as a bool.
    EXPECT_THROW(params.at(0), std::out_of_range);
    EXPECT_THROW(params.at(16), std::out_of_range);
    EXPECT_THROW(params.setMark(-1, ClassMark::Print, true), std::out_of_range);
    EXPECT_FALSE(ClassParams::isClassNumber(0));
    EXPECT_TRUE(ClassParams::isClassNumber(15));
}

TEST(ClassParams, MarksAndLastPlaceOfOneOrAllClasses) {
    ClassParams params;
    params.setMark(4, ClassMark::ResultEntry, true);
    params.setMarkOfAll(ClassMark::Print, true);
    // setMarkOfAll also set class 7; this setMark clears it again for that class alone.
    params.setMark(7, ClassMark::Print, false);
    params.setMark(2, ClassMark::Protocol, true);
    EXPECT_TRUE(params.at(4).ResultEntryMark);
    EXPECT_FALSE(params.at(5).ResultEntryMark);
    EXPECT_TRUE(params.mark(1, ClassMark::Print));
    EXPECT_FALSE(params.mark(7, ClassMark::Print));
    EXPECT_TRUE(params.at(2).ProtocolMark);
    // The marks are independent: setting Protocol on class 2 leaves its ResultEntry mark unset.
    EXPECT_FALSE(params.at(2).ResultEntryMark);

    params.setLastPlaceGivenOfAll(0);
    params.setLastPlaceGiven(9, 12);
    EXPECT_EQ(params.at(9).LastPlaceGiven, 12);
    EXPECT_EQ(params.at(8).LastPlaceGiven, 0);
}

TEST(ClassParams, ResetForRebuildKeepsMarksCountersAndRunFlagsOnly) {
    ClassParams params;
    ClassParam& p = params.at(3);
    p.Defined = true;
    p.Name = "Opti";
    p.CrewSize = 4;
    p.FinalRole = store::FinalRole::Final;
    p.GroupInUse = true;
    p.Scored = true;
    p.HasZFlag = true;
    p.ResultEntryMark = p.PrintMark = p.ProtocolMark = true;
    p.LastPlaceGiven = 7;
    // The aggregates are set through their own methods, not through the fields of one class.
    params.raiseLargestCrewSize(4);
    params.setAnyBirthYears();
    params.setAnyTimedClass();

    params.resetForRebuild();

    const ClassParam& r = params.at(3);
    EXPECT_FALSE(r.Defined);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.CrewSize, 1);
    EXPECT_EQ(int(r.FinalRole), 0);
    EXPECT_FALSE(r.GroupInUse);
    // Scored and HasZFlag survive resetForRebuild, along with the marks and LastPlaceGiven. The
    // aggregates go back to crew size 1 and false.
    EXPECT_TRUE(r.Scored);
    EXPECT_TRUE(r.HasZFlag);
    EXPECT_TRUE(r.ResultEntryMark && r.PrintMark && r.ProtocolMark);
    EXPECT_EQ(r.LastPlaceGiven, 7);
    EXPECT_EQ(params.largestCrewSize(), 1);
    EXPECT_FALSE(params.anyBirthYears());
    EXPECT_FALSE(params.anyTimedClass());

    // resetAll also clears what resetForRebuild kept.
    params.resetAll();
    EXPECT_FALSE(params.at(3).Scored);
    EXPECT_FALSE(params.at(3).PrintMark);
    EXPECT_EQ(params.at(3).LastPlaceGiven, 0);
}

TEST(ClassParams, LargestCrewSizeOnlyRises) {
    ClassParams params;
    params.raiseLargestCrewSize(3);
    // A smaller value leaves the maximum at 3.
    params.raiseLargestCrewSize(2);
    EXPECT_EQ(params.largestCrewSize(), 3);
}

} // namespace
} // namespace kw::store
