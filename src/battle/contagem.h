#pragma once
// The battle window's count-down as a turn starts and stops it: while the shown strengths count
// down to the real ones, "Atacar" waits.
#include "game/jogo.h"
#include "platform/timer.h"

class QPushButton;

class Contagemdaluta final : public tcontagem {
public:
    Contagemdaluta(QPushButton& atacar, platform::Timer& relogio);

    void comecar() override;
    void parar() override;

private:
    QPushButton& botao;
    platform::Timer& relogio;
};
