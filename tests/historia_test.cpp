// Plays the shipped story through the real windows with a player's commands only, and checks each
// beat of it as it happens.
#include "game/roteiro.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "support/jogador.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

class Historia : public ::testing::Test {
protected:
    void SetUp() override { platform::setDriveFolder(VELMORA_DRIVE_DIR); }
};

const std::string tut1 = "c:\\velmora\\tut1.rpg";
const std::string tut2 = "c:\\velmora\\tut2.rpg";
const std::string tut5 = "c:\\velmora\\tut5.rpg";

} // namespace

TEST_F(Historia, TheTrainingCampTeachesTalkingItemsAndFighting) {
    JogadorDeTeste heitor;
    heitor.irpara(tut2);

    // The third soldier: he is fine, has not tried the robot yet, and gets the knife.
    heitor.caixas.answerYesNo(true);
    heitor.caixas.answerYesNo(false);
    heitor.falarcom("Soldado Tonho");
    auto ouvido = heitor.ouvido();
    ASSERT_GE(ouvido.size(), 10u);
    EXPECT_EQ(ouvido[0], fala(marca::B1));
    EXPECT_EQ(ouvido[5], fala(marca::R1)) << "the robot still stands";
    EXPECT_EQ(ouvido[9], "Soldado Tonho: E pense na guerra que pode haver!!!");
    EXPECT_EQ(ouvido[10], "Você recebeu de Soldado Tonho um Faca!"_cp1252);

    heitor.usar("Faca");
    heitor.escolherarma("Faca");
    EXPECT_TRUE(heitor.ouviu("Você armou o Faca"_cp1252));

    heitor.falarcom("Robô de treino"_cp1252);
    EXPECT_EQ(heitor.lutas, 1);
    EXPECT_FALSE(heitor.form->mapa->pessoas[2].ativo) << "the robot is beaten";
    EXPECT_GT(heitor.form->jogador->forca, 80) << "the knife makes it an easy fight";
    EXPECT_EQ(heitor.form->arma->currentText(), QStringLiteral("Faca"))
        << "the knife does not wear";

    // The bet in the hut, and its first-aid kit.
    heitor.irpara(tut5);
    heitor.caixas.answerYesNo(false);
    heitor.ouvido();
    heitor.falarcom("Soldado Beto");
    ouvido = heitor.ouvido();
    ASSERT_GE(ouvido.size(), 9u);
    EXPECT_EQ(ouvido[0], fala(marca::A1));
    EXPECT_EQ(ouvido[5], fala(marca::A6) + "Heitor Vaz" + fala(marca::A6pergunta));
    heitor.pegaritem();
    EXPECT_TRUE(heitor.ouviu("Você pegou um Kit de primeiros socorros!"_cp1252));
    EXPECT_EQ(heitor.caixas.errors(), std::vector<std::string>{});
}

TEST_F(Historia, ARecruitWhoRushesAtTheRobotBareHandedLoses) {
    JogadorDeTeste heitor;
    heitor.irpara(tut2);
    heitor.falarcom("Robô de treino"_cp1252);
    EXPECT_EQ(heitor.lutas, 1);
    EXPECT_EQ(heitor.caixas.texts().back(), "JOGO ACABADO: VOCÊ PERDEU"_cp1252);
    EXPECT_FALSE(heitor.form->isVisible()) << "the game ended";
}
