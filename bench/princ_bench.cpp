// How long the walking commands, the redraw and the map reader take on the real window,
// offscreen, with a small world of five persons.
#include "game/princ.h"
#include "support/mundo.h"
#include "support/scripted.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// Sets the five persons on one row, 50 apart: k = 0 gives x = 40 and k = 4 gives x = 240, all with
// y = 40.
MapaDeTeste mapacomcincopessoas() {
    MapaDeTeste mapa;
    for (int k = 0; k < 5; ++k) {
        auto& pessoa = mapa.pessoas[static_cast<std::size_t>(k)];
        pessoa.ativo = true;
        pessoa.anda = true;
        pessoa.x = 40 + 50 * k;
        pessoa.y = 40;
    }
    return mapa;
}

// Members are destroyed in reverse order, so form, declared last, goes before the doubles and the
// partida it was built with.
struct Jogo {
    Jogo() {
        mundo.mapa("c:\\velmora\\tut1.rpg", mapacomcincopessoas());
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, som, janelas, modo}, partida);
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
    }

    MundoDeTeste mundo;
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    ScriptedModalWindows janelas;
    ScriptedWindowLook modo;
    RecordingMusicDevice som;
    tpartida partida;
    std::unique_ptr<TForm1> form;
};

// The player goes back to 160, 120 before each click, so that every pass times a step from the
// same spot and not from where the last one ended.
void passograndecomredesenho(benchmark::State& state) {
    Jogo jogo;
    for (auto _ : state) {
        jogo.partida.jogador->x = 160;
        jogo.partida.jogador->y = 120;
        jogo.form->Direita1Click();
    }
}
BENCHMARK(passograndecomredesenho);

void desenhar(benchmark::State& state) {
    Jogo jogo;
    for (auto _ : state) {
        jogo.form->vista().desenhar();
    }
}
BENCHMARK(desenhar);

void carregar(benchmark::State& state) {
    Jogo jogo;
    for (auto _ : state) {
        jogo.partida.mapa->carregar("c:\\velmora\\tut1.rpg");
    }
}
BENCHMARK(carregar);

} // namespace

int main(int argc, char** argv) {
    // The 0 keeps a platform already set in the environment, so the bench can run on another one.
    // QApplication picks its platform when it is constructed, so this must come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
