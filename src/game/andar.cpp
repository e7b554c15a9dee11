// Walking: the step, the map it leads into, that map's story, and whom it brings the player to.
#include "game/jogo.h"

#include "game/cena.h"
#include "platform/cp1252.h"
#include "text/strnum.h"

using namespace platform::literals;

namespace {

constexpr std::string_view mapasdohelicoptero = "C:\\VELMORA\\MAPA";
constexpr std::string_view mapadodragao = "C:\\VELMORA\\FASE3.RPG";
constexpr long double metrosporpasso = 0.6L;
constexpr long double metrosporpassodohelicoptero = 36000.0L;

void contardistancia(tjogo& jogo, bool multiplicarpelopasso) {
    auto& partida = jogo.partida;
    long double metros = partida.mapa->arquivo.starts_with(mapasdohelicoptero)
                             ? metrosporpassodohelicoptero
                             : metrosporpasso;
    if (multiplicarpelopasso) {
        metros *= partida.jogador->passo;
    }
    auto& percorrida = partida.contadores.distancia;
    percorrida = numparastr(strparanum(percorrida) + metros);
    jogo.vista.mostrarcontadores();
}

// The short step always respects walls and always moves one cell, whatever the character's
// settings; the frame stays.
void pequenopasso(tpersonagem& jogador, const tmapa& mapa) {
    if (limitepermite(jogador.direcao, jogador.x, jogador.y) &&
        !celulaadiantebloqueada(mapa.grade, jogador.direcao, jogador.x, jogador.y)) {
        deslocar(jogador.direcao, jogador.x, jogador.y, 10);
    }
}

bool saindo(const tpartida& partida, std::uint8_t direcao) {
    return saidaaberta(*partida.mapa, direcao, partida.jogador->x, partida.jogador->y) ||
           noportal(*partida.mapa, partida.jogador->x, partida.jogador->y);
}

// Through the edge's exit, then through a portal of the map behind it, and onto the far edge.
void trocarmapa(tjogo& jogo, std::uint8_t direcao) {
    auto& mapa = *jogo.partida.mapa;
    auto& jogador = *jogo.partida.jogador;
    if (saidaaberta(mapa, direcao, jogador.x, jogador.y)) {
        mapa.carregar(std::string(saidapara(mapa, direcao)));
    }
    if (noportal(mapa, jogador.x, jogador.y)) {
        mapa.carregar(std::string(mapa.portal));
    }
    esconderitemcoletado(jogo.partida);
    jogo.vista.mostrarcenario();
    jogo.vista.trocamusica();
    if (nabeira(direcao, jogador.x, jogador.y)) {
        darvolta(direcao, jogador.x, jogador.y);
    }
}

void avisodragao(tjogo& jogo) {
    if (jogo.partida.mapa->arquivo == mapadodragao) {
        jogo.caixas.ok("-Ei, isso é um dragão?!? Eu achei que dragões eram um mito!!!"_cp1252);
    }
}

} // namespace

void darpasso(tjogo& jogo, const tpasso& passo, bool guardarponto) {
    auto& partida = jogo.partida;
    contardistancia(jogo, passo.distanciavezespasso);
    partida.jogador->direcao = passo.direcao;
    if (passo.grande) {
        partida.jogador->mover(partida.mapa->grade);
    } else {
        pequenopasso(*partida.jogador, *partida.mapa);
    }
    jogo.vista.mostrarjogador(figuradojogador(*partida.jogador));

    bool entrou = guardarponto;
    if (saindo(partida, passo.direcao)) {
        trocarmapa(jogo, passo.direcao);
        if (passo.redesenhaaotrocar) {
            jogo.vista.desenhar();
        }
        if (passo.avisadragao) {
            avisodragao(jogo);
        }
        eventosdomapa(jogo);
        entrou = true;
    }
    // The map as he finds it on coming in, before anyone there has met him.
    if (entrou) {
        gravarpontodecontrole(jogo);
    }
    conversa(jogo);
    if (!passo.redesenhaaotrocar) {
        jogo.vista.desenhar();
    }
}

void primeiropasso(tjogo& jogo, bool guardarponto) {
    darpasso(jogo, passograndeabaixo, guardarponto);
    jogo.vista.mostrarcenario();
    jogo.vista.iniciamusica();
    jogo.vista.desenhar();
}
