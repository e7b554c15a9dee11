#pragma once

// The saved-game file on its own, without the window: what a saved game holds, its lines, and
// their reading. The fuzz target and the tests use it directly.

#include "character/trocapers.h"
#include "platform/textfile.h"
#include "world/indexedarray.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct tjogosalvo {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t experiencia = 0;
    // The label texts, kept as they stand: exp, nivel, hora, minuto, segundo, distancia.
    std::string exp;
    std::string nivel;
    std::string hora;
    std::string minuto;
    std::string segundo;
    std::string distancia;
    IndexedArray<desenho1, 1, 2> desenhos;
    std::string mapa;
    std::vector<std::string> itens;
    std::vector<std::string> itensondeir;
    std::vector<std::string> itensondeusar;
    std::vector<std::string> itenscoletados;

    friend bool operator==(const tjogosalvo&, const tjogosalvo&) = default;
};

// A section of carried items ends with this line; the collected items run to the end of the file.
inline constexpr std::string_view fimdasecao = "-";

// The fields of a game in the order its file keeps them, for whatever writes or reads them one by
// one: the three numbers; the texts (the six labels, the eight pictures up, right, left, down of
// each frame, the map); the four lists (carried items, the maps they lead to, their places of
// use, collected items). Of a const game, the pointers are const.
template <typename Jogo> auto numerosdojogo(Jogo& jogo) {
    return std::array{&jogo.x, &jogo.y, &jogo.experiencia};
}

template <typename Jogo> auto textosdojogo(Jogo& jogo) {
    auto& d1 = jogo.desenhos[1];
    auto& d2 = jogo.desenhos[2];
    return std::array{&jogo.exp,       &jogo.nivel, &jogo.hora, &jogo.minuto, &jogo.segundo,
                      &jogo.distancia, &d1.tras,    &d1.dir,    &d1.esq,      &d1.frente,
                      &d2.tras,        &d2.dir,     &d2.esq,    &d2.frente,   &jogo.mapa};
}

template <typename Jogo> auto listasdojogo(Jogo& jogo) {
    return std::array{&jogo.itens, &jogo.itensondeir, &jogo.itensondeusar, &jogo.itenscoletados};
}

// The lines of the file, in order: x, y, experience, the six labels, the eight pictures (up, right,
// left, down of each frame), the map, then the carried items, the maps they lead to and their
// places of use, each closed by "-", and the collected items.
std::vector<std::string> linhasdojogo(const tjogosalvo& jogo);

// Reads a whole saved game. A line 1 to 3 that is no whole number raises the conversion error;
// missing lines read as empty texts. A file that ends inside one of the three closed sections ends
// the reading there: what that section read so far is kept and the later lists stay empty.
tjogosalvo lerjogosalvo(platform::TextReader& arquivo);
