#pragma once
// "Ajuda": the keys and the game, as the help boxes tell them.
#include "game/comandos.h"

#include <QKeySequence>
#include <string>

// A key as the key box and the README name it, in Portuguese: "Ctrl+Page Down", "Seta acima".
std::string nomedatecla(const QKeySequence& tecla);
// Every command's keys and pad button as the player has them, and how a weapon is armed, as
// "Ajuda > Teclas" shows them.
std::string textodasteclas(const tatalhos& atalhos);
// The box that confirms a save, and what a saved game keeps.
std::string textodojogosalvo(const tatalhos& atalhos);
// What "Ajuda > Sobre o Velmora" tells of the game.
std::string textodosobre();
