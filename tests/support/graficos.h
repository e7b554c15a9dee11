#pragma once

#include <string>
#include <string_view>
#include <vector>

// The path of one of the player's pictures on the game's drive, from its name written in UTF-8.
std::string grafico(std::string_view nome);

// The player's own eight pictures as the saved game and the checkpoint write them, one a line.
std::vector<std::string> figurasdojogadornoarquivo();
