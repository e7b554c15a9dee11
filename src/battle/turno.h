#pragma once
// A battle's rules, apart from the window that shows it: the enemy and his prize, and each turn.
#include "game/jogo.h"

#include <cstdint>

// Person i of the current map is the enemy, and beating him gives a tenth of his strength and one.
void comecarluta(tpartida& partida, std::uint8_t i);

// The player's accuracy, as "Nível de precisão" reads.
long double precisao(const tpartida& partida);
// After a victory, the chosen weapon ends unless it serves for ever.
void gastararma(tpartida& partida);

// The player's blow on that enemy, with the chosen weapon at his accuracy; a precision attack is
// announced in its box.
std::int32_t dano(tjogo& jogo, const tpessoa& inimigo);

struct tfimdoturno {
    bool venceu = false;
    bool perdeu = false;
};
// The player's blow and the enemy's answer, with their boxes. A victory lets the walk go on.
tfimdoturno atacar(tjogo& jogo, tcontagem& contagem);
