/*
 * Sends key presses to controls of the game's main window and checks what they change. Each test
 * sets up the game state in partida, usually has vista() copy it into the item list or weapon box,
 * and then presses keys with QTest::keyClick. The outcome is read from the player's position, the
 * controls' selections, the button's clicks or the recorded message boxes. State has to be in the
 * widgets before a key is pressed, since the keys act on what the window shows.
 */
#include "platform/qttext.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class Teclas : public Janela {
protected:
    // A fatal failure while starting leaves SetUp at once, and the test body is then not run. The
    // player stands at (160, 120), the point from which the expected positions below are worked
    // out.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(comecaremfoco());
        colocar(160, 120);
        form->vista().desenhar();
    }
};

TEST_F(Teclas, ArrowKeysWalkWhateverControlHasTheFocus) {
    struct Caso {
        const char* nome;
        QWidget* TForm1::*controle;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        std::int32_t x, y;
    };
    // With passo at 2 a plain arrow moves 20, so Down takes y from 120 to 140. Shift still moves
    // 10, so Shift+Up gives 110.
    partida->jogador->passo = 2;
    const Caso casos[] = {
        {"Down on itens", nullptr, Qt::Key_Down, Qt::NoModifier, 160, 140},
        {"Right on arma", nullptr, Qt::Key_Right, Qt::NoModifier, 180, 120},
        {"Shift+Up on itens", nullptr, Qt::Key_Up, Qt::ShiftModifier, 160, 110},
        {"Shift+Left on arma", nullptr, Qt::Key_Left, Qt::ShiftModifier, 150, 120},
    };
    // Runs parallel to casos: entry i is the control that has the focus for case i.
    QWidget* focos[] = {form->itens, form->arma, form->itens, form->arma};
    partida->itens.push_back("Cantil");
    partida->itens.push_back("Faca");
    form->vista().mostrarlistas();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        // Back to the start for each case, so that one move does not add to the next.
        colocar(160, 120);
        focos[i]->setFocus();
        QTest::keyClick(focos[i], caso.tecla, caso.modificadores);
        EXPECT_EQ(partida->jogador->x, caso.x) << caso.nome;
        EXPECT_EQ(partida->jogador->y, caso.y) << caso.nome;
    }
    EXPECT_EQ(form->arma->currentIndex(), 0) << "the weapon list did not take the arrows";
}

TEST_F(Teclas, ADisabledCommandIgnoresItsShortcut) {
    form->Baixo1->setEnabled(false);
    form->itens->setFocus();
    // The key goes to the focused list, yet Baixo1 decides whether it has an effect: y stays at
    // 120 while it is disabled and becomes 130 once it is enabled.
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(partida->jogador->y, 120);
    form->Baixo1->setEnabled(true);
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(partida->jogador->y, 130);
}

TEST_F(Teclas, AFailingCommandReachedByItsKeyShowsTheErrorBox) {
    // At y 190 the next step down leaves the map, which makes the game open the file named here;
    // it does not exist.
    partida->mapa->saidabaixo = "c:\\velmora\\nada.rpg";
    colocar(160, 190);
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    EXPECT_FALSE(form->Baixo1->isEnabled());
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(caixas.errors().size(), 1u) << "the disabled command no longer reacts";
}

TEST_F(Teclas, EnterPressesTheDefaultButtonFromAnyControl) {
    // Two controls with one Return each make two clicks. Key_Enter, the keypad's key, is then
    // tried on the disabled button and the count must stay at 2.
    QSignalSpy cliques(form->Usar, &QPushButton::clicked);
    for (QWidget* foco : {static_cast<QWidget*>(form->itens), static_cast<QWidget*>(form->arma)}) {
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Return);
    }
    EXPECT_EQ(cliques.count(), 2);
    form->Usar->setEnabled(false);
    QTest::keyClick(form->itens, Qt::Key_Enter);
    EXPECT_EQ(cliques.count(), 2) << "a disabled button is not pressed";
}

