// The real message boxes, driven as a player would: the Yes/No box speaks Portuguese on every
// machine.
#include "platform/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
