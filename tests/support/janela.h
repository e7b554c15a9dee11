#pragma once

#include "battle/luta.h"
#include "game/princ.h"
#include "support/mundo.h"
#include "support/scripted.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

// The main window on a small test world, with scripted boxes and dialogs and a recording music
// device. The timers stay still unless a test calls their handlers.
class Janela : public ::testing::Test {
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

    // Both windows, as the program makes them, with the timers running.
    void criarjanelas() {
        luta.reset();
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, som});
        luta = std::make_unique<TForm2>(*form, janelas);
        form->luta = luta.get();
    }

    void colocar(std::int32_t x, std::int32_t y) {
        form->jogador->x = x;
        form->jogador->y = y;
    }

    std::string rotulo(const QLabel* label) const { return caption(label); }

    MundoDeTeste mundo;
    MapaDeTeste tut1;
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    RecordingMusicDevice som;
    ScriptedModalWindows janelas;
    std::unique_ptr<TForm1> form;
    // Owned by the main window as a Qt child; this handle is released before the window goes.
    std::unique_ptr<TForm2> luta;
};
