#pragma once
// The game being played, apart from the window that shows it.
#include "character/trocapers.h"
#include "world/rpgeng.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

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
    tcontadores contadores;
    // The battle being fought: the person's number on the current map, and what beating it gives.
    std::uint8_t inimigo = 1;
    std::int32_t premio = 0;
};
