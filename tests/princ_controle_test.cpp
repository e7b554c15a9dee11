// The main window's side of the gamepad: each button does what its key does, and no more.
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using platform::GamepadButton;

namespace {

// Fixture for pressing pad buttons through botaodocontrole. With onde and preparar a test can run
// the same walk twice from one starting state, by the pad and by the key, and compare where each
// ends.
class Controle : public Janela {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(comecaremfoco());
        form->itens->setFocus();
        partida->jogador->passo = 2;
        preparar();
    }

    // Called before each of the two walks of a comparison: without it the second would start where
    // the first ended and add its distance to the counter. The label is refreshed as well, since
    // onde reads the distance from the label and not from the counter.
    void preparar() {
        colocar(160, 120);
        form->vista().desenhar();
        partida->contadores.distancia = "0";
        form->vista().mostrarcontadores();
    }

    // Where a press leaves the player: his place, his facing and the distance walked.
    struct Onde {
        std::int32_t x, y;
        std::uint8_t direcao;
        std::string distancia;
        bool operator==(const Onde&) const = default;
        // Found by GoogleTest when a comparison fails. The facing is widened to int because a
        // stream would write a uint8_t as a character.
        friend void PrintTo(const Onde& onde, std::ostream* saida) {
            *saida << "(" << onde.x << ", " << onde.y << ") facing " << int{onde.direcao} << ", "
                   << onde.distancia << " m";
        }
    };
    Onde onde() const {
        return {partida->jogador->x, partida->jogador->y, partida->jogador->direcao,
                rotulo(form->distancia)};
    }

    struct Direcao {
        const char* nome;
        GamepadButton botao;
        Qt::Key tecla;
        // A pointer to the member, so that the constexpr table can exist without a window; a test
        // applies it to the form it has.
        QAction* TForm1::*comando;
        // Where one step from (160, 120) ends: 20 pixels along one axis, the other unchanged.
        std::int32_t x, y;
    };
    static constexpr Direcao direcoes[] = {
        {"up", GamepadButton::up, Qt::Key_Up, &TForm1::Cima1, 160, 100},
        {"down", GamepadButton::down, Qt::Key_Down, &TForm1::Baixo1, 160, 140},
        {"right", GamepadButton::right, Qt::Key_Right, &TForm1::Direita1, 180, 120},
        {"left", GamepadButton::left, Qt::Key_Left, &TForm1::Esquerda1, 140, 120},
    };
};

TEST_F(Controle, EachDirectionWalksOneStepAsItsArrowKeyDoes) {
    for (const auto& direcao : direcoes) {
        preparar();
        form->botaodocontrole(direcao.botao);
        const auto pelocontrole = onde();
        preparar();
        // A Qt list uses the arrow keys to move its own selection, so this also needs the window's
        // command to get the key ahead of the list.
        QTest::keyClick(form->itens, direcao.tecla);
        EXPECT_EQ(pelocontrole, onde()) << direcao.nome;
        // Two presses that did nothing would compare equal, so the place is also checked against
        // the table.
        EXPECT_EQ(pelocontrole.x, direcao.x) << direcao.nome;
        EXPECT_EQ(pelocontrole.y, direcao.y) << direcao.nome;
    }
}

