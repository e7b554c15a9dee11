/*
 * Decides where a step leaves the map and what a battle blow does, and makes the starting player.
 * Results depend on the arguments alone, except in golpe, which draws a random number. For a step,
 * saidaaberta joins nabeira's edge test to saidapara's destination, and darvolta sets the
 * coordinate for the map entered.
 */
#include "game/regras.h"

#include "platform/cp1252.h"
#include "platform/random.h"
#include "platform/wrapping.h"

#include <algorithm>
#include <cstdlib>

using namespace platform::literals;

namespace {

constexpr std::string_view nenhum = "NENHUM";

constexpr std::string_view faca = "Faca";
constexpr std::string_view bazuca = "Bazuca Secreta";
constexpr std::string_view metralhadora = "Metralhadora";
// A player of this name starts every blow from 1 instead of his whole experience.
constexpr std::string_view heroi = "Heitor Vaz";

// The starting value lasts only for a weapon that no test below matches, bare hands among them; a
// match replaces it whatever the player's name. With experience 100, Faca gives 11, Revólver 21
// and Bazuca Secreta 100001.
std::int32_t danodaarma(const tpersonagem& jogador, std::string_view arma) {
    std::int32_t d = jogador.nome == heroi ? 1 : jogador.experiencia;
    if (arma == faca) {
        d = platform::wrappingAdd(jogador.experiencia / 10, 1);
    }
    if (arma == "Revólver"_cp1252) {
        d = platform::wrappingAdd(jogador.experiencia / 5, 1);
    }
    // Matches by prefix, unlike the other weapons: any name that begins this way gets this damage.
    if (arma.starts_with(metralhadora)) {
        d = platform::wrappingAdd(jogador.experiencia / 10, 1);
    }
    if (arma == bazuca) {
        d = platform::wrappingAdd(platform::wrappingMultiply(jogador.experiencia, 1000), 1);
    }
    return d;
}

} // namespace

std::unique_ptr<tpersonagem> jogadorinicial() {
    auto jogador = std::make_unique<tpersonagem>();
    jogador->desenhos[1] = {
        "c:\\velmora\\gráficos\\tras.bmp"_cp1252, "c:\\velmora\\gráficos\\frente.bmp"_cp1252,
        "c:\\velmora\\gráficos\\dir.bmp"_cp1252, "c:\\velmora\\gráficos\\esq.bmp"_cp1252};
    jogador->desenhos[2] = {
        "c:\\velmora\\gráficos\\tras2.bmp"_cp1252, "c:\\velmora\\gráficos\\frente2.bmp"_cp1252,
        "c:\\velmora\\gráficos\\dir2.bmp"_cp1252, "c:\\velmora\\gráficos\\esq2.bmp"_cp1252};
    jogador->x = 160;
    jogador->y = 120;
    jogador->experiencia = 100;
    jogador->forca = 100;
    jogador->largura = 180;
    jogador->altura = 180;
    jogador->nome = "Heitor Vaz";
    return jogador;
}

bool nabeira(std::uint8_t direcao, std::int32_t x, std::int32_t y) {
    switch (direcao) {
    case paracima:
        return y <= bordaminima;
    case paradireita:
        return x >= bordadireita;
    case parabaixo:
        return y >= bordadebaixo;
    case paraesquerda:
        return x <= bordaminima;
    default:
        return false;
    }
}

// Changes only the coordinate along the step. The value is the limit nabeira tests for the
// opposite direction, so turning back meets that side's exit at once.
void darvolta(std::uint8_t direcao, std::int32_t& x, std::int32_t& y) {
    switch (direcao) {
    case paracima:
        y = bordadebaixo;
        break;
    case paradireita:
        x = bordaminima;
        break;
    case parabaixo:
        y = bordaminima;
        break;
    case paraesquerda:
        x = bordadireita;
        break;
    default:
        break;
    }
}

// The reference points into mapa, so copy the name before replacing that map.
const std::string& saidapara(const tmapa& mapa, std::uint8_t direcao) {
    switch (direcao) {
    case paracima:
        return mapa.saidacima;
    case paradireita:
        return mapa.saidadireita;
    case paraesquerda:
        return mapa.saidaesquerda;
    default:
        return mapa.saidabaixo;
    }
}

// nabeira also turns down an unknown direction, which saidapara would answer with the bottom exit.
bool saidaaberta(const tmapa& mapa, std::uint8_t direcao, std::int32_t x, std::int32_t y) {
    return nabeira(direcao, x, y) && saidapara(mapa, direcao) != nenhum;
}

bool noportal(const tmapa& mapa, std::int32_t x, std::int32_t y) {
    return mapa.grade.codigo(x / 10, y / 10) == celulaportal && mapa.portal != nenhum;
}

// Widened to 64 bits so that the difference of two far-apart coordinates cannot overflow. The area
// is a square: 29 apart on both axes meets, 30 on either does not.
bool pertode(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb) {
    constexpr std::int64_t alcance = 30;
    return std::llabs(std::int64_t{xa} - xb) < alcance &&
           std::llabs(std::int64_t{ya} - yb) < alcance;
}

tgolpe golpe(const tpersonagem& jogador, std::string_view arma, long double precisao,
             std::int32_t forcadoinimigo) {
    // The draw runs from 0 to 999, so accuracy counts in tenths of a percent: 2.5 makes the draws
    // 0 to 24 precise. Against strength 50 such a blow does 490, whatever the weapon.
    const auto sorteio = static_cast<long double>(platform::randomBelow(1000));
    if (sorteio < precisao * 10) {
        return {platform::wrappingMultiply(platform::wrappingSubtract(forcadoinimigo, 1), 10),
                true};
    }
    return {danodaarma(jogador, arma), false};
}

// Strength 100 gives 11 and 5 gives 1. Division truncates toward zero, so -9 still gives 1, -10
// gives 0, and max stops lower values from turning negative.
std::int32_t contragolpe(std::int32_t forcadoinimigo) {
    return std::max(platform::wrappingAdd(forcadoinimigo / 10, 1), std::int32_t{0});
}

std::int32_t premiodavitoria(std::int32_t forcadoinimigo) {
    return platform::wrappingAdd(forcadoinimigo / 10, 1);
}

bool armapermanente(std::string_view arma) {
    return arma == faca || arma == semarma || arma == bazuca;
}
