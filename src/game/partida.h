#pragma once
// The game being played, apart from the window that shows it.
#include "character/trocapers.h"
#include "game/regras.h"
#include "world/rpgeng.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the counters under the scene say. They stay text, exactly as shown: a saved game brings
// them back character for character, and a text that is not a number fails where it is counted,
// as it would on screen.
struct tcontadores {
    std::string exp = "100";
    std::string vida = "100";
    std::string nivel = "0";
    std::string hora = "0";
    std::string minuto = "0";
    std::string segundo = "0";
    std::string distancia = "0";
};

// A clock counter's value. The counters normally hold whole numbers; a saved game can bring
// anything, and a counter that is no number counts from 0 rather than failing on every tick.
std::int32_t valordocontador(const std::string& texto);

// One second more on the clock: the seconds and minutes run to 59, the hours on without end.
void avancarrelogio(tcontadores& contadores);

struct tpartida {
    std::unique_ptr<tmapa> mapa;
    std::unique_ptr<tpersonagem> jogador;
    // The player's own eight pictures, put aside while a story event dresses him in others.
    std::array<std::string, 8> desenhossalvos;
    // Whether he shows at his picture's own size, as from the faint to the waking, rather than at
    // the size his character gives him.
    bool figuraautomatica = false;
    tcontadores contadores;
    // What the player carries, an entry for each item in each of the three lists: its name, where
    // it is used and where it leads. A saved game may bring them of unequal length.
    std::vector<std::string> itens;
    std::vector<std::string> itensondeusar;
    std::vector<std::string> itensondeir;
    // Every item ever collected, so that none is collected twice.
    std::vector<std::string> itenscoletados;
    // The weapons he can fight with, and the chosen one's place among them (-1 for none).
    std::vector<std::string> armas{std::string(semarma)};
    int armaescolhida = 0;
    // The battle being fought: the person's number on the current map, and what beating it gives.
    std::uint8_t inimigo = 1;
    std::int32_t premio = 0;
};

bool jacoletado(const tpartida& partida, const std::string& nome);
// The item of the map he comes into lies there no more once this game has collected it, however
// he comes in: shown, it could never be taken again.
void esconderitemcoletado(tpartida& partida);
// Into the three lists of carried items, and into the list of everything collected.
void guardaritem(tpartida& partida, const titem& coisa);
// A row of a list; one that a saved game left out is an error, as a missing row of a string list.
const std::string& linha(const std::vector<std::string>& lista, int k);
// Takes a row out of a list; there is nothing to take from a row the list does not have.
void apagar(std::vector<std::string>& lista, int k);

// A weapon joins the list. Into an empty list it comes chosen.
void armar(tpartida& partida, const std::string& nome);
// Chooses the weapon at that place; a place the list does not have chooses none.
void escolherarma(tpartida& partida, int k);
// The chosen weapon's name, or nothing.
std::string armaescolhida(const tpartida& partida);
