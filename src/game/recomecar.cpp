// Beginning again: restart, a character from a file, and the character saved on its own.
#include "game/princ.h"

#include <QComboBox>
#include <QListWidget>

// No question asked. The weapons gained stay in the list, the pictures saved by a story event stay
// saved, and jog1 keeps sizing itself the way an event left it. Nor is the checkpoint of the last
// map entry touched: it stays until he walks into another map, so that F9 undoes an F2 pressed by
// mistake.
void TForm1::Recomear1Click() {
    voltaraotutorial();
    partida.jogador = jogadorinicial();
    jog1->resize(partida.jogador->largura / 6, partida.jogador->altura / 6);
    comecardozero(false);
}

// The character is read whole before it is taken over: a file that fails part way leaves the
// player as he was.
void TForm1::AbRiR2Click() {
    const auto escolhido = servicos.dialogos.execute(abrirp);
    if (!escolhido) {
        return;
    }
    // A copy, not a default player: a facing letter the file does not know keeps his own facing.
    tpersonagem lido = *partida.jogador;
    lido.ler(platform::HostPath{*escolhido});
    *partida.jogador = std::move(lido);
    lembrar(abrirp, *escolhido);

    jog1->resize(partida.jogador->largura / 6, partida.jogador->altura / 6);
    mostrarforca();
    voltaraotutorial();
    // His first step starts where the file put him, with the file's step size.
    comecardozero(true);
}

// Bare hands, and the tutorial's first map read anew; a map that cannot be read stops the
// beginning here.
void TForm1::voltaraotutorial() {
    ::escolherarma(partida, 0);
    mostrararmas();
    partida.mapa = std::make_unique<tmapa>(primeiromapa);
}

// The clock, the accuracy, the distance and the lists from nothing, and the first step.
void TForm1::comecardozero(bool guardarponto) {
    zerarcontadores();
    mostrarforca();
    esvaziaritens();
    primeiropasso(guardarponto);
}

// The clock, the accuracy and the distance start again; the experience and the strength are the
// character's.
void TForm1::zerarcontadores() {
    tcontadores& contadores = partida.contadores;
    const tcontadores novos;
    contadores.hora = novos.hora;
    contadores.minuto = novos.minuto;
    contadores.segundo = novos.segundo;
    contadores.nivel = novos.nivel;
    contadores.distancia = novos.distancia;
}

void TForm1::esvaziaritens() {
    partida.itens.clear();
    partida.itenscoletados.clear();
    partida.itensondeusar.clear();
    partida.itensondeir.clear();
    mostrarlistas();
}

void TForm1::SaLvAr1Click() {
    const auto escolhido = servicos.dialogos.execute(salvarp);
    if (!escolhido) {
        return;
    }
    const auto arquivo = platform::withExtension(*escolhido, ".per");
    partida.jogador->gravar(platform::HostPath{arquivo});
    lembrar(salvarp, arquivo);
}
