/*
 * Works on the state of a game in progress: the clock's text counters, the parallel lists of
 * carried items, the names already collected, and the weapons with the chosen one's index. The
 * functions keep no game state of their own and change the tpartida or tcontadores passed to them.
 * guardaritem records a name that jacoletado and esconderitemcoletado later search for. Reading a
 * row outside its list throws, while erasing one does nothing and choosing such a weapon leaves
 * none chosen.
 */
#include "game/partida.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/wrapping.h"

#include <algorithm>

using namespace platform::literals;

namespace {

constexpr std::int32_t ultimosegundo = 59;

// A counter turned over, as a new game shows it.
const std::string& zero() {
    static const std::string texto = tcontadores{}.segundo;
    return texto;
}

} // namespace

std::int32_t valordocontador(const std::string& texto) {
    return platform::parseInteger(texto).value_or(0);
}

// Each counter that reaches 59 goes back to "0" and carries into the next: hour "0", minute "59",
// second "59" becomes "1", "0", "0". A value above 59 turns over the same way.
void avancarrelogio(tcontadores& contadores) {
    const auto segundo = valordocontador(contadores.segundo);
    if (segundo < ultimosegundo) {
        contadores.segundo = platform::intToStr(segundo + 1);
        return;
    }
    contadores.segundo = zero();
    const auto minuto = valordocontador(contadores.minuto);
    if (minuto < ultimosegundo) {
        contadores.minuto = platform::intToStr(minuto + 1);
        return;
    }
    contadores.minuto = zero();
    contadores.hora =
        platform::intToStr(platform::wrappingAdd(valordocontador(contadores.hora), 1));
}

bool jacoletado(const tpartida& partida, const std::string& nome) {
    return std::find(partida.itenscoletados.begin(), partida.itenscoletados.end(), nome) !=
           partida.itenscoletados.end();
}

// Needs a map in partida.mapa, which is dereferenced unchecked. Items match by name alone, and the
// flag is only cleared here, never set.
void esconderitemcoletado(tpartida& partida) {
    auto& item = partida.mapa->itemmapa;
    if (jacoletado(partida, item.nome)) {
        item.presente = false;
    }
}

void guardaritem(tpartida& partida, const titem& coisa) {
    partida.itens.push_back(coisa.nome);
    partida.itensondeusar.push_back(coisa.ondeusar);
    partida.itensondeir.push_back(coisa.ondeir);
    partida.itenscoletados.push_back(coisa.nome);
}

const std::string& linha(const std::vector<std::string>& lista, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= lista.size()) {
        throw platform::GameError("Índice de lista fora dos limites ("_cp1252 + std::to_string(k) +
                                  ")");
    }
    return lista[static_cast<std::size_t>(k)];
}

void apagar(std::vector<std::string>& lista, int k) {
    if (k >= 0 && static_cast<std::size_t>(k) < lista.size()) {
        lista.erase(lista.begin() + k);
    }
}

void armar(tpartida& partida, const std::string& nome) {
    partida.armas.push_back(nome);
    // Tested after the push, so a size of 1 means the list was empty.
    if (partida.armas.size() == 1) {
        partida.armaescolhida = 0;
    }
}

void escolherarma(tpartida& partida, int k) {
    const bool existe = k >= 0 && static_cast<std::size_t>(k) < partida.armas.size();
    partida.armaescolhida = existe ? k : -1;
}

std::string armaescolhida(const tpartida& partida) {
    const int k = partida.armaescolhida;
    const bool existe = k >= 0 && static_cast<std::size_t>(k) < partida.armas.size();
    return existe ? partida.armas[static_cast<std::size_t>(k)] : std::string();
}
