#pragma once

#include "game/pontodecontrole.h"
#include "game/princ.h"

#include <QRect>
#include <string>
#include <vector>

// Everything the player can see of a game, and everything the game keeps: the game as its
// checkpoint holds it, the rest of the map, and on screen the labels, the four item lists, the
// weapons, the pictures shown and the player's control. Two photographs compare equal only when
// nothing at all has changed in between.
struct Estado {
    tpontodecontrole jogo;
    std::vector<std::string> mapa;
    tgrade grade;
    std::vector<std::string> rotulos;
    std::vector<std::vector<std::string>> listas;
    std::vector<std::string> armas;
    int armaescolhida = 0;
    std::vector<std::string> figuras;
    QRect lugardojogador;
    bool jogadortomatamanho = false;

    bool operator==(const Estado&) const = default;
};

Estado fotografar(const TForm1& form, const tpartida& partida);

// The entries of a list box or of a drop-down list as game text.
std::vector<std::string> entradas(const QListWidget* lista);
std::vector<std::string> entradas(const QComboBox* lista);
void preencher(std::vector<std::string>& lista, const std::vector<std::string>& textos);

// gtest prints a differing photograph by its parts.
void PrintTo(const Estado& estado, std::ostream* os);
