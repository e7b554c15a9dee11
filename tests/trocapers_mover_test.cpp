/*
 * Checks the values a new character starts with and what one call of mover does to position and
 * frame. Facing 1 is up, 2 right, 3 down, 4 left and 0 none, and a step covers passo times 10
 * units.
 */
#include "character/trocapers.h"

#include <gtest/gtest.h>

TEST(Jogador, ConstructorDefaults) {
    const tpersonagem j;
    EXPECT_EQ(j.nome, "Um");
    EXPECT_EQ(j.forca, 1000);
    EXPECT_EQ(j.experiencia, 10);
    EXPECT_EQ(j.atributo2, 2);
    EXPECT_EQ(j.colisao, 3);
    EXPECT_EQ(j.passo, 1);
    EXPECT_EQ(j.largura, 50);
    EXPECT_EQ(j.x, 1);
    EXPECT_EQ(j.quadro, 1);
    EXPECT_TRUE(j.guardaitens);
    EXPECT_EQ(j.desenhos[2].tras, "c:\\meus documentos\\umf.bmp");
    EXPECT_EQ(j.desenhos[2].frente, "c:\\meus documentos\\umt.bmp");
}

TEST(Mover, StepsFollowBoundsCellsAndTheWallSwitch) {
    struct Case {
        const char* name;
        std::uint8_t direcao;
        std::int32_t colisao, passo, x, y;
        // Column and row are the position divided by 10, so (160, 130) is this cell.
        char celula; // at [16, 13]
        std::int32_t xDepois, yDepois;
    };
    // A longer step is not judged by where it ends: passo 3 from y 200 lands on 230, while passo 1
    // from 210 may not reach 220. In the same way passo 2 from 110 ends on the N at 130, which
    // stops passo 1 from 120.
    const Case cases[] = {
        {"down onto A", 3, 3, 1, 160, 120, 'A', 160, 130},
        {"down onto P", 3, 3, 1, 160, 120, 'P', 160, 130},
        {"down into N with walls on", 3, 3, 1, 160, 120, 'N', 160, 120},
        {"down into N with walls off", 3, 0, 1, 160, 120, 'N', 160, 130},
        {"no facing", 0, 3, 1, 160, 120, 'A', 160, 120},
        {"passo 2 right from 280", 2, 3, 2, 280, 100, 'A', 300, 100},
        {"passo 2 right from 290", 2, 3, 2, 290, 100, 'A', 290, 100},
        {"passo 3 down from 200", 3, 3, 3, 100, 200, 'A', 100, 230},
        {"up from 20", 1, 3, 1, 100, 20, 'A', 100, 10},
        {"up from 5 refused by the bound", 1, 3, 1, 100, 5, 'A', 100, 5},
        {"up from 10 into row 0", 1, 3, 1, 100, 10, 'A', 100, 0},
        {"left from 10 into column 0", 4, 3, 1, 10, 100, 'A', 0, 100},
        {"left at 0", 4, 3, 1, 0, 100, 'A', 0, 100},
        {"down from 210", 3, 3, 1, 100, 210, 'A', 100, 210},
        {"passo 2 ends on an N cell", 3, 3, 2, 160, 110, 'N', 160, 130},
        {"passo 3 passes over an N cell", 3, 3, 3, 160, 110, 'N', 160, 140},
    };
    for (const auto& c : cases) {
        tgrade grade;
        grade(16, 13) = c.celula;
        tpersonagem j;
        j.direcao = c.direcao;
        j.colisao = c.colisao;
        j.passo = c.passo;
        j.x = c.x;
        j.y = c.y;
        j.mover(grade);
        EXPECT_EQ(j.x, c.xDepois) << c.name;
        EXPECT_EQ(j.y, c.yDepois) << c.name;
        // A new character has frame 1, so one call gives 2.
        EXPECT_EQ(j.quadro, 2) << c.name << ": the frame flips even without a step";
    }
}

TEST(Mover, HugeStepsWrapLikeThirtyTwoBitPositions) {
    tpersonagem j;
    j.direcao = 2;
    j.passo = 2147483647;
    j.x = 100;
    j.y = 100;
    j.mover(tgrade{});
    // Worked out unsigned, where wrapping is defined: 2147483647 * 10 leaves -10 in 32 bits, so x
    // ends at 90.
    EXPECT_EQ(j.x, static_cast<std::int32_t>(100u + 2147483647u * 10u));
}
