// The story told on entering certain maps: the false floor, the faint and the waking, the
// helicopter flight and the landing.
#include "game/jogo.h"

#include "platform/cp1252.h"

using namespace platform::literals;

namespace {

// The player's eight picture paths in the order the saved slots keep them.
std::array<std::string*, 8> figurasdojogador(tpersonagem& jogador) {
    return {&jogador.desenhos[1].tras, &jogador.desenhos[1].frente, &jogador.desenhos[1].dir,
            &jogador.desenhos[1].esq,  &jogador.desenhos[2].tras,   &jogador.desenhos[2].frente,
            &jogador.desenhos[2].dir,  &jogador.desenhos[2].esq};
}

void salvarfiguras(tpartida& partida) {
    const auto figuras = figurasdojogador(*partida.jogador);
    for (std::size_t i = 0; i < figuras.size(); ++i) {
        partida.desenhossalvos[i] = *figuras[i];
    }
}

// Slots that no event has filled yet hold empty paths, and the picture load that follows fails;
// the player then reads that error, as with any missing picture.
void restaurarfiguras(tpartida& partida) {
    const auto figuras = figurasdojogador(*partida.jogador);
    for (std::size_t i = 0; i < figuras.size(); ++i) {
        *figuras[i] = partida.desenhossalvos[i];
    }
}

// The front picture of the current frame, whatever way he walked in.
void mostrarjogador(tjogo& jogo) {
    const auto& jogador = *jogo.partida.jogador;
    jogo.vista.mostrarjogador(jogador.desenhos[jogador.quadro].frente);
    jogo.vista.desenhar();
}

void colocar(tpersonagem& jogador, const tchegada& chegada) {
    jogador.x = chegada.x;
    jogador.y = chegada.y;
}

void chaofalso(tjogo& jogo) {
    jogo.caixas.ok(
        "-Ahhhh!!!!! Aquilo era um chão falso!!!! E esse é o fosso do calabouço da Legião!"_cp1252);
}

void desmaio(tjogo& jogo) {
    auto& partida = jogo.partida;
    salvarfiguras(partida);
    partida.figuraautomatica = true;
    for (auto* figura : figurasdojogador(*partida.jogador)) {
        *figura = "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252;
    }
    colocar(*partida.jogador, chegadadodesmaio);
    // He wakes up with his bare hands; what he carries stays with him.
    partida.armas = {std::string(semarma)};
    partida.armaescolhida = -1;
    jogo.vista.mostrararmas();
    mostrarjogador(jogo);
    jogo.caixas.ok("Alguém: Acorde!!! Já está muito tempo desacordado!!!"_cp1252);
}

void despertar(tjogo& jogo) {
    restaurarfiguras(jogo.partida);
    jogo.partida.figuraautomatica = false;
    colocar(*jogo.partida.jogador, chegadadodespertar);
    mostrarjogador(jogo);
}

void helicoptero(tjogo& jogo) {
    auto& jogador = *jogo.partida.jogador;
    salvarfiguras(jogo.partida);
    jogador.desenhos[1] = {.tras = "c:\\velmora\\gráficos\\helitrás.bmp"_cp1252,
                           .frente = "c:\\velmora\\gráficos\\helifrente.bmp"_cp1252,
                           .dir = "c:\\velmora\\gráficos\\helidir.bmp"_cp1252,
                           .esq = "c:\\velmora\\gráficos\\heliesq.bmp"_cp1252};
    jogador.desenhos[2] = {.tras = "c:\\velmora\\gráficos\\helitrás2.bmp"_cp1252,
                           .frente = "c:\\velmora\\gráficos\\helifrente2.bmp"_cp1252,
                           .dir = "c:\\velmora\\gráficos\\helidir2.bmp"_cp1252,
                           .esq = "c:\\velmora\\gráficos\\heliesq2.bmp"_cp1252};
    colocar(jogador, chegadadohelicoptero);
    mostrarjogador(jogo);
    // The helicopter he walked onto on the pad is now the one he flies: the box tells why it left
    // the pad with him.
    jogo.caixas.ok("Você embarcou no helicóptero e decolou. Lá embaixo, só o mar!"_cp1252);
}

void pouso(tjogo& jogo) {
    restaurarfiguras(jogo.partida);
    colocar(*jogo.partida.jogador, chegadadopouso);
    mostrarjogador(jogo);
}

struct evento {
    std::string_view mapa;
    void (*executar)(tjogo&);
};

// The maps are named exactly as the maps before them name their exits; the same map written in
// other letters tells nothing.
constexpr evento eventos[] = {
    {"C:\\VELMORA\\FASE10.RPG", chaofalso}, {chegadadodesmaio.mapa, desmaio},
    {chegadadodespertar.mapa, despertar},   {chegadadohelicoptero.mapa, helicoptero},
    {chegadadopouso.mapa, pouso},
};

} // namespace

void eventosdomapa(tjogo& jogo) {
    for (const auto& e : eventos) {
        if (jogo.partida.mapa->arquivo == e.mapa) {
            e.executar(jogo);
            return;
        }
    }
}
