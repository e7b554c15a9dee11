// The rules that need no window, checked without one: this executable links no Qt.
#include "game/regras.h"
#include "platform/random.h"
#include "support/tempdrive.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

namespace {

tmapa mapadeteste(const TempDrive& drive) {
    std::ifstream in(std::string(VELMORA_FIXTURES) + "/completo.rpg", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    drive.write("velmora/teste.rpg", bytes);
    return tmapa("c:\\velmora\\teste.rpg");
}

} // namespace

// The walkable bounds are x 10 to 280 and y 10 to 200, and a bound counts as the edge itself: up
// reaches it at y 10 and at y -40, but not at 11. Coming in on the far side sets the coordinate to
// the opposite bound, whatever the overshoot, so y -40 also becomes 200. The other axis stays as
// it was.
TEST(Regras, AStepReachesTheEdgeAtTheSceneBoundsAndComesInOnTheFarSide) {
    struct Caso {
        const char* quando;
        std::uint8_t direcao;
        std::int32_t x, y;
        bool nabeira;
        // Where the step has not reached the edge, these repeat the starting point.
        std::int32_t xdepois, ydepois;
    };
    const Caso casos[] = {
        {"up at the top bound", paracima, 150, 10, true, 150, 200},
        {"up beyond the top bound", paracima, 150, -40, true, 150, 200},
        {"up one pixel short", paracima, 150, 11, false, 150, 11},
        {"right at the right bound", paradireita, 280, 90, true, 10, 90},
        {"right one pixel short", paradireita, 279, 90, false, 279, 90},
        {"down at the bottom bound", parabaixo, 150, 200, true, 150, 10},
        {"down one pixel short", parabaixo, 150, 199, false, 150, 199},
        {"left at the left bound", paraesquerda, 10, 90, true, 280, 90},
        {"left one pixel short", paraesquerda, 11, 90, false, 11, 90},
        {"no facing", 0, 10, 10, false, 10, 10},
        {"a facing the game does not have", 5, 300, 300, false, 300, 300},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.quando);
        EXPECT_EQ(nabeira(caso.direcao, caso.x, caso.y), caso.nabeira);
        // darvolta changes its arguments in place, so each case works on copies.
        std::int32_t x = caso.x;
        std::int32_t y = caso.y;
        // As the walk does: only a step that has reached the edge comes in on the far side.
        if (nabeira(caso.direcao, x, y)) {
            darvolta(caso.direcao, x, y);
        }
        EXPECT_EQ(x, caso.xdepois);
        EXPECT_EQ(y, caso.ydepois);
    }
}

// Two conditions must hold together: the person is at the edge of its facing, and the exit on that
// side is not exactly "NENHUM". The comparison minds case, so "nenhum" counts as the name of a
// map.
TEST(Regras, AnEdgeOrAPortalLeadsOnOnlyWhereItsMapIsNamed) {
    TempDrive drive;
    auto mapa = mapadeteste(drive);
    mapa.saidacima = "c:\\cima.rpg";
    mapa.saidadireita = "NENHUM";
    mapa.saidabaixo = "c:\\baixo.rpg";
    mapa.saidaesquerda = "nenhum";
    // Both cells are set here so that the portal checks below do not hang on the fixture's own
    // grid.
    mapa.grade(10, 5) = celulaportal;
    mapa.grade(11, 5) = celulalivre;
    struct Caso {
        const char* quando;
        std::uint8_t direcao;
        std::int32_t x, y;
        bool saidaaberta;
    };
    const Caso casos[] = {
        {"up at the edge of an exit", paracima, 150, 10, true},
        {"up short of the edge", paracima, 150, 20, false},
        {"right at the edge of NENHUM", paradireita, 280, 90, false},
        {"down at the edge of an exit", parabaixo, 150, 200, true},
        {"left to a map named in lower case letters", paraesquerda, 10, 90, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.quando);
        EXPECT_EQ(saidaaberta(mapa, caso.direcao, caso.x, caso.y), caso.saidaaberta);
    }
    // The name comes back as it is stored, with its case unchanged.
    EXPECT_EQ(saidapara(mapa, paraesquerda), "nenhum");

    mapa.portal = "c:\\outro.rpg";
    // A point belongs to the cell given by dividing by 10 and dropping the remainder: 109 and 59
    // still give [10, 5], while x 110 gives column 11.
    EXPECT_TRUE(noportal(mapa, 100, 50)) << "cell [10, 5]";
    EXPECT_TRUE(noportal(mapa, 109, 59)) << "the same cell's far corner";
    EXPECT_FALSE(noportal(mapa, 110, 50)) << "cell [11, 5] is free ground";
    // The cell alone is not enough: with the same portal cell, an unnamed map closes the way.
    mapa.portal = "NENHUM";
    EXPECT_FALSE(noportal(mapa, 100, 50)) << "a portal cell that leads nowhere";
}

// The limit is strict and each axis is judged alone: 29 apart on both is a meeting, while 29 on
// one and 30 on the other is not.
TEST(Regras, TwoPointsMeetWhenLessThanThirtyApartOnBothAxes) {
    // The extremes guard the subtraction. From menor to maior is 4294967295, more than a signed
    // 32-bit number holds; a distance that wrapped round to -1 would pass for close.
    constexpr auto maior = std::numeric_limits<std::int32_t>::max();
    constexpr auto menor = std::numeric_limits<std::int32_t>::min();
    struct Caso {
        std::int32_t xa, ya, xb, yb;
        bool perto;
    };
    const Caso casos[] = {
        {100, 100, 100, 100, true},  {100, 100, 129, 100, true},
        {100, 100, 130, 100, false}, {100, 100, 71, 129, true},
        {100, 100, 70, 100, false},  {100, 100, 100, 130, false},
        {100, 100, 129, 129, true},  {100, 100, 129, 130, false},
        {menor, 0, maior, 0, false}, {maior, maior, maior - 29, maior - 29, true},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(pertode(caso.xa, caso.ya, caso.xb, caso.yb), caso.perto)
            << "(" << caso.xa << ", " << caso.ya << ") and (" << caso.xb << ", " << caso.yb << ")";
        EXPECT_EQ(pertode(caso.xb, caso.yb, caso.xa, caso.ya), caso.perto) << "either way round";
    }
}

