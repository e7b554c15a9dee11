/*
 * Runs battles in a modal dialog that is made at the first fight and reused for later ones.
 * Starting a fight records the enemy and the prize, fills the window and shows it until victory or
 * defeat. Each attack plays a whole turn on the shared game state, while a timer steps the shown
 * strengths down to the real ones. Defeat is only noted during the click and raised as GameOver
 * once the dialog has closed.
 */
#include "battle/luta.h"

#include "platform/conversions.h"
#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QGroupBox* lado(QWidget* pai, const QString& titulo, QRect lugar) {
    auto* grupo = new QGroupBox(titulo, pai);
    platform::placeAt(*grupo, lugar);
    return grupo;
}

platform::PictureBox* retrato(QWidget* pai) {
    auto* figura = new platform::PictureBox(pai);
    platform::placeAt(*figura, {8, 24, 150, 150});
    figura->setStretch(true);
    figura->setTransparent(true);
    return figura;
}

// The 10 stands only until prepararjanela writes the fighter's real strength.
QLabel* forca(QWidget* pai) {
    auto* label = new QLabel(QStringLiteral("10"), pai);
    platform::placeAt(*label, {48, 184, 113, 13});
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

void mostrar(QLabel* label, std::int32_t valor) {
    label->setText(platform::toQString(platform::intToStr(valor)));
}

} // namespace

// erros is built from the member jogo, so jogo must stay declared before it in the class.
TForm2::TForm2(QWidget& janelaprincipal, tjogo& emjogo, platform::ModalWindows& modais)
    : QDialog(&janelaprincipal, Qt::FramelessWindowHint | Qt::Dialog), Form1(janelaprincipal),
      jogo(emjogo), janelas(modais), erros(jogo.caixas) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Batalha:"));
    platform::setDesignFont(*this, QFont(QStringLiteral("MS Sans Serif"), 8));
    setModal(true);
    platform::fixSizeAt(*this, {348, 244});

    jogs1 = lado(this, QStringLiteral("jogs1"), {0, 0, 169, 241});
    im1 = retrato(jogs1);
    Label1 = new QLabel(QStringLiteral("Vida:"), jogs1);
    platform::placeAt(*Label1, {8, 184, 0, 0}, platform::FitToText::fromLeft);
    forca1 = forca(jogs1);
    Atacar = new QPushButton(QStringLiteral("Atacar"), jogs1);
    platform::placeAt(*Atacar, {8, 200, 153, 33});
    Atacar->setDefault(true);
    connect(Atacar, &QPushButton::clicked, this, [this] { guardado([this] { AtacarClick(); }); });

    jogs2 = lado(this, QStringLiteral("jogs2"), {176, 0, 169, 241});
    im2 = retrato(jogs2);
    Label3 = new QLabel(QStringLiteral("Vida:"), jogs2);
    platform::placeAt(*Label3, {8, 184, 0, 0}, platform::FitToText::fromLeft);
    forca2 = forca(jogs2);

    Timer1 = new platform::Timer(this, 100, [this] { guardado([this] { Timer1Timer(); }); });
    // The count-down keeps references to the button and the timer, so both must exist by now.
    contagem = std::make_unique<Contagemdaluta>(*Atacar, *Timer1);
}

tpessoa& TForm2::inimigo() {
    return jogo.partida.mapa->pessoas[jogo.partida.inimigo];
}

void TForm2::iniciarluta(std::uint8_t i) {
    // This sets partida.inimigo, which inimigo() reads on every attack and tick, so it must come
    // before the window can be used.
    comecarluta(jogo.partida, i);
    // The window is made ready before the main window is touched: a fighter's picture that cannot
    // be read is reported, and the main window goes on as if the battle had not begun.
    bool pronta = false;
    guardado([&] {
        prepararjanela(i);
        pronta = true;
    });
    if (!pronta) {
        return;
    }
    jogo.vista.congelarandar();
    if (const auto* tela = Form1.screen()) {
        move(tela->availableGeometry().center() - rect().center());
    }
    // The window is reused, so a defeat noted in an earlier battle must not end this one.
    derrota = false;
    janelas.showModal(*this);
    // The count-down may still run after a victory; it must not act on a person of a map that the
    // player enters later.
    Timer1->setEnabled(false);
    // Thrown outside guardado and after the modal display has returned, so it reaches the caller
    // of iniciarluta.
    if (derrota) {
        throw platform::GameOver();
    }
}

void TForm2::prepararjanela(std::uint8_t i) {
    const auto& p = jogo.partida.mapa->pessoas[i];
    const auto& jogador = *jogo.partida.jogador;
    // The last battle may have ended in the middle of a count-down, which would leave the button
    // disabled for this one.
    contagem->parar();
    jogs1->setTitle(platform::toQString(jogador.nome));
    jogs2->setTitle(platform::toQString(p.nome));
    mostrar(forca1, jogador.forca);
    mostrar(forca2, p.forca);
    im1->loadPicture(jogador.desenhos[1].frente);
    im2->loadPicture(p.desenhos[1].frente);
}

void TForm2::AtacarClick() {
    // The strengths are copied before atacar lowers them, so the display starts from the old
    // values. An enemy of 30 hit for 7 is shown at 30 and reaches 23 after seven ticks.
    forcaexibida2 = inimigo().forca;
    forcaexibida1 = jogo.partida.jogador->forca;
    const auto fim = atacar(jogo, *contagem);
    // Defeat is tested before victory because one turn can bring both: the beaten enemy's last
    // blow may still fell the player.
    if (fim.perdeu) {
        derrota = true;
        done(QDialog::Rejected);
        Form1.close();
        return;
    }
    jogs1->setTitle(platform::toQString(jogo.partida.jogador->nome));
    jogs2->setTitle(platform::toQString(inimigo().nome));
    // The window stays under the boxes of the winning turn, so the player sees whom he beat.
    if (fim.venceu) {
        done(QDialog::Accepted);
    }
}

void TForm2::Timer1Timer() {
    auto& E = inimigo();
    auto& jogador = *jogo.partida.jogador;
    // A blow can leave a strength below zero. Raising it to 0 in the game state gives the display
    // a value to stop at: 3 less 10 is -7, stored as 0, and the shown 3 gets there in three ticks.
    jogador.forca = std::max(jogador.forca, 0);
    E.forca = std::max(E.forca, 0);
    if (E.forca < forcaexibida2) {
        --forcaexibida2;
    }
    if (jogador.forca < forcaexibida1) {
        --forcaexibida1;
    }
    mostrar(forca2, forcaexibida2);
    mostrar(forca1, forcaexibida1);
    // The shown values only go down. A real strength above the shown one, as a prize can make it,
    // keeps them apart and the timer running until the next attack copies them again or
    // iniciarluta stops it.
    if (E.forca == forcaexibida2 && jogador.forca == forcaexibida1) {
        contagem->parar();
    }
}

LutaSobDemanda::LutaSobDemanda(QWidget& janelaprincipal, tjogo& emjogo,
                               platform::ModalWindows& modais)
    : Form1(janelaprincipal), jogo(emjogo), janelas(modais) {}

void LutaSobDemanda::iniciarluta(std::uint8_t i) {
    if (janela == nullptr) {
        janela = new TForm2(Form1, jogo, janelas);
    }
    janela->iniciarluta(i);
}
