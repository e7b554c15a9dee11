// Beginning again: restart, a character from a file, and the character saved on its own.
#include "game/princ.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using namespace platform::literals;

std::unique_ptr<tpersonagem> jogadorinicial() {
    auto jogador = std::make_unique<tpersonagem>();
    jogador->desenhos[1] = {
        "c:\\velmora\\gráficos\\tras.bmp"_cp1252, "c:\\velmora\\gráficos\\frente.bmp"_cp1252,
        "c:\\velmora\\gráficos\\dir.bmp"_cp1252, "c:\\velmora\\gráficos\\esq.bmp"_cp1252};
    jogador->desenhos[2] = {
        "c:\\velmora\\gráficos\\tras2.bmp"_cp1252, "c:\\velmora\\gráficos\\frente2.bmp"_cp1252,
        "c:\\velmora\\gráficos\\dir2.bmp"_cp1252, "c:\\velmora\\gráficos\\esq2.bmp"_cp1252};
    jogador->x = 160;
    jogador->y = 120;
    jogador->experiencia = 100;
    jogador->forca = 100;
    jogador->largura = 180;
    jogador->altura = 180;
    jogador->nome = "Heitor Vaz";
    return jogador;
}

// No question asked. The weapons gained stay in the list, the pictures saved by a story event stay
// saved, and jog1 keeps sizing itself the way an event left it.
void TForm1::Recomear1Click() {
    arma->setCurrentIndex(0);
    mapa = std::make_unique<tmapa>(primeiromapa);
    jogador = jogadorinicial();
    jog1->resize(jogador->largura / 6, jogador->altura / 6);
    setCaption(hora, "0");
    setCaption(minuto, "0");
    setCaption(segundo, "0");
    setCaption(exp, "100");
    setCaption(nivel, "0");
    setCaption(vida, "100");
    setCaption(distancia, "0");
    esvaziaritens();
    primeiropasso(true);
}

// The character is read whole before it is taken over: a file that fails part way leaves the
// player as he was.
void TForm1::AbRiR2Click() {
    const auto escolhido = servicos.dialogos.execute(abrirp);
    if (!escolhido) {
        return;
    }
    // A copy, not a default player: a facing letter the file does not know keeps his own facing.
    tpersonagem lido = *jogador;
    lido.ler(platform::HostPath{*escolhido});
    *jogador = std::move(lido);
    lembrar(abrirp, *escolhido);

    jog1->resize(jogador->largura / 6, jogador->altura / 6);
    setCaption(vida, platform::intToStr(jogador->forca));
    setCaption(exp, platform::intToStr(jogador->experiencia));
    arma->setCurrentIndex(0);
    mapa = std::make_unique<tmapa>(primeiromapa);
    setCaption(hora, "0");
    setCaption(minuto, "0");
    setCaption(segundo, "0");
    setCaption(nivel, "0");
    setCaption(distancia, "0");
    esvaziaritens();
    // His first step starts where the file put him, with the file's step size.
    primeiropasso(true);
}

void TForm1::esvaziaritens() {
    itens->clear();
    itenscoletados->clear();
    itensondeusar->clear();
    itensondeir->clear();
}

void TForm1::SaLvAr1Click() {
    const auto escolhido = servicos.dialogos.execute(salvarp);
    if (!escolhido) {
        return;
    }
    const auto arquivo = comextensao(*escolhido, ".per");
    jogador->gravar(platform::HostPath{arquivo});
    lembrar(salvarp, arquivo);
}
