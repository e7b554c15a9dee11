// The game's own state and the rules on it, without a window.
#include "game/partida.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Relogio {
    std::string hora, minuto, segundo;
    bool operator==(const Relogio&) const = default;
    friend void PrintTo(const Relogio& relogio, std::ostream* saida) {
        *saida << relogio.hora << ":" << relogio.minuto << ":" << relogio.segundo;
    }
};

struct CasoDoRelogio {
    const char* descricao;
    Relogio antes;
    Relogio depois;
};

class Partida_Relogio : public ::testing::TestWithParam<CasoDoRelogio> {};

TEST_P(Partida_Relogio, OneSecondMore) {
    tcontadores contadores;
    contadores.hora = GetParam().antes.hora;
    contadores.minuto = GetParam().antes.minuto;
    contadores.segundo = GetParam().antes.segundo;
    contadores.distancia = "12,5";
    avancarrelogio(contadores);
    EXPECT_EQ((Relogio{contadores.hora, contadores.minuto, contadores.segundo}), GetParam().depois)
        << GetParam().descricao;
    EXPECT_EQ(contadores.distancia, "12,5") << "the clock touches nothing else";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Partida_Relogio,
    ::testing::Values(
        CasoDoRelogio{"a second", {"0", "0", "0"}, {"0", "0", "1"}},
        CasoDoRelogio{"the minute turns", {"0", "4", "59"}, {"0", "5", "0"}},
        CasoDoRelogio{"the hour turns", {"2", "59", "59"}, {"3", "0", "0"}},
        CasoDoRelogio{"a saved game's leading zero is read, and written without it",
                      {"0", "07", "08"},
                      {"0", "07", "9"}},
        CasoDoRelogio{"a second that is no number counts from 0", {"1", "2", "x"}, {"1", "2", "1"}},
        CasoDoRelogio{"past 59 the minute turns at once", {"0", "0", "75"}, {"0", "1", "0"}},
        CasoDoRelogio{"the hours run on without end, wrapping as the game's numbers do",
                      {"2147483647", "59", "59"},
                      {"-2147483648", "0", "0"}}));

TEST(Partida, ANewGameShowsFullStrengthAndAZeroClock) {
    const tcontadores novos;
    EXPECT_EQ(novos.exp, "100");
    EXPECT_EQ(novos.vida, "100");
    EXPECT_EQ((Relogio{novos.hora, novos.minuto, novos.segundo}), (Relogio{"0", "0", "0"}));
    EXPECT_EQ(novos.nivel, "0");
    EXPECT_EQ(novos.distancia, "0");
}

} // namespace
