#pragma once

#include "character/trocapers.h"
#include "world/rpgeng.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The rules of the walking game and the battle that need no window: the main window and the
// battle window apply them, and the tests check them without one.

// Every new game starts on the tutorial map with bare hands.
inline constexpr std::string_view primeiromapa = "c:\\velmora\\tut1.rpg";
inline constexpr std::string_view semarma = "Murro e chute";

// The player of a new game, as start-up and restart make him.
std::unique_ptr<tpersonagem> jogadorinicial();

// Whether (x, y) has reached the screen edge that a step that way leaves by.
bool nabeira(std::uint8_t direcao, std::int32_t x, std::int32_t y);
// Puts the player at the opposite edge of the map he has walked into.
void darvolta(std::uint8_t direcao, std::int32_t& x, std::int32_t& y);
// The map entered by leaving this one by that edge, or "NENHUM".
const std::string& saidapara(const tmapa& mapa, std::uint8_t direcao);
// Whether a step that way has taken (x, y) over an edge that leads to another map.
bool saidaaberta(const tmapa& mapa, std::uint8_t direcao, std::int32_t x, std::int32_t y);
// Whether (x, y) stands on a portal cell of a map whose portal leads somewhere.
bool noportal(const tmapa& mapa, std::int32_t x, std::int32_t y);

// Whether two points are close enough to meet: less than 30 pixels apart on both axes.
bool pertode(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb);

// One blow of the player in a battle, and whether it was a precision attack, which the battle
// window announces.
struct tgolpe {
    std::int32_t dano = 0;
    bool preciso = false;
};
// The blow with the weapon named arma at the player's accuracy (the level "Precisão" shows) on an
// enemy of that strength. It draws one number from the game's generator.
tgolpe golpe(const tpersonagem& jogador, std::string_view arma, long double precisao,
             std::int32_t forcadoinimigo);
// The enemy's blow back after each of the player's: the more strength he has left, the harder it
// comes; none once he is ten or more below zero.
std::int32_t contragolpe(std::int32_t forcadoinimigo);
// What a victory adds to the player's experience and strength, for an enemy of that strength when
// the battle began.
std::int32_t premiodavitoria(std::int32_t forcadoinimigo);
// Whether the weapon stays after a victory: bare hands, the knife and the secret bazooka do; every
// other weapon serves for one victory.
bool armapermanente(std::string_view arma);
