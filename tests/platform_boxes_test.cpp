// The real message boxes, driven as a player would: the Yes/No box speaks Portuguese on every
// machine.
#include "platform/messageboxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Presses the button with this text on the box once it is up, and notes every button's text.
void pressionarquandoabrir(const QString& botao, QStringList& botoes) {
    QTimer::singleShot(0, [botao, &botoes] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        for (auto* cada : caixa->buttons()) {
            botoes << cada->text();
        }
        for (auto* cada : caixa->buttons()) {
            if (cada->text() == botao) {
                cada->click();
            }
        }
    });
}

} // namespace

TEST(QtMessageBoxes, TheYesNoBoxAnswersSimOrNao) {
    platform::QtMessageBoxes caixas;
    const std::pair<QString, bool> casos[] = {{QStringLiteral("Sim"), true},
                                              {QString::fromUtf8("Não"), false}};
    for (const auto& [botao, resposta] : casos) {
        QStringList botoes;
        pressionarquandoabrir(botao, botoes);
        EXPECT_EQ(caixas.yesNo("Vamos?"), resposta) << botao.toStdString();
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{QString::fromUtf8("Não"), QStringLiteral("Sim")}));
    }
}

// Only "Não" says no: whatever else ends the box, Escape, the window's close or Enter on its
// default button, answers as "Sim" does.
TEST(QtMessageBoxes, EveryAnswerButNaoIsYes) {
    struct Caso {
        const char* nome;
        std::function<void(QMessageBox&)> responder;
        bool sim;
    };
    const Caso casos[] = {
        {"Escape", [](QMessageBox& caixa) { QTest::keyClick(&caixa, Qt::Key_Escape); }, true},
        {"the window's close", [](QMessageBox& caixa) { caixa.close(); }, true},
        {"Enter", [](QMessageBox& caixa) { QTest::keyClick(&caixa, Qt::Key_Return); }, true},
        {"Não",
         [](QMessageBox& caixa) {
             for (auto* botao : caixa.buttons()) {
                 if (caixa.buttonRole(botao) == QMessageBox::NoRole) {
                     botao->click();
                 }
             }
         },
         false},
    };
    platform::QtMessageBoxes caixas;
    for (const auto& caso : casos) {
        QTimer::singleShot(0, [&caso] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            caso.responder(*caixa);
        });
        EXPECT_EQ(caixas.yesNo("Vamos?"), caso.sim) << caso.nome;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << caso.nome << " closed the box";
    }
}

// A box stands whole on its screen: a text too tall for it, as the key table is on a small or
// zoomed screen, scrolls inside a box of the screen's height. Both read whole and close on Enter.
TEST(QtMessageBoxes, ATextTallerThanTheScreenScrollsInABoxThatStandsWholeOnIt) {
    struct Caso {
        int linhas;
        bool rola;
    };
    for (const auto& caso : {Caso{3, false}, Caso{300, true}}) {
        std::string texto;
        for (int k = 1; k <= caso.linhas; ++k) {
            texto += "Linha " + std::to_string(k) + " da caixa\n";
        }
        platform::QtMessageBoxes caixas;
        QRect lugar;
        bool rola = false;
        QString lido;
        QTimer::singleShot(0, [&] {
            auto* caixa = QApplication::activeModalWidget();
            ASSERT_NE(caixa, nullptr);
            lugar = caixa->frameGeometry();
            rola = caixa->findChild<QScrollArea*>() != nullptr;
            for (const auto* rotulo : caixa->findChildren<QLabel*>()) {
                lido += rotulo->text();
            }
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        caixas.ok(texto);
        SCOPED_TRACE(caso.linhas);
        EXPECT_EQ(rola, caso.rola);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(lugar))
            << lugar.height();
        EXPECT_TRUE(lido.contains(QString::fromStdString(texto).trimmed()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closed it";
    }
}
