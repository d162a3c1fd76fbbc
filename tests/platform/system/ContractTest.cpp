// The contracts are checked here whatever the build, so that what a checked build does is seen.
#ifndef TARNWELL_CHECK_CONTRACTS
#define TARNWELL_CHECK_CONTRACTS
#endif
#include "platform/system/Contract.h"

#include <gtest/gtest.h>

namespace {
int Halved(int even)
{
    TARNWELL_EXPECTS(even % 2 == 0);
    return even / 2;
}
}  // namespace

TEST(ContractDeathTest, ABrokenContractStopsWithItsPlaceAndCondition)
{
    EXPECT_EQ(Halved(4), 2);
    EXPECT_DEATH(Halved(3), "ContractTest.cpp:[0-9]+: contract broken: even % 2 == 0");
}