// The first draw of a seed, found rather than written down, so the test holds for whatever
// sequence the generator gives: one that is a whole number of tenths of the accuracy scale.
std::uint32_t sementecomsorteioredondo(std::uint32_t& sorteio) {
    // There is no upper limit: the search ends only when a seed fits. The guard is made anew on
    // each turn, so what is tested is each seed's first draw.
    for (std::uint32_t semente = 0;; ++semente) {
        platform::RandomSeedGuard guarda(semente);
        sorteio = platform::randomBelow(1000);
        // Zero is passed over because a tenth of a point below it would be a negative accuracy.
        if (sorteio % 10 == 0 && sorteio > 0) {
            return semente;
        }
    }
}

// With a draw of 370, for example, noponto is 37: accuracy 37 gives 370 < 370, no precision
// attack; 37.1 gives 371 and succeeds; 36.9 gives 369 and fails. Accuracy 100 gives 1000, above
// every draw of 0 to 999.
TEST(Golpe, APrecisionAttackNeedsADrawStrictlyBelowTenTimesTheAccuracy) {
    std::uint32_t sorteio = 0;
    const auto semente = sementecomsorteioredondo(sorteio);
    const auto jogador = jogadorinicial();
    const auto noponto = static_cast<long double>(sorteio / 10);
    struct Caso {
        const char* quando;
        long double precisao;
        bool preciso;
    };
    const Caso casos[] = {
        {"an accuracy of exactly a tenth of the draw", noponto, false},
        {"a tenth of a point above it", noponto + 0.1L, true},
        {"a tenth of a point below it", noponto - 0.1L, false},
        {"no accuracy at all", 0, false},
        {"the whole accuracy", 100, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.quando);
        // Seeded again for every case, because the blow before has used up the draw; golpe must
        // take its number first from this seed for sorteio to be the one it compares.
        platform::RandomSeedGuard guarda(semente);
        const auto g = golpe(*jogador, "Faca", caso.precisao, 30);
        EXPECT_EQ(g.preciso, caso.preciso);
        EXPECT_EQ(g.dano, caso.preciso ? 290 : 11) << "a precision attack leaves the enemy 1";
    }
}

// The number that follows a blow shows how many the blow took. After one draw from seed 3 the next
// is segundo; a weapon that drew none, or two, would leave the generator at another place in the
// sequence and shift all later chances.
TEST(Golpe, EveryBlowDrawsOneNumberWhateverItsWeapon) {
    const auto jogador = jogadorinicial();
    std::uint32_t segundo = 0;
    {
        platform::RandomSeedGuard guarda(3);
        platform::randomBelow(1000);
        segundo = platform::randomBelow(1000);
    }
    for (const char* arma : {"Murro e chute", "Faca", "Bazuca Secreta", ""}) {
        platform::RandomSeedGuard guarda(3);
        golpe(*jogador, arma, 0, 30);
        EXPECT_EQ(platform::randomBelow(1000), segundo) << arma;
    }
}

// The name must match in full, so a small first letter or a trailing space makes a weapon one that
// is lost.
TEST(Golpe, OnlyBareHandsTheKnifeAndTheSecretBazookaOutlastAVictory) {
    struct Caso {
        const char* arma;
        bool permanente;
    };
    const Caso casos[] = {
        {"Murro e chute", true},    {"Faca", true},      {"Bazuca Secreta", true},
        {"Metralhadora", false},    {"Revolver", false}, {"faca", false},
        {"Bazuca Secreta ", false}, {"", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(armapermanente(caso.arma), caso.permanente) << '"' << caso.arma << '"';
    }
}

// A tenth of what the enemy has left, and one: a weakened enemy still strikes, one beaten well
// below zero no longer does.
TEST(Contragolpe, GrowsWithTheStrengthTheEnemyHasLeft) {
    struct Caso {
        std::int32_t forcadoinimigo;
        std::int32_t contragolpe;
    };
    // The division drops the remainder towards zero before the one is added: 19 gives 1 + 1 = 2,
    // and -9 gives 0 + 1 = 1. From -10 on the sum is zero or less, and the result stops at 0: -500
    // would give -49.
    const Caso casos[] = {{200, 21}, {120, 13}, {19, 2},  {9, 1},
                          {0, 1},    {-9, 1},   {-10, 0}, {-500, 0}};
    for (const auto& caso : casos) {
        EXPECT_EQ(contragolpe(caso.forcadoinimigo), caso.contragolpe) << caso.forcadoinimigo;
    }
}

TEST(Contragolpe, AVictoryRewardsATenthOfTheEnemysStrengthAtTheStartAndOne) {
    struct Caso {
        std::int32_t forcadoinimigo;
        std::int32_t premio;
    };
    // Here too the division comes first: 45 gives 4 + 1 = 5, and an enemy that began with 5 or
    // with nothing still earns 1.
    const Caso casos[] = {{200, 21}, {45, 5}, {5, 1}, {0, 1}};
    for (const auto& caso : casos) {
        EXPECT_EQ(premiodavitoria(caso.forcadoinimigo), caso.premio) << caso.forcadoinimigo;
    }
}
