#include "battle/luta.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/wrapping.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace platform::literals;

namespace {

constexpr long double precisaomaxima = 100.0L;
constexpr long double ganhodeprecisao = 0.1L;

QGroupBox* lado(QWidget* pai, const QString& titulo, QRect lugar) {
    auto* grupo = new QGroupBox(titulo, pai);
    grupo->setGeometry(lugar);
    return grupo;
}

platform::PictureBox* retrato(QWidget* pai) {
    auto* figura = new platform::PictureBox(pai);
    figura->setGeometry(8, 24, 150, 150);
    figura->setStretch(true);
    figura->setTransparent(true);
    return figura;
}

QLabel* forca(QWidget* pai) {
    auto* label = new QLabel(QStringLiteral("10"), pai);
    label->setGeometry(48, 184, 113, 13);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

void mostrar(QLabel* label, std::int32_t valor) {
    label->setText(platform::toQString(platform::intToStr(valor)));
}

} // namespace

TForm2::TForm2(TForm1& janelaprincipal, tpartida& emjogo, platform::MessageBoxes& caixasdojogo,
               platform::ModalWindows& modais)
    : QDialog(&janelaprincipal, Qt::FramelessWindowHint | Qt::Dialog), Form1(janelaprincipal),
      partida(emjogo), caixas(caixasdojogo), janelas(modais) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Batalha:"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setModal(true);
    setFixedSize(348, 244);

    jogs1 = lado(this, QStringLiteral("jogs1"), {0, 0, 169, 241});
    im1 = retrato(jogs1);
    Label1 = new QLabel(QStringLiteral("Vida:"), jogs1);
    Label1->move(8, 184);
    forca1 = forca(jogs1);
    Atacar = new QPushButton(QStringLiteral("Atacar"), jogs1);
    Atacar->setGeometry(8, 200, 153, 33);
    Atacar->setDefault(true);
    connect(Atacar, &QPushButton::clicked, this,
            [this] { Form1.guardado([this] { AtacarClick(); }); });

    jogs2 = lado(this, QStringLiteral("jogs2"), {176, 0, 169, 241});
    im2 = retrato(jogs2);
    Label3 = new QLabel(QStringLiteral("Vida:"), jogs2);
    Label3->move(8, 184);
    forca2 = forca(jogs2);

    Timer1 = new platform::Timer(this, 100, [this] { Form1.guardado([this] { Timer1Timer(); }); });
    Form1.registrarluta(*this);
}

tpessoa& TForm2::inimigo() {
    return partida.mapa->pessoas[partida.inimigo];
}

void TForm2::iniciarluta(std::uint8_t i) {
    auto& p = partida.mapa->pessoas[i];
    partida.premio = platform::wrappingAdd(p.forca / 10, 1);
    partida.inimigo = i;
    // The window is made ready before the main window is touched: a fighter's picture that cannot
    // be read is reported, and the main window goes on as if the battle had not begun.
    bool pronta = false;
    Form1.guardado([&] {
        prepararjanela(i);
        pronta = true;
    });
    if (!pronta) {
        return;
    }
    Form1.congelarandar();
    if (const auto* tela = Form1.screen()) {
        move(tela->availableGeometry().center() - rect().center());
    }
    derrota = false;
    janelas.showModal(*this);
    // The count-down may still run after a victory; it must not act on a person of a map that the
    // player enters later.
    Timer1->setEnabled(false);
    if (derrota) {
        throw platform::GameOver();
    }
}

void TForm2::prepararjanela(std::uint8_t i) {
    const auto& p = partida.mapa->pessoas[i];
    Atacar->setEnabled(true);
    Timer1->setEnabled(false);
    jogs1->setTitle(platform::toQString(partida.jogador->nome));
    jogs2->setTitle(platform::toQString(p.nome));
    mostrar(forca1, partida.jogador->forca);
    mostrar(forca2, p.forca);
    im1->loadPicture(partida.jogador->desenhos[1].frente);
    im2->loadPicture(p.desenhos[1].frente);
}

