#include "entry/ProtocolUnits.h"

#include <gtest/gtest.h>

namespace kw::entry {
namespace {

struct Case {
    int kind;
    const char* text;
    const char* expected;
};

class ProtocolUnitsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProtocolUnitsTest, Converts) {
    const Case& c = GetParam();
    EXPECT_EQ(ProtocolUnits::convert(c.kind, c.text), c.expected) << c.kind << " " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolUnitsTest,
    ::testing::Values(
        // Beaufort to m/s and knots, ranges, the top of the scale and beyond
        Case{ProtocolUnits::BeaufortToMps, "4", "7"}, Case{ProtocolUnits::BeaufortToKnots, "4", "13"},
        Case{ProtocolUnits::BeaufortToMps, "3-4", "4-7"}, Case{ProtocolUnits::BeaufortToKnots, "3-4", "8-13"},
        Case{ProtocolUnits::BeaufortToMps, "12", "34"}, Case{ProtocolUnits::BeaufortToKnots, "12", "70"},
        Case{ProtocolUnits::BeaufortToMps, "15", "34"}, Case{ProtocolUnits::BeaufortToMps, "16", "16"},
        Case{ProtocolUnits::BeaufortToKnots, "13", "13"},
        // knots and m/s back
        Case{ProtocolUnits::KnotsToBeaufort, "15", "4"}, Case{ProtocolUnits::KnotsToMps, "15", "8"},
        Case{ProtocolUnits::MpsToBeaufort, "3", "2"}, Case{ProtocolUnits::MpsToKnots, "3", "6"},
        Case{ProtocolUnits::KnotsToBeaufort, "1-3", "1"}, Case{ProtocolUnits::MpsToBeaufort, "33", "12"},
        Case{ProtocolUnits::MpsToBeaufort, "100", "100"}, Case{ProtocolUnits::KnotsToBeaufort, "64-99", "12"},
        // blanks and text before the first digit, a second value after any separator
        Case{ProtocolUnits::BeaufortToMps, " ca. 3 - 4", "4-7"},
        Case{ProtocolUnits::BeaufortToMps, "abc", ""}, Case{ProtocolUnits::BeaufortToMps, "3 bis 4", "4-7"},
        // course lengths
        Case{ProtocolUnits::MilesToKm, "5,5", "10,19"}, Case{ProtocolUnits::KmToMiles, "10", "5,40"},
        Case{ProtocolUnits::MilesToKm, "x", ""}));

} // namespace
} // namespace kw::entry
