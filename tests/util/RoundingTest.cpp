#include "util/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace kw::util;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {0.49999999999999994, 0.0},
        {2.5000000000000004, 3.0},
        {2.4, 2.0},
        {2.6, 3.0},
        {-2.6, -3.0},
        {-0.3, -0.0},
        {7.0, 7.0},
        {0.0, 0.0},
        {4503599627370495.5, 4503599627370496.0}, // the last half a double can hold
        {3428.5713, 3429.0},
        {4573.8, 4574.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(std::signbit(roundHalfEven(c.value)), std::signbit(c.rounded)) << c.value;
        const auto asFloat = static_cast<float>(c.value);
        if (static_cast<double>(asFloat) == c.value) { // the same case in float, where it fits exactly
            EXPECT_EQ(roundHalfEven(asFloat), static_cast<float>(c.rounded)) << c.value;
        }
    }
}

TEST(Rounding, FloatRoundingSeesTheFloatValue) {
    // 2.5000001 is above the half as a double but is exactly 2.5 as a float.
    EXPECT_EQ(roundHalfEven(2.5000001), 3.0);
    EXPECT_EQ(roundHalfEven(2.5000001f), 2.0f);
    // 8388607.5f is the last half a float can hold.
    EXPECT_EQ(roundHalfEven(8388607.5f), 8388608.0f);
    EXPECT_EQ(roundHalfEven(8388606.5f), 8388606.0f);
    // The yardstick step: 3600 / 105 * 100 in float is 3428.5713, which rounds up.
    const float corrected = 3600.0f / 105.0f * 100.0f;
    EXPECT_EQ(nearestInteger(corrected), 3429);
}

TEST(Rounding, NearestIntegerHandlesTheEdges) {
    EXPECT_EQ(nearestInteger(2.5), 2);
    EXPECT_EQ(nearestInteger(-3.5), -4);
    EXPECT_EQ(nearestInteger(359999.4f), 359999);
    EXPECT_EQ(nearestInteger(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(nearestInteger(std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(nearestInteger(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(nearestInteger(std::numeric_limits<float>::max()), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(std::isinf(roundHalfEven(std::numeric_limits<double>::infinity())));
}