// Using an item removes its row; the list must not hand the selection to a neighbour, or the
// next Enter uses an item the player never chose. Each row below is used with Enter, then Enter
// is pressed again.
TEST_F(Teclas, ASecondEnterAfterAnItemIsUsedUsesNothing) {
    struct Caso {
        const char* nome;
        const char* ondeusar;
    };
    const Caso casos[] = {{"a weapon", "0"}, {"a strength item", "25"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        partida->itens.clear();
        partida->itensondeusar.clear();
        partida->itensondeir.clear();
        form->vista().mostrarlistas();
        for (const auto& [nome, ondeusar] :
             {std::pair{"Cantil", "5"}, std::pair{"Usado", caso.ondeusar},
              std::pair{"Curativo", "10"}}) {
            partida->itens.push_back(platform::fromQString(QString::fromUtf8(nome)));
            partida->itensondeusar.push_back(platform::fromQString(QString::fromUtf8(ondeusar)));
            partida->itensondeir.push_back("NENHUM");
            form->vista().mostrarlistas();
        }
        form->itens->setFocus();
        // The middle row has a neighbour on both sides, so a selection passed either way would
        // make the second Enter use Cantil or Curativo and show a second box.
        form->itens->setCurrentRow(1);
        // Both cases share one player, so the gain is measured from here and not from a fixed
        // strength.
        const auto forca = partida->jogador->forca;
        caixas.clear();
        QTest::keyClick(form->itens, Qt::Key_Return);
        QTest::keyClick(form->itens, Qt::Key_Return);
        EXPECT_EQ(caixas.texts().size(), 1u) << "only the chosen item was used";
        EXPECT_EQ(form->itens->count(), 2);
        EXPECT_TRUE(form->itens->selectedItems().isEmpty());
        EXPECT_EQ(partida->jogador->forca - forca, std::string(caso.ondeusar) == "25" ? 25 : 0);
    }
}

// Page Down and Page Up walk the carried items, Ctrl with them the weapons, round the ends, while
// the arrows go on walking.
TEST_F(Teclas, PageKeysChooseItemsAndWeaponsWithoutTheMouse) {
    for (const char* nome : {"Cantil", "Faca", "Curativo"}) {
        partida->itens.push_back(platform::fromQString(QString::fromUtf8(nome)));
        form->vista().mostrarlistas();
    }
    armar(*partida, "Faca");
    armar(*partida, "Revólver");
    form->vista().mostrararmas();
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int item;
        int arma;
    };
    // The rows are one sequence, each starting where the last one ended. With three items, Page Up
    // from 0 wraps to 2 and Page Down from 2 wraps to 0; the three weapons do the same under Ctrl.
    const Caso casos[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 0, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 1, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 0, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 2, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 0, 0},
        {Qt::Key_PageDown, Qt::ControlModifier, 0, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 0, 2},
        {Qt::Key_PageDown, Qt::ControlModifier, 0, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 0, 2},
    };
    ASSERT_TRUE(form->itens->selectedItems().isEmpty());
    for (QWidget* foco : {static_cast<QWidget*>(form->itens), static_cast<QWidget*>(form->arma)}) {
        // The second control repeats the whole sequence, so both choices are reset. clearSelection
        // leaves the list's current row alone; the first Page Down must still choose row 0, as it
        // does with nothing selected.
        form->itens->clearSelection();
        form->arma->setCurrentIndex(0);
        foco->setFocus();
        for (std::size_t i = 0; i < std::size(casos); ++i) {
            const auto& caso = casos[i];
            QTest::keyClick(foco, caso.tecla, caso.modificadores);
            const auto selecionados = form->itens->selectedItems();
            ASSERT_EQ(selecionados.size(), 1) << "key " << i;
            EXPECT_EQ(form->itens->row(selecionados.front()), caso.item) << "key " << i;
            EXPECT_EQ(form->arma->currentIndex(), caso.arma) << "key " << i;
        }
    }
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(partida->jogador->y, 130) << "the arrows still walk";
}

TEST_F(Teclas, PageKeysOnEmptyListsDoNothing) {
    partida->armas.clear();
    // -1 is also the combo box's index for no entry, and it must survive a key that has nothing to
    // wrap round to.
    partida->armaescolhida = -1;
    form->vista().mostrararmas();
    QTest::keyClick(form->itens, Qt::Key_PageDown);
    QTest::keyClick(form->itens, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_TRUE(form->itens->selectedItems().isEmpty());
    EXPECT_EQ(form->arma->currentIndex(), -1);
    EXPECT_TRUE(caixas.errors().empty());
}

} // namespace
