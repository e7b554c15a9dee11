// The eight walking commands: one procedure, a few settings per command.
#include "game/cena.h"
#include "game/princ.h"

#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "text/strnum.h"

#include <QAction>
#include <QListWidget>

using namespace platform::literals;

namespace {

constexpr std::string_view mapasdohelicoptero = "C:\\VELMORA\\MAPA";
constexpr std::string_view mapadodragao = "C:\\VELMORA\\FASE3.RPG";
constexpr long double metrosporpasso = 0.6L;
constexpr long double metrosporpassodohelicoptero = 36000.0L;

} // namespace

struct TForm1::comandodeandar {
    QAction* TForm1::*itemdomenu;
    std::uint8_t direcao;
    bool passogrande;
    // Only the down big step counts its distance times the step size.
    bool distanciavezespasso;
    // The up and left big steps redraw right after changing the map and not at the end.
    bool redesenhaaotrocar;
    bool avisadragao;
};

void TForm1::Baixo1Click() {
    passograndeabaixo(false);
}

// Every game begins with this step too: then it is the step that enters the first map, and keeps
// its checkpoint when asked to.
void TForm1::passograndeabaixo(bool guardarponto) {
    andarcom({.itemdomenu = &TForm1::Baixo1,
              .direcao = parabaixo,
              .passogrande = true,
              .distanciavezespasso = true,
              .redesenhaaotrocar = false,
              .avisadragao = false},
             guardarponto);
}

void TForm1::Cima1Click() {
    andarcom({.itemdomenu = &TForm1::Cima1,
              .direcao = paracima,
              .passogrande = true,
              .distanciavezespasso = false,
              .redesenhaaotrocar = true,
              .avisadragao = true});
}

void TForm1::Direita1Click() {
    andarcom({.itemdomenu = &TForm1::Direita1,
              .direcao = paradireita,
              .passogrande = true,
              .distanciavezespasso = false,
              .redesenhaaotrocar = false,
              .avisadragao = false});
}

void TForm1::Esquerda1Click() {
    andarcom({.itemdomenu = &TForm1::Esquerda1,
              .direcao = paraesquerda,
              .passogrande = true,
              .distanciavezespasso = false,
              .redesenhaaotrocar = true,
              .avisadragao = false});
}

void TForm1::Baixo2Click() {
    andarcom({.itemdomenu = &TForm1::Baixo2,
              .direcao = parabaixo,
              .passogrande = false,
              .distanciavezespasso = false,
              .redesenhaaotrocar = false,
              .avisadragao = false});
}

void TForm1::Cima2Click() {
    andarcom({.itemdomenu = &TForm1::Cima2,
              .direcao = paracima,
              .passogrande = false,
              .distanciavezespasso = false,
              .redesenhaaotrocar = false,
              .avisadragao = false});
}

void TForm1::Direita2Click() {
    andarcom({.itemdomenu = &TForm1::Direita2,
              .direcao = paradireita,
              .passogrande = false,
              .distanciavezespasso = false,
              .redesenhaaotrocar = false,
              .avisadragao = false});
}

void TForm1::Esquerda2Click() {
    andarcom({.itemdomenu = &TForm1::Esquerda2,
              .direcao = paraesquerda,
              .passogrande = false,
              .distanciavezespasso = false,
              .redesenhaaotrocar = false,
              .avisadragao = false});
}

void TForm1::andarcom(const comandodeandar& comando, bool guardarponto) {
    QAction* itemdomenu = this->*comando.itemdomenu;
    itemdomenu->setEnabled(false);
    contardistancia(comando.distanciavezespasso);
    partida.jogador->direcao = comando.direcao;
    if (comando.passogrande) {
        partida.jogador->mover(partida.mapa->grade);
    } else {
        pequenopasso();
    }
    jog1->loadPicture(figuradojogador(*partida.jogador));

    bool entrou = guardarponto;
    if (saidaaberta(*partida.mapa, comando.direcao, partida.jogador->x, partida.jogador->y) ||
        noportal(*partida.mapa, partida.jogador->x, partida.jogador->y)) {
        trocarmapa(comando.direcao);
        if (comando.redesenhaaotrocar) {
            desenhar();
        }
        if (comando.avisadragao) {
            avisodragao();
        }
        eventosdomapa();
        entrou = true;
    }
    // The map as he finds it on coming in, before anyone there has met him.
    if (entrou) {
        gravarpontodecontrole();
    }
    conversa();
    if (!comando.redesenhaaotrocar) {
        desenhar();
    }
    itemdomenu->setEnabled(true);
}

void TForm1::contardistancia(bool multiplicarpelopasso) {
    long double metros = partida.mapa->arquivo.starts_with(mapasdohelicoptero)
                             ? metrosporpassodohelicoptero
                             : metrosporpasso;
    if (multiplicarpelopasso) {
        metros *= partida.jogador->passo;
    }
    auto& percorrida = partida.contadores.distancia;
    percorrida = numparastr(strparanum(percorrida) + metros);
    mostrarcontadores();
}

// The short step always respects walls and always moves one cell, whatever the character's
// settings; the frame stays.
void TForm1::pequenopasso() {
    if (limitepermite(partida.jogador->direcao, partida.jogador->x, partida.jogador->y) &&
        !celulaadiantebloqueada(partida.mapa->grade, partida.jogador->direcao, partida.jogador->x,
                                partida.jogador->y)) {
        deslocar(partida.jogador->direcao, partida.jogador->x, partida.jogador->y, 10);
    }
}

// Through the edge's exit, then through a portal of the map behind it, and onto the far edge.
void TForm1::trocarmapa(std::uint8_t direcao) {
    if (saidaaberta(*partida.mapa, direcao, partida.jogador->x, partida.jogador->y)) {
        partida.mapa->carregar(std::string(saidapara(*partida.mapa, direcao)));
    }
    if (noportal(*partida.mapa, partida.jogador->x, partida.jogador->y)) {
        partida.mapa->carregar(std::string(partida.mapa->portal));
    }
    if (jacoletado(partida, partida.mapa->itemmapa.nome)) {
        partida.mapa->itemmapa.presente = false;
    }
    mostrarcenario();
    trocamusica();
    if (nabeira(direcao, partida.jogador->x, partida.jogador->y)) {
        darvolta(direcao, partida.jogador->x, partida.jogador->y);
    }
}

void TForm1::avisodragao() {
    if (partida.mapa->arquivo == mapadodragao) {
        servicos.caixas.ok("-Ei, isso é um dragão?!? Eu achei que dragões eram um mito!!!"_cp1252);
    }
}
