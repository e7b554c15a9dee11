// Beginning again: restart, and a character from a file.
#include "game/jogo.h"

namespace {

// Bare hands, and the tutorial's first map read anew; a map that cannot be read stops the
// beginning here.
void voltaraotutorial(tjogo& jogo) {
    escolherarma(jogo.partida, 0);
    jogo.vista.mostrararmas();
    jogo.partida.mapa = std::make_unique<tmapa>(primeiromapa);
}

// The clock, the accuracy and the distance start again; the experience and the strength are the
// character's.
void zerarcontadores(tcontadores& contadores) {
    const tcontadores novos;
    contadores.hora = novos.hora;
    contadores.minuto = novos.minuto;
    contadores.segundo = novos.segundo;
    contadores.nivel = novos.nivel;
    contadores.distancia = novos.distancia;
}

void esvaziaritens(tpartida& partida) {
    partida.itens.clear();
    partida.itenscoletados.clear();
    partida.itensondeusar.clear();
    partida.itensondeir.clear();
}

// The clock, the accuracy, the distance and the lists from nothing, and the first step.
void comecardozero(tjogo& jogo, bool guardarponto) {
    zerarcontadores(jogo.partida.contadores);
    mostrarforca(jogo);
    esvaziaritens(jogo.partida);
    jogo.vista.mostrarlistas();
    primeiropasso(jogo, guardarponto);
}

} // namespace

// No question asked. The weapons gained stay in the list, the pictures saved by a story event stay
// saved, and the player keeps showing at the size an event left him. Nor is the checkpoint of the
// last map entry touched: it stays until he walks into another map, so that F9 undoes an F2
// pressed by mistake.
void recomecar(tjogo& jogo) {
    voltaraotutorial(jogo);
    jogo.partida.jogador = jogadorinicial();
    comecardozero(jogo, false);
}

// The character is read whole before it is taken over: a file that fails part way leaves the
// player as he was.
void lerpersonagem(tjogo& jogo, const platform::HostPath& arquivo) {
    // A copy, not a default player: a facing letter the file does not know keeps his own facing.
    tpersonagem lido = *jogo.partida.jogador;
    lido.ler(arquivo);
    *jogo.partida.jogador = std::move(lido);
    mostrarforca(jogo);
}

// His first step starts where his file put him, with the file's step size.
void recomecarcomopersonagem(tjogo& jogo) {
    voltaraotutorial(jogo);
    comecardozero(jogo, true);
}
