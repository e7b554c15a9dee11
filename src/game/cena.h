#pragma once
// The scene's pictures and where its controls go, apart from the window that shows them.
#include "character/trocapers.h"
#include "world/rpgeng.h"

#include <cstdint>
#include <string>

// The picture a person of the scene shows for its facing and frame; none for a facing it cannot
// have.
const std::string* figuradapessoa(const tpessoa& pessoa);
// The player's picture for his facing and frame; facing 0 shows his back, as a person's does.
const std::string& figuradojogador(const tpersonagem& jogador);

// Where a control's edge goes for a centre position of the files: the difference wraps like their
// 32-bit integers, and stays within reach of the window system, whose rectangles overflow near the
// ends of the integers. A control that far off the scene is out of sight either way.
inline constexpr std::int32_t alcancedatela = 1 << 20;
int cantonatela(std::int32_t centro, int tamanho);
