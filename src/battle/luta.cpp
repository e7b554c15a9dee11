#include "battle/luta.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "platform/random.h"
#include "platform/wrapping.h"
#include "text/strnum.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace platform::literals;

namespace {

constexpr std::string_view faca = "Faca";
constexpr std::string_view bazuca = "Bazuca Secreta";
constexpr std::string_view metralhadora = "Metralhadora";
// A player of this name starts every blow from 1 instead of his whole experience.
constexpr std::string_view heroi = "Heitor Vaz";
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

TForm2::TForm2(TForm1& janelaprincipal, platform::ModalWindows& modais)
    : QDialog(&janelaprincipal, Qt::FramelessWindowHint | Qt::Dialog), Form1(janelaprincipal),
      janelas(modais) {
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
}

tpessoa& TForm2::inimigo() {
    return Form1.mapa->pessoas[Form1.inimigo];
}

void TForm2::iniciarluta(std::uint8_t i) {
    auto& p = Form1.mapa->pessoas[i];
    Form1.premio = platform::wrappingAdd(p.forca / 10, 1);
    Form1.inimigo = i;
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
    for (auto* comando : {Form1.Cima1, Form1.Baixo1, Form1.Direita1, Form1.Esquerda1}) {
        comando->setEnabled(false);
    }
    Form1.timerjogo->setEnabled(false);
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
    const auto& p = Form1.mapa->pessoas[i];
    Atacar->setEnabled(true);
    Timer1->setEnabled(false);
    jogs1->setTitle(platform::toQString(Form1.jogador->nome));
    jogs2->setTitle(platform::toQString(p.nome));
    mostrar(forca1, Form1.jogador->forca);
    mostrar(forca2, p.forca);
    im1->loadPicture(Form1.jogador->desenhos[1].frente);
    im2->loadPicture(p.desenhos[1].frente);
}

std::int32_t TForm2::dano(const tpessoa& E) {
    const auto& jogador = *Form1.jogador;
    const auto arma = platform::fromQString(Form1.arma->currentText());
    std::int32_t d = jogador.nome == heroi ? 1 : jogador.experiencia;
    if (arma == faca) {
        d = platform::wrappingAdd(jogador.experiencia / 10, 1);
    }
    if (arma == "Revólver"_cp1252) {
        d = platform::wrappingAdd(jogador.experiencia / 5, 1);
    }
    if (arma.starts_with(metralhadora)) {
        d = platform::wrappingAdd(jogador.experiencia / 10, 1);
    }
    if (arma == bazuca) {
        d = platform::wrappingAdd(platform::wrappingMultiply(jogador.experiencia, 1000), 1);
    }
    const auto sorteio = static_cast<long double>(platform::randomBelow(1000));
    if (sorteio < strparanum(caption(Form1.nivel)) * 10) {
        d = platform::wrappingMultiply(platform::wrappingSubtract(E.forca, 1), 10);
        Form1.servicos.caixas.ok("Ataque de precisão!!!"_cp1252);
    }
    return d;
}

void TForm2::AtacarClick() {
    auto& E = inimigo();
    auto& jogador = *Form1.jogador;
    auto& caixas = Form1.servicos.caixas;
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
        done(QDialog::Accepted);
    }
}

void TForm2::vitoria(tpessoa& E) {
    auto& jogador = *Form1.jogador;
    for (auto* comando : {Form1.Cima1, Form1.Baixo1, Form1.Direita1, Form1.Esquerda1}) {
        comando->setEnabled(true);
    }
    Form1.timerjogo->setEnabled(true);
    E.ativo = false;
    jogador.experiencia = platform::wrappingAdd(jogador.experiencia, Form1.premio);
    jogador.forca = platform::wrappingAdd(jogador.forca, Form1.premio);
    const auto arma = platform::fromQString(Form1.arma->currentText());
    if (arma != faca && arma != semarma && arma != bazuca && Form1.arma->currentIndex() >= 0) {
        Form1.arma->removeItem(Form1.arma->currentIndex());
        Form1.arma->setCurrentIndex(-1);
    }
    Atacar->setEnabled(true);
    Timer1->setEnabled(false);
    setCaption(Form1.exp, platform::intToStr(jogador.experiencia));
    setCaption(Form1.vida, platform::intToStr(jogador.forca));
    const auto precisao = strparanum(caption(Form1.nivel));
    if (precisao < precisaomaxima) {
        setCaption(Form1.nivel, numparastr(precisao + ganhodeprecisao));
    }
    Form1.servicos.caixas.ok("Você ganhou "_cp1252 + platform::intToStr(Form1.premio) +
                             " de força!"_cp1252);
}

void TForm2::comecarcontagem() {
    Atacar->setEnabled(false);
    Timer1->setEnabled(true);
}

void TForm2::Timer1Timer() {
    auto& E = inimigo();
    auto& jogador = *Form1.jogador;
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