std::int32_t TForm2::dano(const tpessoa& E) {
    const auto g = golpe(*partida.jogador, Form1.armaescolhida(), Form1.precisao(), E.forca);
    if (g.preciso) {
        caixas.ok("Ataque de precisão!!!"_cp1252);
    }
    return g.dano;
}

void TForm2::AtacarClick() {
    auto& E = inimigo();
    auto& jogador = *partida.jogador;
    forcaexibida2 = E.forca;
    forcaexibida1 = jogador.forca;
    const auto d = dano(E);
    if (d > 0) {
        E.forca = platform::wrappingSubtract(E.forca, d);
        comecarcontagem();
    }
    const bool venceu = E.forca <= 0;
    if (venceu) {
        vitoria(E);
    }
    caixas.ok("Você retirou "_cp1252 + platform::intToStr(d) + " da força do inimigo"_cp1252);
    const auto k = platform::wrappingAdd(E.forca / 10, 1);
    if (k > 0) {
        jogador.forca = platform::wrappingSubtract(jogador.forca, k);
        comecarcontagem();
    }
    if (jogador.forca <= 0) {
        caixas.ok("JOGO ACABADO: VOCÊ PERDEU"_cp1252);
        // The checkpoint of this map's entry outlives the program.
        caixas.ok("Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada deste "
                  "mapa."_cp1252);
        derrota = true;
        done(QDialog::Rejected);
        Form1.close();
        return;
    }
    if (k > 0) {
        caixas.ok("Ele retirou " + platform::intToStr(k) + " da sua força"_cp1252);
    }
    jogs1->setTitle(platform::toQString(jogador.nome));
    jogs2->setTitle(platform::toQString(E.nome));
    // The window stays under the boxes of the winning turn, so the player sees whom he beat.
    if (venceu) {
        // The victory showed his strength before the beaten enemy's last blow; the walk goes on
        // with what that blow left him.
        Form1.mostrarforca();
        done(QDialog::Accepted);
    }
}

void TForm2::vitoria(tpessoa& E) {
    auto& jogador = *partida.jogador;
    Form1.descongelarandar();
    E.ativo = false;
    jogador.experiencia = platform::wrappingAdd(jogador.experiencia, partida.premio);
    jogador.forca = platform::wrappingAdd(jogador.forca, partida.premio);
    Form1.gastararma();
    Atacar->setEnabled(true);
    Timer1->setEnabled(false);
    Form1.mostrarforca();
    const auto precisao = Form1.precisao();
    if (precisao < precisaomaxima) {
        Form1.mudarprecisao(precisao + ganhodeprecisao);
    }
    caixas.ok("Você ganhou "_cp1252 + platform::intToStr(partida.premio) + " de força!"_cp1252);
}

void TForm2::comecarcontagem() {
    Atacar->setEnabled(false);
    Timer1->setEnabled(true);
}

void TForm2::Timer1Timer() {
    auto& E = inimigo();
    auto& jogador = *partida.jogador;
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
    if (E.forca == forcaexibida2 && jogador.forca == forcaexibida1) {
        Timer1->setEnabled(false);
        Atacar->setEnabled(true);
    }
}

LutaSobDemanda::LutaSobDemanda(TForm1& janelaprincipal, tpartida& emjogo,
                               platform::MessageBoxes& caixasdojogo, platform::ModalWindows& modais)
    : Form1(janelaprincipal), partida(emjogo), caixas(caixasdojogo), janelas(modais) {
    Form1.registrarluta(*this);
}

// Asked once: the window registers itself with the main window as it is made, and the main window,
// its parent, owns it from then on.
void LutaSobDemanda::iniciarluta(std::uint8_t i) {
    (new TForm2(Form1, partida, caixas, janelas))->iniciarluta(i);
}
