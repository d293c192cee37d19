/*
 * Checks that the proposed exchange name swaps the regatta file's extension for ".csv", and that
 * the written name puts "_V4.7" before ".csv", or in front of a name such as "ab" that has no such
 * ending.
 */
#include "exchange/ExchangeFileName.h"

#include <gtest/gtest.h>

using namespace kw::exchange;

TEST(ExchangeFileName, ProposesTheRegattaNameAsCsvAndWritesItWithTheVersion) {
    EXPECT_EQ(proposedExchangeName("/data/Sommer.db"), "/data/Sommer.csv");
    EXPECT_EQ(proposedExchangeName("/data/Sommer.r47"), "/data/Sommer.csv");
    EXPECT_EQ(versionedExchangeName("/data/Sommer.csv"), "/data/Sommer_V4.7.csv");
    EXPECT_EQ(versionedExchangeName("x.csv"), "x_V4.7.csv");
    EXPECT_EQ(versionedExchangeName("ab"), "_V4.7ab");
}
