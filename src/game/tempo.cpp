// The three timers and the music.
#include "game/princ.h"

#include "platform/conversions.h"
#include "platform/wrapping.h"

void TForm1::criartimers() {
    timerjogo = new platform::Timer(this, 1000, [this] { guardado([this] { timerjogoTimer(); }); });
    // The device's end-of-music notice wakes the music check the moment a tune ends; its own ticks
    // are only a backstop, so an idle game is not woken many times a second for nothing.
    constexpr int verificacaodereserva = 1000;
    Timermusica = new platform::Timer(
        this, 1, [this] { guardado([this] { TimermusicaTimer(); }); }, verificacaodereserva);
    servicos.som.setNotices({.ended = [this] { Timermusica->tick(); },
                             .failed = [this](const std::exception& erro) { erros.show(erro); }});
    timervida = new platform::Timer(this, 5000, [this] { guardado([this] { timervidaTimer(); }); });
    timerjogo->setEnabled(true);
    Timermusica->setEnabled(true);
    timervida->setEnabled(true);
}

// The timers run from the window's creation on; a start-up that failed before the map and the
// player existed leaves them nothing to work on while its error box waits for the player.
void TForm1::timerjogoTimer() {
    if (!partida.mapa || !partida.jogador) {
        return;
    }
    for (auto& pessoa : partida.mapa->pessoas) {
        andar(pessoa, partida.mapa->grade);
    }
    desenhar();
    passarrelogio();
}

void TForm1::passarrelogio() {
    avancarrelogio(partida.contadores);
    mostrarcontadores();
}

void TForm1::timervidaTimer() {
    if (!partida.jogador) {
        return;
    }
    if (valordocontador(partida.contadores.vida) < partida.jogador->forca) {
        partida.jogador->forca = platform::wrappingAdd(partida.jogador->forca, 1);
        partida.contadores.vida = platform::intToStr(partida.jogador->forca);
        mostrarcontadores();
    }
}

// Restarts a tune that has played to its end, so every map's music loops.
void TForm1::TimermusicaTimer() {
    if (!musica.isOpen()) {
        return;
    }
    if (musica.Position() == musica.Length()) {
        musica.Play();
    }
}

void TForm1::trocamusica() {
    if (musica.FileName() == partida.mapa->arqmusica) {
        return;
    }
    if (musica.isOpen()) {
        musica.Stop();
        musica.Close();
    }
    musica.setFileName(partida.mapa->arqmusica);
    musica.Open();
    if (musica.isOpen()) {
        musica.Play();
    }
}

void TForm1::iniciamusica() {
    musica.setFileName(partida.mapa->arqmusica);
    musica.Open();
    if (musica.isOpen()) {
        musica.Play();
    }
}
