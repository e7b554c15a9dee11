/*
 * Checks how one call of andar moves a person over the grid. A call may first draw a new facing,
 * then tries a step of 10 pixels that way, and alternates the frame between 1 and 2. The step is
 * refused at the bounds and before a cell holding 'N'. Tests that involve the random generator pin
 * its seed first and read the seed afterwards to count the draws.
 */
#include "platform/random.h"
#include "world/rpgeng.h"

#include <gtest/gtest.h>

namespace {

// Sets only facing and position; the rest keeps its defaults, so the person is active, does not
// wander and starts on frame 1.
tpessoa parada(std::uint8_t direcao, std::int32_t x, std::int32_t y) {
    tpessoa p;
    p.direcao = direcao;
    p.x = x;
    p.y = y;
    return p;
}

} // namespace

TEST(Andar, StandingPersonOnlyAlternatesItsFrame) {
    const tgrade grade;
    auto p = parada(0, 150, 100);
    andar(p, grade);
    EXPECT_EQ(p.quadro, 2);
    andar(p, grade);
    EXPECT_EQ(p.quadro, 1);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 100);
    EXPECT_EQ(p.direcao, 0);
}

// The cell tested is the one the step would enter. From x 155 facing right, 155 / 10 is column 15,
// so column 16 is looked up and its 'N' leaves x at 155, not rounded to 150. Row 0 and column 0
// lie outside the grid and count as free.
TEST(Andar, BoundsAndBlockedCellsStopTheStep) {
    struct Case {
        const char* name;
        std::uint8_t direcao;
        std::int32_t x, y;
        char celula; // at [16, 10]
        std::int32_t xDepois, yDepois;
    };
    const Case cases[] = {
        {"up at the top bound", 1, 100, 0, 'A', 100, 0},
        {"up from 10 into row 0 (free)", 1, 100, 10, 'A', 100, 0},
        {"down at 210", 3, 100, 210, 'A', 100, 210},
        {"down from 200", 3, 100, 200, 'A', 100, 210},
        {"right at 290", 2, 290, 100, 'A', 290, 100},
        {"right from 280", 2, 280, 100, 'A', 290, 100},
        {"left at 0", 4, 0, 100, 'A', 0, 100},
        {"left from 10 into column 0 (free)", 4, 10, 100, 'A', 0, 100},
        {"right into N", 2, 150, 100, 'N', 150, 100},
        {"right onto P", 2, 150, 100, 'P', 160, 100},
        {"right onto A", 2, 150, 100, 'A', 160, 100},
        {"down into N", 3, 160, 90, 'N', 160, 90},
        {"up into N", 1, 160, 110, 'N', 160, 110},
        {"left into N", 4, 170, 100, 'N', 170, 100},
        {"remainder kept: x 155 is column 15", 2, 155, 100, 'N', 155, 100},
        {"unknown facing never steps", 5, 150, 100, 'A', 150, 100},
    };
    for (const auto& c : cases) {
        tgrade grade;
        grade(16, 10) = c.celula;
        auto p = parada(c.direcao, c.x, c.y);
        andar(p, grade);
        EXPECT_EQ(p.x, c.xDepois) << c.name;
        EXPECT_EQ(p.y, c.yDepois) << c.name;
        EXPECT_EQ(p.direcao, c.direcao) << c.name;
    }
}

// Nine steps lead from 100 to 190, column 19; the remaining eleven calls meet the 'N' in column 20
// and change nothing in x.
TEST(Andar, KeepsWalkingRightUntilABlockedCell) {
    tgrade grade;
    grade(20, 10) = 'N';
    auto p = parada(2, 100, 100);
    for (int i = 0; i < 20; ++i) {
        andar(p, grade);
    }
    EXPECT_EQ(p.x, 190);
}

TEST(Andar, WanderingPersonDrawsItsFacingFromTheSharedGenerator) {
    platform::RandomSeedGuard pinned(0);
    const tgrade grade;
    auto p = parada(0, 150, 100);
    p.anda = true;
    // From seed 0 the draws of 0..3 are 0, 0, 3: up, up, left.
    andar(p, grade);
    // The facing is the draw plus one: 0 becomes 1, up, and 3 becomes 4, left.
    EXPECT_EQ(p.direcao, 1);
    EXPECT_EQ(p.y, 90);
    andar(p, grade);
    EXPECT_EQ(p.y, 80);
    andar(p, grade);
    EXPECT_EQ(p.direcao, 4);
    EXPECT_EQ(p.x, 140);
    EXPECT_EQ(platform::randomSeed(), 3698175007u) << "one draw per call";
}

// Without anda no facing is drawn, so the seed stays as it was pinned.
TEST(Andar, StillPersonDrawsNothing) {
    platform::RandomSeedGuard pinned(0);
    auto p = parada(2, 100, 100);
    p.ativo = false;
    andar(p, tgrade{});
    EXPECT_EQ(platform::randomSeed(), 0u);
    EXPECT_EQ(p.x, 110) << "an inactive person keeps stepping";
}
