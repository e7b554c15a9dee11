// The story told on entering certain maps: the false floor, the faint and the waking, the
// helicopter flight and the landing.
#include "game/princ.h"

#include "platform/cp1252.h"
#include "platform/qttext.h"

#include <QComboBox>

using namespace platform::literals;

namespace {

// The player's eight picture paths in the order the saved slots keep them.
std::array<std::string*, 8> figurasdojogador(tpersonagem& jogador) {
    return {&jogador.desenhos[1].tras, &jogador.desenhos[1].frente, &jogador.desenhos[1].dir,
            &jogador.desenhos[1].esq,  &jogador.desenhos[2].tras,   &jogador.desenhos[2].frente,
            &jogador.desenhos[2].dir,  &jogador.desenhos[2].esq};
}

void salvarfiguras(TForm1& janela) {
    const auto figuras = figurasdojogador(*janela.partida.jogador);
    for (std::size_t i = 0; i < figuras.size(); ++i) {
        janela.partida.desenhossalvos[i] = *figuras[i];
    }
}

// Slots that no event has filled yet hold empty paths, and the picture load that follows fails;
// the player then reads that error, as with any missing picture.
void restaurarfiguras(TForm1& janela) {
    const auto figuras = figurasdojogador(*janela.partida.jogador);
    for (std::size_t i = 0; i < figuras.size(); ++i) {
        *figuras[i] = janela.partida.desenhossalvos[i];
    }
}

// The front picture of the current frame, whatever way he walked in.
void mostrarjogador(TForm1& janela) {
    janela.jog1->loadPicture(
        janela.partida.jogador->desenhos[janela.partida.jogador->quadro].frente);
    janela.desenhar();
}

void colocar(TForm1& janela, const tchegada& chegada) {
    janela.partida.jogador->x = chegada.x;
    janela.partida.jogador->y = chegada.y;
}

void chaofalso(TForm1& janela) {
    janela.servicos.caixas.ok("-Ahhhh!!!!! Aquilo era um chão falso!!!! E esse é o..."_cp1252);
}

void desmaio(TForm1& janela) {
    salvarfiguras(janela);
    janela.jog1->setAutoSize(true);
    for (auto* figura : figurasdojogador(*janela.partida.jogador)) {
        *figura = "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252;
    }
    colocar(janela, chegadadodesmaio);
    // He wakes up with his bare hands; what he carries stays with him.
    janela.partida.armas = {std::string(semarma)};
    janela.partida.armaescolhida = -1;
    janela.mostrararmas();
    mostrarjogador(janela);
    janela.servicos.caixas.ok("Alguém: Acorde!!! Já está muito tempo desacordado!!!"_cp1252);
}

void despertar(TForm1& janela) {
    restaurarfiguras(janela);
    janela.jog1->setAutoSize(false);
    janela.jog1->resize(janela.partida.jogador->largura / 6, janela.partida.jogador->altura / 6);
    colocar(janela, chegadadodespertar);
    mostrarjogador(janela);
}

void helicoptero(TForm1& janela) {
    salvarfiguras(janela);
    janela.partida.jogador->desenhos[1] = {.tras = "c:\\velmora\\gráficos\\helitrás.bmp"_cp1252,
                                           .frente = "c:\\velmora\\gráficos\\helifrente.bmp"_cp1252,
                                           .dir = "c:\\velmora\\gráficos\\helidir.bmp"_cp1252,
                                           .esq = "c:\\velmora\\gráficos\\heliesq.bmp"_cp1252};
    janela.partida.jogador->desenhos[2] = {.tras = "c:\\velmora\\gráficos\\helitrás2.bmp"_cp1252,
                                           .frente =
                                               "c:\\velmora\\gráficos\\helifrente2.bmp"_cp1252,
                                           .dir = "c:\\velmora\\gráficos\\helidir2.bmp"_cp1252,
                                           .esq = "c:\\velmora\\gráficos\\heliesq2.bmp"_cp1252};
    colocar(janela, chegadadohelicoptero);
    mostrarjogador(janela);
}

void pouso(TForm1& janela) {
    restaurarfiguras(janela);
    colocar(janela, chegadadopouso);
    mostrarjogador(janela);
}

struct evento {
    std::string_view mapa;
    void (*executar)(TForm1&);
};

// The maps are named exactly as the maps before them name their exits; the same map written in
// other letters tells nothing.
constexpr evento eventos[] = {
    {"C:\\VELMORA\\FASE10.RPG", chaofalso}, {chegadadodesmaio.mapa, desmaio},
    {chegadadodespertar.mapa, despertar},   {chegadadohelicoptero.mapa, helicoptero},
    {chegadadopouso.mapa, pouso},
};

} // namespace

// The position an event sets replaces the one of the walk's wrap.
void TForm1::eventosdomapa() {
    for (const auto& e : eventos) {
        if (partida.mapa->arquivo == e.mapa) {
            e.executar(*this);
            return;
        }
    }
}
