// The game's own state and the rules on it, without a window.
#include "game/partida.h"
#include "platform/cp1252.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps the clock fields as text, as tcontadores does, so the defaulted comparison goes by
// spelling: "07" and "7" differ, and a case can tell a rewritten field from one left alone.
struct Relogio {
    std::string hora, minuto, segundo;
    bool operator==(const Relogio&) const = default;
    // GoogleTest finds this friend through its argument's type and prints a failed comparison as,
    // say, 0:07:9 instead of raw bytes.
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
    // Differs from the "0" of a new game, so a tick that reset the field would be noticed.
    contadores.distancia = "12,5";
    avancarrelogio(contadores);
    EXPECT_EQ((Relogio{contadores.hora, contadores.minuto, contadores.segundo}), GetParam().depois)
        << GetParam().descricao;
    EXPECT_EQ(contadores.distancia, "12,5") << "the clock touches nothing else";
}

// A field is rewritten only when it changes: from 0:07:08 the second becomes 8 + 1 = "9" while the
// minute keeps its "07". A carry drops the excess, so 75 gives second 0 and one minute more, not
// 16 seconds left over. The last case carries through all three fields and wraps the hour as a
// signed 32-bit number.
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

using namespace platform::literals;

TEST(Partida, AnItemKeptJoinsTheThreeCarriedListsAndTheCollectedOne) {
    tpartida partida;
    titem cantil;
    cantil.nome = "Cantil";
    cantil.ondeusar = "5";
    cantil.ondeir = "NENHUM";
    EXPECT_FALSE(jacoletado(partida, "Cantil"));
    // Each carried list must gain one row, here row 0 in all three, so that one index finds the
    // item's name and both its texts.
    guardaritem(partida, cantil);
    EXPECT_EQ(partida.itens, std::vector<std::string>{"Cantil"});
    EXPECT_EQ(partida.itensondeusar, std::vector<std::string>{"5"});
    EXPECT_EQ(partida.itensondeir, std::vector<std::string>{"NENHUM"});
    EXPECT_EQ(partida.itenscoletados, std::vector<std::string>{"Cantil"});
    EXPECT_TRUE(jacoletado(partida, "Cantil"));
    EXPECT_FALSE(jacoletado(partida, "cantil")) << "names are told apart as written";
}

TEST(Partida, ARowAListDoesNotHaveIsAnErrorToReadAndNothingToTake) {
    std::vector<std::string> lista{"Faca", "Mapa"};
    EXPECT_EQ(linha(lista, 1), "Mapa");
    // The nearest rows outside a list of two, whose valid rows are 0 and 1.
    for (const int k : {-1, 2}) {
        try {
            linha(lista, k);
            ADD_FAILURE() << "row " << k << " was read";
        } catch (const platform::GameError& erro) {
            // The suffix gives the text in code page 1252, where the accented capital is a single
            // byte; the same words in UTF-8 would not compare equal.
            EXPECT_EQ(erro.what(),
                      "Índice de lista fora dos limites ("_cp1252 + std::to_string(k) + ")");
        }
        // Unlike linha, apagar passes over a missing row without throwing, so the second round
        // still starts with both names.
        apagar(lista, k);
        EXPECT_EQ(lista, (std::vector<std::string>{"Faca", "Mapa"})) << "row " << k;
    }
    apagar(lista, 0);
    EXPECT_EQ(lista, std::vector<std::string>{"Mapa"});
}

// The numbers are rows of armas: the one chosen before, the one asked for and the one expected
// after. With -1 no weapon is chosen and nome is empty.
struct CasoDaArma {
    const char* descricao;
    std::vector<std::string> armas;
    int escolhida;
    int escolher;
    int escolhidadepois;
    const char* nome;
};

class Partida_Armas : public ::testing::TestWithParam<CasoDaArma> {};

TEST_P(Partida_Armas, ChoosingAPlaceChoosesItsWeaponOrNone) {
    tpartida partida;
    partida.armas = GetParam().armas;
    partida.armaescolhida = GetParam().escolhida;
    escolherarma(partida, GetParam().escolher);
    EXPECT_EQ(partida.armaescolhida, GetParam().escolhidadepois) << GetParam().descricao;
    EXPECT_EQ(armaescolhida(partida), GetParam().nome) << GetParam().descricao;
}

// The first three cases start from a row other than the expected one, so a call that did nothing
// would fail. The last shows that even row 0 is out of range in an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, Partida_Armas,
    ::testing::Values(CasoDaArma{"the second", {"Murro e chute", "Faca"}, 0, 1, 1, "Faca"},
                      CasoDaArma{"past the end", {"Murro e chute", "Faca"}, 1, 2, -1, ""},
                      CasoDaArma{"none", {"Murro e chute", "Faca"}, 1, -1, -1, ""},
                      CasoDaArma{"in an empty list", {}, -1, 0, -1, ""}));

TEST(Partida, ANewGameHasBareHandsChosenAndAWeaponArmedJoinsTheList) {
    tpartida partida;
    EXPECT_EQ(armaescolhida(partida), "Murro e chute");
    // The knife is appended as row 1 while the choice stays on row 0.
    armar(partida, "Faca");
    EXPECT_EQ(partida.armas, (std::vector<std::string>{"Murro e chute", "Faca"}));
    EXPECT_EQ(armaescolhida(partida), "Murro e chute") << "arming keeps the choice";

    partida.armas.clear();
    // The choice is a row number, so it must be cleared along with the list, or it would point at
    // a row that is gone.
    partida.armaescolhida = -1;
    armar(partida, "Faca");
    EXPECT_EQ(armaescolhida(partida), "Faca") << "into an empty list it comes chosen";
}

} // namespace
