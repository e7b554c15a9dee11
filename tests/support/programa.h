#pragma once

#include "battle/luta.h"
#include "game/princ.h"
#include "support/scripted.h"

#include <memory>

// The two windows of one run of the program, with the player's side of the services in scripts:
// boxes and dialogs that answer as a test says, and a music device that only records.
struct ProgramaDeTeste {
    // Both windows, as the program makes them, with the timers running. Called again, it makes a
    // fresh pair, as a new run of the program would.
    void criarjanelas() {
        luta.reset();
        form.reset();
        partida = std::make_unique<tpartida>();
        fazerjanelas();
    }

    // The windows closed, as the program closes them at its end.
    void fecharjanelas() {
        luta.reset();
        form.reset();
    }

    void fazerjanelas() {
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, som, janelas, *aparencia},
                                        *partida);
        luta = std::make_unique<TForm2>(*form, form->jogo(), janelas);
        form->registrarluta(*luta);
    }

    // The services come first: the windows use them until they are gone.
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    RecordingMusicDevice som;
    ScriptedModalWindows janelas;
    ScriptedWindowLook modo;
    // The look the windows ask for another; a test of the real one puts it here.
    platform::WindowLook* aparencia = &modo;
    // The game of the run, which outlives its windows.
    std::unique_ptr<tpartida> partida;
    std::unique_ptr<TForm1> form;
    // Owned by the main window as a Qt child; declared after it, so this handle is released
    // before the window goes.
    std::unique_ptr<TForm2> luta;
};
