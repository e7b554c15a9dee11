#include "game/jogo.h"

#include <array>
#include <string_view>

namespace {

// By the effect's place in its enumeration; the data tool names each file after its source.
constexpr std::array<std::string_view, 10> nomesdosefeitos = {
    "pegar",  "usar",     "armar",   "chave",   "golpe",
    "ferido", "precisao", "vitoria", "derrota", "continuar"};

// One name for each effect of the enumeration, which todososefeitos lists whole.
static_assert(nomesdosefeitos.size() == std::size(todososefeitos));

} // namespace

std::string arquivodoefeito(efeito qual) {
    return "c:\\velmora\\efeitos\\" + std::string(nomesdosefeitos[static_cast<std::size_t>(qual)]) +
           ".wav";
}

std::vector<std::string> arquivosdosefeitos() {
    std::vector<std::string> arquivos;
    for (const auto qual : todososefeitos) {
        arquivos.push_back(arquivodoefeito(qual));
    }
    return arquivos;
}
