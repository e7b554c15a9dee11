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
    void SetUp() override {
        comecar();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        colocar(160, 120);
        form->desenhar();
    }
};

} // namespace

TEST_F(Teclas, ArrowKeysWalkWhateverControlHasTheFocus) {
    struct Caso {
        const char* nome;
        QWidget* TForm1::*controle;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        std::int32_t x, y;
    };
    form->jogador->passo = 2;
    const Caso casos[] = {
        {"Down on itens", nullptr, Qt::Key_Down, Qt::NoModifier, 160, 140},
        {"Right on arma", nullptr, Qt::Key_Right, Qt::NoModifier, 180, 120},
        {"Shift+Up on itens", nullptr, Qt::Key_Up, Qt::ShiftModifier, 160, 110},
        {"Shift+Left on arma", nullptr, Qt::Key_Left, Qt::ShiftModifier, 150, 120},
    };
    QWidget* focos[] = {form->itens, form->arma, form->itens, form->arma};
    form->itens->addItem(QStringLiteral("Cantil"));
    form->itens->addItem(QStringLiteral("Faca"));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        colocar(160, 120);
        focos[i]->setFocus();
        QTest::keyClick(focos[i], caso.tecla, caso.modificadores);
        EXPECT_EQ(form->jogador->x, caso.x) << caso.nome;
        EXPECT_EQ(form->jogador->y, caso.y) << caso.nome;
    }
    EXPECT_EQ(form->arma->currentIndex(), 0) << "the weapon list did not take the arrows";
}

TEST_F(Teclas, ADisabledCommandIgnoresItsShortcut) {
    form->Baixo1->setEnabled(false);
    form->itens->setFocus();
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(form->jogador->y, 120);
    form->Baixo1->setEnabled(true);
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(form->jogador->y, 130);
}

TEST_F(Teclas, AFailingCommandReachedByItsKeyShowsTheErrorBox) {
    form->mapa->saidabaixo = "c:\\velmora\\nada.rpg";
    colocar(160, 190);
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    EXPECT_FALSE(form->Baixo1->isEnabled());
    QTest::keyClick(form->itens, Qt::Key_Down);
    EXPECT_EQ(caixas.errors().size(), 1u) << "the disabled command no longer reacts";
}

TEST_F(Teclas, EnterPressesTheDefaultButtonFromAnyControl) {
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
