#pragma once

#include "world/indexedarray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One screen of the world: its grid, exits, five persons and one item, and the reader of the map
// files that describe it. All texts are Windows-1252 bytes, as the files hold them.

// The facings of the player and the persons, as the files and the walking commands number them.
inline constexpr std::uint8_t paracima = 1;
inline constexpr std::uint8_t paradireita = 2;
inline constexpr std::uint8_t parabaixo = 3;
inline constexpr std::uint8_t paraesquerda = 4;

// The scene a character walks in: x from bordaminima to bordadireita, y from bordaminima to
// bordadebaixo. Reaching a bound is leaving by its edge, where the map has an exit.
inline constexpr std::int32_t bordaminima = 10;
inline constexpr std::int32_t bordadireita = 280;
inline constexpr std::int32_t bordadebaixo = 200;

// Where the story puts the player on walking into one of its maps, named as the exits write them.
// The story events, the data tool's checks of the shipped maps and their tests all read this one
// table.
struct tchegada {
    std::string_view mapa;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// Into the helicopter over the sea, back on his feet at the landing, fainted, and himself again.
inline constexpr tchegada chegadadohelicoptero{"C:\\VELMORA\\MAPA1.RPG", 70, 20};
inline constexpr tchegada chegadadopouso{"C:\\VELMORA\\FASE1.RPG", 160, 120};
inline constexpr tchegada chegadadodesmaio{"C:\\VELMORA\\FASE11.RPG", 160, 120};
inline constexpr tchegada chegadadodespertar{"C:\\VELMORA\\FASE12.RPG", 100, 100};
inline constexpr std::array<tchegada, 4> chegadasdahistoria = {
    chegadadohelicoptero, chegadadopouso, chegadadodesmaio, chegadadodespertar};

inline constexpr char celulabloqueada = 'N';
inline constexpr char celulaportal = 'P';
inline constexpr char celulalivre = 'A';

// The 32 x 24 grid of one-character cell codes, numbered from 1 like the map file's columns and
// rows. Cell [c, r] covers the scene pixels 10c..10c+9 across and 10r..10r+9 down.
class tgrade {
public:
    static constexpr int colunas = 32;
    static constexpr int linhas = 24;

    tgrade() { celulas_.fill(celulalivre); }

    // The cell itself; an index outside the grid throws.
    char& operator()(int coluna, int linha);
    char operator()(int coluna, int linha) const;

    // What a step sees at [c, r]. Positions near the scene's top and left edges point at column or
    // row 0, which the grid does not have; there the ground is free, so every move and exit at the
    // edges behaves as on open ground.
    char codigo(int coluna, int linha) const;
    bool bloqueada(int coluna, int linha) const { return codigo(coluna, linha) == celulabloqueada; }

    friend bool operator==(const tgrade&, const tgrade&) = default;

private:
    static bool dentro(int coluna, int linha) {
        return coluna >= 1 && coluna <= colunas && linha >= 1 && linha <= linhas;
    }
    static std::size_t indice(int coluna, int linha);

    // Column by column, as the map is kept: the 24 rows of column 1, then column 2, ...
    std::array<char, colunas * linhas> celulas_{};
};

// Picture paths of one animation frame of a person, by facing.
struct bits {
    std::string tras;   // facing up
    std::string dir;    // facing right
    std::string esq;    // facing left
    std::string frente; // facing down

    friend bool operator==(const bits&, const bits&) = default;
};

class tpessoa {
public:
    tpessoa();

    std::int32_t forca = 0;
    std::uint8_t direcao = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string fala;
    std::string nome;
    IndexedArray<bits, 1, 2> desenhos;
    std::uint8_t quadro = 1;
    bool anda = false;
    bool ativo = true;

    friend bool operator==(const tpessoa&, const tpessoa&) = default;
};

class titem {
public:
    std::string imagem;
    std::string nome = "ITEM";
    std::string ondeusar;
    std::string ondeir;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool presente = false;

    friend bool operator==(const titem&, const titem&) = default;
};

class tmapa {
public:
    // Builds the map and reads it from the file; a failed read fails the construction.
    explicit tmapa(std::string_view caminho);

    // Replaces the map's contents with the file's, field by field as each line is read, so a
    // failure part way keeps what was read so far. The persons and the item are refilled in place.
    void carregar(std::string_view caminho);

    std::string arquivo = "SEM NOME";
    std::string imgfundo;
    std::string arqmusica;
    tgrade grade;
    std::string saidacima;
    std::string saidadireita;
    std::string saidaesquerda;
    std::string saidabaixo;
    std::string portal;
    IndexedArray<tpessoa, 1, 5> pessoas;
    titem itemmapa;
};

// One tick of a person's life: the frame flips, a wandering person picks a new facing at random,
// and the person steps 10 pixels that way unless the scene's bounds or a blocked cell stop it.
void andar(tpessoa& p, const tgrade& grade);

// The step rules that persons and the player share. A facing other than the four never steps.

// Whether the scene's bounds let a step from (x, y) go that way.
bool limitepermite(std::uint8_t direcao, std::int32_t x, std::int32_t y);

// Whether the cell next to the one holding (x, y), in the direction of the step, is blocked.
bool celulaadiantebloqueada(const tgrade& grade, std::uint8_t direcao, std::int32_t x,
                            std::int32_t y);

// Moves (x, y) by distancia pixels that way. Positions wrap around like the 32-bit integers the
// files hold, whatever step a character file asks for.
void deslocar(std::uint8_t direcao, std::int32_t& x, std::int32_t& y, std::int32_t distancia);

inline std::uint8_t outroquadro(std::uint8_t quadro) {
    return quadro == 1 ? 2 : 1;
}
