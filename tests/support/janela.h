#pragma once

#include "game/princ.h"
#include "platform/qttext.h"
#include "support/mundo.h"
#include "support/programa.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// The main window on a small test world, with scripted boxes and dialogs and a recording music
// device. The timers stay still unless a test calls their handlers.
class Janela : public ::testing::Test, protected ProgramaDeTeste {
protected:
    // Writes tut1 as the test has shaped it and runs the start-up.
    void comecar() {
        mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
        criarjanelas();
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
    }

    // The start-up, then the window shown and active, so that its keys reach it as a player's do.
    void comecaremfoco() {
        comecar();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void colocar(std::int32_t x, std::int32_t y) {
        partida->jogador->x = x;
        partida->jogador->y = y;
    }

    std::string rotulo(const QLabel* label) const { return platform::caption(label); }

    MundoDeTeste mundo;
    MapaDeTeste tut1;
};
