/*
 * Pins the shared random seed and checks the draws and seeds that follow, then that a guard puts
 * back the seed it found.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Random, FirstDrawsFromSeedZero) {
    platform::RandomSeedGuard pinned(0);
    struct Draw {
        std::uint32_t range;
        std::uint32_t value;
        std::uint32_t seedAfter;
    };
    // Rows run in order, each from the seed the last one left. Each value is the top 32 bits of
    // range times seedAfter: 4 * 3698175007 / 2^32 gives 3.
    const Draw draws[] = {
        {4, 0, 1},          {4, 0, 134775814},       {4, 3, 3698175007}, {1000, 202, 870078620},
        {4, 1, 1172187917}, {1000, 671, 2884733762},
    };
    for (const auto& draw : draws) {
        EXPECT_EQ(platform::randomBelow(draw.range), draw.value);
        EXPECT_EQ(platform::randomSeed(), draw.seedAfter);
    }
}

TEST(Random, GuardRestoresTheSeed) {
    platform::setRandomSeed(77);
    {
        platform::RandomSeedGuard pinned(5);
        EXPECT_EQ(platform::randomSeed(), 5u);
        platform::randomBelow(10);
    }
    EXPECT_EQ(platform::randomSeed(), 77u);
    platform::setRandomSeed(0);
}
