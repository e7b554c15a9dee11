// The main window's side of a battle: the walk stands still while it lasts, the weapon it spends
// and the accuracy it rewards.
#include "game/princ.h"

#include "platform/qttext.h"
#include "text/strnum.h"

#include <QAction>
#include <QComboBox>

void TForm1::registrarluta(Luta& janela) {
    luta = &janela;
}

// The big steps and the game clock stop; the short steps, the life clock and the music go on.
void TForm1::congelarandar() {
    for (auto* comando : {Cima1, Baixo1, Direita1, Esquerda1}) {
        comando->setEnabled(false);
    }
    timerjogo->setEnabled(false);
}

void TForm1::descongelarandar() {
    for (auto* comando : {Cima1, Baixo1, Direita1, Esquerda1}) {
        comando->setEnabled(true);
    }
    timerjogo->setEnabled(true);
}

// The accuracy is kept as the player reads it under "Nível de precisão".
long double TForm1::precisao() const {
    return strparanum(partida.contadores.nivel);
}

void TForm1::mudarprecisao(long double valor) {
    partida.contadores.nivel = numparastr(valor);
    mostrarcontadores();
}

std::string TForm1::armaescolhida() const {
    return ::armaescolhida(partida);
}

void TForm1::gastararma() {
    if (!armapermanente(armaescolhida()) && partida.armaescolhida >= 0) {
        apagar(partida.armas, partida.armaescolhida);
        partida.armaescolhida = -1;
        mostrararmas();
    }
}