TEST_F(Controle, TheShouldersAndStartRunTheirCommandsAsTheirKeysDo) {
    struct Caso {
        const char* nome;
        GamepadButton botao;
        QAction* TForm1::*comando;
        QKeyCombination tecla;
    };
    const Caso casos[] = {
        {"left shoulder", GamepadButton::leftShoulder, &TForm1::Proximoitem1, Qt::Key_PageDown},
        {"right shoulder", GamepadButton::rightShoulder, &TForm1::Proximaarma1,
         Qt::CTRL | Qt::Key_PageDown},
        {"start", GamepadButton::start, &TForm1::Teclas1, Qt::Key_F1},
    };
    // Three items and two added weapons leave something after row 0 and index 0 to move on to.
    partida->itens = {"Cantil", "Faca", "Mapa"};
    form->vista().mostrarlistas();
    for (const char* nome : {"Faca", "Pistola"}) {
        armar(*partida, nome);
    }
    form->vista().mostrararmas();
    // What a press chose and showed.
    struct Escolha {
        int item;
        int arma;
        std::vector<std::string> caixas;
        bool operator==(const Escolha&) const = default;
    };
    const auto escolha = [this] {
        return Escolha{form->itens->currentRow(), form->arma->currentIndex(), caixas.texts()};
    };
    // Both presses must start from the same choice, or the second would move on from what the
    // first selected.
    const auto recomecar = [this] {
        form->itens->setCurrentRow(0);
        form->arma->setCurrentIndex(0);
        caixas.clear();
    };
    for (const auto& caso : casos) {
        // A new spy for each case, so the counts of 1 and 2 below start at zero.
        QSignalSpy acionado(form.get()->*caso.comando, &QAction::triggered);
        recomecar();
        const auto antes = escolha();
        form->botaodocontrole(caso.botao);
        const auto pelocontrole = escolha();
        EXPECT_EQ(acionado.count(), 1) << caso.nome;
        EXPECT_FALSE(pelocontrole == antes) << caso.nome << " changed nothing";
        recomecar();
        QTest::keyClick(form->itens, caso.tecla.key(), caso.tecla.keyboardModifiers());
        EXPECT_TRUE(pelocontrole == escolha()) << caso.nome;

        (form.get()->*caso.comando)->setEnabled(false);
        // The pad has to respect a disabled action, so the count stays at 2: one from the pad, one
        // from the key, none from this press.
        form->botaodocontrole(caso.botao);
        EXPECT_EQ(acionado.count(), 2) << caso.nome << ": the key and the pad, not the pad again";
        (form.get()->*caso.comando)->setEnabled(true);
    }
}

TEST_F(Controle, ADisabledWalkingCommandIsNotRun) {
    for (const auto& direcao : direcoes) {
        preparar();
        (form.get()->*direcao.comando)->setEnabled(false);
        form->botaodocontrole(direcao.botao);
        // The step would have moved him 20 pixels and raised the distance, so the unchanged place
        // and the label still at 0 show that no part of the walk ran.
        EXPECT_EQ(partida->jogador->x, 160) << direcao.nome;
        EXPECT_EQ(partida->jogador->y, 120) << direcao.nome;
        EXPECT_EQ(rotulo(form->distancia), "0") << direcao.nome;
        (form.get()->*direcao.comando)->setEnabled(true);
    }
}

TEST_F(Controle, AFailingWalkReachedByTheGamepadShowsTheErrorBoxAndStaysOff) {
    partida->mapa->saidabaixo = "c:\\velmora\\nada.rpg";
    // At y 190 a step of 20 passes the bottom edge and makes the walk load the map named by
    // saidabaixo, which is not there.
    colocar(160, 190);
    form->botaodocontrole(GamepadButton::down);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    form->botaodocontrole(GamepadButton::down);
    EXPECT_EQ(caixas.errors().size(), 1u) << "the command left off by the failure does not run";
}

TEST_F(Controle, APressesUsarOnlyWhileItIsEnabled) {
    QSignalSpy cliques(form->Usar, &QPushButton::clicked);
    form->botaodocontrole(GamepadButton::a);
    EXPECT_EQ(cliques.count(), 1);
    form->Usar->setEnabled(false);
    form->botaodocontrole(GamepadButton::a);
    EXPECT_EQ(cliques.count(), 1);
}

TEST_F(Controle, BHasNothingToSayNoInTheMainWindow) {
    QSignalSpy cliques(form->Usar, &QPushButton::clicked);
    const auto antes = onde();
    form->botaodocontrole(GamepadButton::b);
    EXPECT_EQ(onde(), antes);
    EXPECT_EQ(cliques.count(), 0);
    EXPECT_TRUE(caixas.shown().empty());
}

// A pad serves the whole desktop: while the player is in another program, its presses are not
// the game's.
TEST_F(Controle, PressesWhileAnotherProgramIsInFrontAreIgnored) {
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    ASSERT_FALSE(form->isActiveWindow());
    QSignalSpy cliques(form->Usar, &QPushButton::clicked);
    const auto antes = onde();
    for (const auto& direcao : direcoes) {
        form->botaodocontrole(direcao.botao);
    }
    form->botaodocontrole(GamepadButton::a);
    form->botaodocontrole(GamepadButton::start);
    EXPECT_EQ(onde(), antes);
    EXPECT_EQ(cliques.count(), 0);
    EXPECT_TRUE(caixas.shown().empty());
}

} // namespace
