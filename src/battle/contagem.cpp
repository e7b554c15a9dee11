/*
 * Locks the attack button while the count-down timer runs and frees it when the timer stops.
 */
#include "battle/contagem.h"

#include <QPushButton>

Contagemdaluta::Contagemdaluta(QPushButton& atacar, platform::Timer& timer)
    : botao(atacar), relogio(timer) {}

void Contagemdaluta::comecar() {
    botao.setEnabled(false);
    relogio.setEnabled(true);
}

void Contagemdaluta::parar() {
    botao.setEnabled(true);
    relogio.setEnabled(false);
}
