// Plays the shipped story through the real windows with a player's commands only, and checks each
// beat of it as it happens.
#include "drive_builder.h"
#include "game/roteiro.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "platform/random.h"
#include "support/estado.h"
#include "support/jogador.h"
#include "text/strnum.h"

#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace platform::literals;

namespace {

class Historia : public ::testing::Test {
protected:
    void SetUp() override { platform::setDriveFolder(VELMORA_DRIVE_DIR); }
};

// After the defeat box, the way back.
const std::string comof9 =
    "Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada deste mapa."_cp1252;

const std::string tut1 = "c:\\velmora\\tut1.rpg";
const std::string tut2 = "c:\\velmora\\tut2.rpg";
const std::string tut5 = "c:\\velmora\\tut5.rpg";
const std::string fim = "c:\\velmora\\fim.rpg";
const std::string falafinal =
    "Tenente Marta: Bem-vindo de volta, soldado! Vimos o helicóptero da Legião descer no pátio e "
    "mal acreditamos: o general está salvo, a Legião Cinzenta caiu e nenhum clone vai sair "
    "daqueles tanques. O quartel inteiro se orgulha de você. Missão cumprida! FIM"_cp1252;
const std::string faladadecolagem =
    "Cabo Nair: Motor quente e hélice revisada: decolagem autorizada! Suba a bordo e siga pela "
    "pista até o fim, a leste: lá o helicóptero sobe. Boa sorte lá em cima, Heitor!"_cp1252;
const std::string faladopouso =
    "Batedora Iara: Psiu! Aqui, soldado! Bela aterrissagem: ninguém da Legião viu o helicóptero "
    "descer na clareira."_cp1252;

// What the whole story brings to the laboratory's last fight: the strength with the laboratory's
// kit used, the experience, and the accuracy of eight victories.
struct tfiguras {
    std::int32_t forca;
    std::int32_t experiencia;
    long double precisao;
};
constexpr tfiguras nolaboratorio{146, 153, 0.8L};

bool contem(const std::vector<std::string>& textos, const std::string& parte) {
    return std::any_of(textos.begin(), textos.end(),
                       [&](const std::string& t) { return t.find(parte) != std::string::npos; });
}

// The knife from the third soldier, armed: he is fine, and he says he has fought the robot.
void pegarafaca(JogadorDeTeste& heitor) {
    ASSERT_TRUE(heitor.irpara(tut2));
    heitor.caixas.answerYesNo(true);
    heitor.caixas.answerYesNo(true);
    ASSERT_TRUE(heitor.falarcom("Soldado Tonho"));
    ASSERT_TRUE(heitor.usar("Faca"));
    ASSERT_TRUE(heitor.escolherarma("Faca"));
}

// From the barracks' south gate to the landing on the mission's first map.
void voarate(JogadorDeTeste& heitor) {
    ASSERT_TRUE(heitor.irpara(tut1));
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\comando.rpg"));
    ASSERT_TRUE(heitor.falarcom("Tenente Marta"));
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\heliporto.rpg"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA1.RPG"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA2.RPG"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA3.RPG"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE1.RPG"));
}

// The longest run of boxes that said one and the same thing, and that thing.
std::pair<std::size_t, std::string> maisvezesseguidas(const std::vector<std::string>& textos) {
    std::pair<std::size_t, std::string> recorde{0, {}};
    for (auto inicio = textos.begin(); inicio != textos.end();) {
        const auto seguinte =
            std::find_if(inicio, textos.end(), [&](const std::string& t) { return t != *inicio; });
        const auto vezes = static_cast<std::size_t>(seguinte - inicio);
        if (vezes > recorde.first) {
            recorde = {vezes, *inicio};
        }
        inicio = seguinte;
    }
    return recorde;
}

TEST_F(Historia, TheTrainingCampTeachesTalkingItemsAndFighting) {
    JogadorDeTeste heitor;
    ASSERT_TRUE(heitor.irpara(tut2));

    // The third soldier: he is fine, has not tried the robot yet, and gets the knife.
    heitor.caixas.answerYesNo(true);
    heitor.caixas.answerYesNo(false);
    ASSERT_TRUE(heitor.falarcom("Soldado Tonho"));
    auto ouvido = heitor.ouvido();
    ASSERT_GE(ouvido.size(), 10u);
    EXPECT_EQ(ouvido[0], fala(marca::B1));
    EXPECT_EQ(ouvido[5], fala(marca::R1)) << "the robot still stands";
    EXPECT_EQ(ouvido[9], "Soldado Tonho: E pense na guerra que pode haver!!!");
    EXPECT_EQ(ouvido[10], "Você recebeu de Soldado Tonho um Faca!"_cp1252);

    // As his last line says: the knife waits among the items, and Usar puts it with the weapons.
    EXPECT_EQ(ouvido[8], fala(marca::R4));
    EXPECT_NE(heitor.form->itens->findItems(QStringLiteral("Faca"), Qt::MatchExactly).size(), 0);
    EXPECT_EQ(heitor.form->arma->findText(QStringLiteral("Faca")), -1);
    ASSERT_TRUE(heitor.usar("Faca"));
    EXPECT_NE(heitor.form->arma->findText(QStringLiteral("Faca")), -1);
    ASSERT_TRUE(heitor.escolherarma("Faca"));
    EXPECT_TRUE(heitor.ouviu("Você armou o Faca"_cp1252));

    ASSERT_TRUE(heitor.falarcom("Robô de treino"_cp1252));
    EXPECT_EQ(heitor.lutas, 1);
    EXPECT_FALSE(heitor.partida->mapa->pessoas[2].ativo) << "the robot is beaten";
    EXPECT_GT(heitor.partida->jogador->forca, 80) << "the knife makes it an easy fight";
    EXPECT_EQ(heitor.form->arma->currentText(), QStringLiteral("Faca"))
        << "the knife does not wear";

    // The bet in the hut, and its first-aid kit.
    ASSERT_TRUE(heitor.irpara(tut5));
    heitor.caixas.answerYesNo(false);
    heitor.ouvido();
    ASSERT_TRUE(heitor.falarcom("Soldado Beto"));
    ouvido = heitor.ouvido();
    ASSERT_GE(ouvido.size(), 9u);
    EXPECT_EQ(ouvido[0], fala(marca::A1));
    EXPECT_EQ(ouvido[5], fala(marca::A6) + "Heitor Vaz" + fala(marca::A6pergunta));
    ASSERT_TRUE(heitor.pegaritem());
    EXPECT_TRUE(heitor.ouviu("Você pegou um Kit de primeiros socorros!"_cp1252));
    EXPECT_EQ(heitor.caixas.errors(), std::vector<std::string>{});
}

// Before he has met Tonho, the robot is his first fight: bare hands barely scratch it, but the
// game goes on.
TEST_F(Historia, ARecruitWhoRushesAtTheRobotBareHandedWinsSlowlyAndHurt) {
    JogadorDeTeste heitor;
    ASSERT_TRUE(heitor.irpara(tut2));
    heitor.ouvido();
    ASSERT_TRUE(heitor.falarcom("Robô de treino"_cp1252));
    EXPECT_EQ(heitor.lutas, 1);
    const auto ouvido = heitor.ouvido();
    EXPECT_FALSE(contem(ouvido, "JOGO ACABADO"));
    EXPECT_EQ(std::count(ouvido.begin(), ouvido.end(), "Você retirou 1 da força do inimigo"_cp1252),
              20)
        << "one point a blow";
    EXPECT_FALSE(heitor.partida->mapa->pessoas[2].ativo) << "the robot is beaten";
    EXPECT_TRUE(heitor.form->isVisible()) << "the game goes on";
    EXPECT_LT(heitor.partida->jogador->forca, 80) << "hurt more than with the knife";
    EXPECT_GT(heitor.partida->jogador->forca, 50);
}

// The sergeant tells the newcomer where to go; he stands in a bay beside the road south, so a
// hurried recruit is not held up by his line at every step.
TEST_F(Historia, TheSergeantBesideTheWaySendsTheRecruitToTheLieutenantInTheSouth) {
    JogadorDeTeste heitor;
    heitor.contornapessoas = false;
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\comando.rpg"));
    EXPECT_FALSE(contem(heitor.ouvido(), "Sargento Bruno: ")) << "the shortest way passes him by";
    ASSERT_TRUE(heitor.irpara(tut1));
    ASSERT_TRUE(heitor.falarcom("Sargento Bruno"));
    EXPECT_TRUE(contem(heitor.ouvido(), "onde a Tenente Marta acompanha os recrutas; depois, "
                                        "apresente-se a ela no posto de comando, ao sul."_cp1252));
}

// The newcomer the data tool plays, played in the window at the sergeant's booth: he comes along
// its south side into its mouth and hears him, bumps into the sandbags above it and hears him
// again, and the one step back out is quiet; so is the walk up past the booth's west wall.
TEST_F(Historia, ANewcomerAtTheSergeantsBoothHearsHimTwiceAndLeavesItInOneStep) {
    JogadorDeTeste heitor;
    auto& form = *heitor.form;
    const auto andar = [&](void (TForm1::*comando)(), int vezes = 1) {
        for (int i = 0; i < vezes; ++i) {
            form.guardado([&] { (form.*comando)(); });
        }
    };
    ASSERT_EQ(heitor.partida->jogador->x, 160);
    ASSERT_EQ(heitor.partida->jogador->y, 130);
    andar(&TForm1::Baixo1Click, 5);
    andar(&TForm1::Direita1Click, 2);
    EXPECT_EQ(heitor.ouvido(), std::vector<std::string>{}) << "the booth's mouth is still ahead";

    andar(&TForm1::Direita1Click);
    andar(&TForm1::Cima1Click);
    EXPECT_EQ(heitor.partida->jogador->y, 180) << "the sandbags stop him";
    const auto ouvido = heitor.ouvido();
    ASSERT_EQ(ouvido.size(), 2u);
    EXPECT_TRUE(ouvido[0].starts_with("Sargento Bruno: Recruta Heitor, bem-vindo ao quartel!"));
    EXPECT_EQ(ouvido[1], ouvido[0]);

    andar(&TForm1::Esquerda1Click);
    andar(&TForm1::Cima1Click, 3);
    EXPECT_EQ(heitor.ouvido(), std::vector<std::string>{}) << "up past the booth's west wall";
    EXPECT_EQ(heitor.caixas.errors(), std::vector<std::string>{});
}

// The training field is a detour nobody forces, so at the command post a soldier asks after the
// knife before the mission begins.
TEST_F(Historia, AtTheCommandPostASoldierAsksWhetherTonhoGaveHimTheKnife) {
    JogadorDeTeste heitor;
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\comando.rpg"));
    heitor.ouvido();
    ASSERT_TRUE(heitor.falarcom("Soldado Caio"));
    EXPECT_TRUE(contem(heitor.ouvido(), "a faca, você pegou com o Tonho"_cp1252));
    EXPECT_EQ(heitor.lutas, 0);
}

TEST_F(Historia, TheWholeStoryFromTheBarracksToTheEnding) {
    platform::RandomSeedGuard sorteio(0);
    JogadorDeTeste heitor;
    const auto frente = heitor.partida->jogador->desenhos[1].frente;
    const auto& form = *heitor.form;

    // The training camp: the knife, the robot, the bet.
    ASSERT_NO_FATAL_FAILURE(pegarafaca(heitor));
    EXPECT_TRUE(heitor.ouviu(fala(marca::B8))) << "the soldier knows he never fought the robot";
    ASSERT_TRUE(heitor.falarcom("Robô de treino"_cp1252));
    EXPECT_FALSE(heitor.partida->mapa->pessoas[2].ativo);
    ASSERT_TRUE(heitor.irpara(tut5));
    heitor.caixas.answerYesNo(false);
    ASSERT_TRUE(heitor.falarcom("Soldado Beto"));
    EXPECT_TRUE(heitor.ouviu(fala(marca::A9)));
    ASSERT_TRUE(heitor.irpara(tut2));

    // The briefing, the helipad and the flight.
    ASSERT_TRUE(heitor.irpara(tut1));
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\comando.rpg"));
    ASSERT_TRUE(heitor.falarcom("Tenente Marta"));
    EXPECT_TRUE(heitor.ouviu(fala(marca::C15)));
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\heliporto.rpg"));
    heitor.ouvido();
    ASSERT_TRUE(heitor.falarcom("Cabo Nair"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA1.RPG"));
    const auto decolagem = heitor.ouvido();
    ASSERT_GE(decolagem.size(), 2u);
    EXPECT_EQ(decolagem.rbegin()[1], faladadecolagem)
        << "told beside the pad, the last word before he takes off";
    EXPECT_EQ(decolagem.back(),
              "Você embarcou no helicóptero e decolou. Lá embaixo, só o mar!"_cp1252)
        << "the boarding told as the flight begins";
    EXPECT_EQ(heitor.partida->jogador->desenhos[1].frente,
              "c:\\velmora\\gráficos\\helifrente.bmp"_cp1252);
    EXPECT_EQ(heitor.partida->jogador->x, 70);
    EXPECT_EQ(heitor.partida->jogador->y, 20);
    const auto antes = strparanum(platform::caption(form.distancia));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA2.RPG"));
    const auto passosnomar = heitor.passosdados;
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA3.RPG"));
    heitor.ouvido();
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE1.RPG"));
    const auto pouso = heitor.ouvido();
    ASSERT_EQ(pouso.size(), 1u);
    EXPECT_TRUE(pouso.front().starts_with(faladopouso)) << "told where he lands: " << pouso.front();
    EXPECT_GE(strparanum(platform::caption(form.distancia)) - antes, 36000.0L * 20)
        << "kilometres by air";
    EXPECT_GT(heitor.passosdados, passosnomar);

    // The landing.
    EXPECT_EQ(heitor.partida->jogador->desenhos[1].frente, frente) << "on foot again";
    EXPECT_EQ(heitor.partida->jogador->x, 160);
    EXPECT_EQ(heitor.partida->jogador->y, 120);
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE2.RPG"));

    // The road into the mountains, and the dragon's pass, entered with the Up arrow.
    ASSERT_TRUE(heitor.falarcom("Seu Bento"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.escolherarma("Faca"));
    ASSERT_TRUE(heitor.falarcom("Legionário Brás"_cp1252));
    heitor.ouvido();
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE3.RPG"));
    EXPECT_TRUE(contem(heitor.ouvido(), "-Ei, isso é um dragão?!?"_cp1252));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.usar("Kit de campanha"));
    ASSERT_TRUE(heitor.irate(230, 100));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE4.RPG"));

    // The Legion's camp: the deserter's kit, the sentry in the narrows.
    ASSERT_TRUE(heitor.falarcom("Desertor Ramiro"));
    ASSERT_TRUE(heitor.carrega("Kit do desertor"));
    ASSERT_TRUE(heitor.usar("Kit do desertor"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE5.RPG"));

    // The depot and the hermit's cave: the old machine gun stays in the pack.
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\gruta.rpg"));
    ASSERT_TRUE(heitor.falarcom("Frei Anselmo"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.carrega("Metralhadora antiga"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE5.RPG"));
    ASSERT_TRUE(heitor.usar("Lanche de combate"));
    ASSERT_TRUE(heitor.falarcom("Sentinela Dario"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.usar("Metralhadora leve"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE6.RPG"));

    // The bridge: the sergeant's card, fought with the light machine gun, which wears out and
    // leaves the weapon box blank.
    ASSERT_TRUE(heitor.falarcom("Legionário Nico"_cp1252));
    ASSERT_TRUE(heitor.escolherarma("Metralhadora leve"));
    ASSERT_TRUE(heitor.irate(150, 50));
    ASSERT_TRUE(heitor.carrega("Cartão de acesso"_cp1252));
    EXPECT_EQ(form.arma->findText(QStringLiteral("Metralhadora leve")), -1);
    EXPECT_EQ(form.arma->currentIndex(), -1);
    ASSERT_TRUE(heitor.escolherarma("Faca"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE7.RPG"));

    // The shut gate, opened by the card where he stands.
    ASSERT_TRUE(heitor.falarcom("Batedora Iara"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.usar("Cartão de acesso"_cp1252));
    ASSERT_EQ(heitor.partida->mapa->arquivo, "c:\\velmora\\muralha.rpg");
    ASSERT_TRUE(heitor.falarcom("Batedora Iara"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE8.RPG"));

    // The courtyard, with the knife against the corporal at the keep.
    ASSERT_TRUE(heitor.falarcom("Jonas"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.usar("Kit médico da Legião"_cp1252));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE9.RPG"));

    // The corridor, and the false floor at its end.
    ASSERT_TRUE(heitor.falarcom("Legionária Dora"_cp1252));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.escolherarma("Faca"));
    ASSERT_TRUE(heitor.irate(240, 40));
    heitor.ouvido();
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE10.RPG"));
    EXPECT_TRUE(contem(heitor.ouvido(), "-Ahhhh!!!!! Aquilo era um chão falso!!!!"_cp1252));

    // The pit, the jailer's club and the cell: fainted, and his weapons taken.
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE11.RPG"));
    const auto nacela = heitor.ouvido();
    EXPECT_TRUE(contem(nacela, "Carcereiro Brutus: "));
    EXPECT_TRUE(contem(nacela, "Alguém: Acorde!!!"_cp1252));
    EXPECT_EQ(heitor.partida->jogador->desenhos[1].frente,
              "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252);
    ASSERT_EQ(form.arma->count(), 1);
    EXPECT_EQ(form.arma->itemText(0), QStringLiteral("Murro e chute"));
    ASSERT_TRUE(heitor.carrega("Peixe seco"));
    ASSERT_TRUE(heitor.usar("Peixe seco"));
    EXPECT_TRUE(heitor.carrega("Metralhadora antiga")) << "the pack is left to him";

    // Himself again in the armoury.
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE12.RPG"));
    EXPECT_EQ(heitor.partida->jogador->desenhos[1].frente, frente);
    EXPECT_EQ(heitor.partida->jogador->x, 100);
    EXPECT_EQ(heitor.partida->jogador->y, 100);
    ASSERT_TRUE(heitor.falarcom("Lauro"));
    ASSERT_TRUE(heitor.pegaritem());
    ASSERT_TRUE(heitor.usar("Metralhadora pesada"));
    ASSERT_TRUE(heitor.usar("Cantil da Iara"));
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\laboratorio.rpg"));

    // The laboratory: the commander, the general, and the way home.
    ASSERT_TRUE(heitor.pegaritem());
    EXPECT_TRUE(heitor.carrega("Metralhadora curta")) << "a spare, kept in the pack";
    ASSERT_TRUE(heitor.escolherarma("Metralhadora pesada"));
    EXPECT_EQ(heitor.partida->jogador->forca, nolaboratorio.forca);
    EXPECT_EQ(heitor.partida->jogador->experiencia, nolaboratorio.experiencia);
    EXPECT_EQ(strparanum(platform::caption(form.nivel)), nolaboratorio.precisao)
        << "the last fight was weighed for what the story brings to it; weigh it again";
    ASSERT_TRUE(heitor.irate(150, 140));
    EXPECT_FALSE(heitor.partida->mapa->pessoas[1].ativo) << "the commander is beaten";
    heitor.ouvido();
    ASSERT_TRUE(heitor.irpara(fim));
    const auto chegada = heitor.ouvido();
    EXPECT_TRUE(contem(chegada, "General Otávio Brandão: Soldado! Graças a Deus!"_cp1252))
        << "he is held beside the only way to the roof, so nobody flies home without him";
    EXPECT_TRUE(contem(chegada, "e eu sei pilotar: vamos para casa"_cp1252)) << "the flight home";
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(heitor.partida->jogador->x, 280) << "set down on the yard's road";

    // Home: the lieutenant meets him where he lands, with the last word.
    ASSERT_FALSE(chegada.empty());
    EXPECT_EQ(chegada.back(), falafinal);
    EXPECT_LT(heitor.partida->jogador->forca, nolaboratorio.forca * 2 / 3)
        << "the last fight cost him a good part of his strength";
    // Lauro's mango waits in the yard's corner, its sure aim kept for the next mission.
    heitor.ouvido();
    ASSERT_TRUE(heitor.falarcom("Lauro"));
    EXPECT_TRUE(contem(heitor.ouvido(), "aquela manga especial"));
    ASSERT_TRUE(heitor.pegaritem());
    EXPECT_EQ(platform::caption(form.nivel), "50");
    EXPECT_GE(heitor.lutas, 9);
    EXPECT_EQ(heitor.caixas.errors(), std::vector<std::string>{});
    const auto [vezes, repetida] = maisvezesseguidas(heitor.caixas.texts());
    EXPECT_LE(vezes, 2u) << "shown " << vezes << " times in a row: " << repetida;
    // This careful player walks up head-on and leaves straight; a newcomer walks up from any side,
    // bumps into the walls beside the speaker and goes round him to every way out.
    velmora::datatool::NewcomerFigure novato;
    EXPECT_NO_THROW(novato = velmora::datatool::checkNewcomerHearsSpeakersAtMostTwice(
                        velmora::datatool::readMapSources(VELMORA_DATA_DIR)));
    EXPECT_LE(novato.mostInARow, 2);
    std::cout << "steps " << heitor.passosdados << ", boxes " << heitor.caixas.shown().size()
              << ", battles " << heitor.lutas << ", strength " << heitor.partida->jogador->forca
              << ", experience " << heitor.partida->jogador->experiencia << ", most in a row "
              << vezes << ": " << repetida
              << "; a newcomer wandering round everyone hears a line at most " << novato.mostInARow
              << " times in a row (" << novato.speaker << ", " << novato.map << ")\n";

    // Saved, started again, and opened: the game is where it was.
    const QTemporaryDir pasta;
    const auto arquivo =
        std::filesystem::path(QFile::encodeName(pasta.path()).toStdString()) / "fim.vlm";
    const auto antesdesalvar = fotografar(form, *heitor.partida);
    // Every label a saved game keeps: all but the life, which belongs to the player's strength.
    const auto rotulosdojogo = [&form] {
        return std::vector<std::string>{
            platform::caption(form.exp),     platform::caption(form.nivel),
            platform::caption(form.hora),    platform::caption(form.minuto),
            platform::caption(form.segundo), platform::caption(form.distancia)};
    };
    const auto rotulosantes = rotulosdojogo();
    heitor.dialogos.answers.push_back(arquivo);
    heitor.form->guardado([&] { heitor.form->Salvarcomo1Click(); });
    EXPECT_TRUE(heitor.caixas.texts().back().starts_with("Jogo salvo.\n\n")) << "and confirmed";
    heitor.form->guardado([&] { heitor.form->Recomear1Click(); });
    EXPECT_EQ(heitor.partida->mapa->arquivo, tut1);
    EXPECT_EQ(form.itens->count(), 0);
    heitor.dialogos.answers.push_back(arquivo);
    heitor.form->guardado([&] { heitor.form->Abrir1Click(); });
    const auto aberto = fotografar(form, *heitor.partida);
    EXPECT_EQ(aberto.mapa, antesdesalvar.mapa);
    EXPECT_EQ(aberto.listas, antesdesalvar.listas);
    EXPECT_EQ(rotulosdojogo(), rotulosantes);
    EXPECT_EQ(heitor.partida->jogador->x, antesdesalvar.jogo.jogador.x);
    EXPECT_EQ(heitor.partida->jogador->y, antesdesalvar.jogo.jogador.y);
    EXPECT_EQ(heitor.partida->jogador->experiencia, antesdesalvar.jogo.jogador.experiencia);
    EXPECT_EQ(heitor.caixas.errors(), std::vector<std::string>{});
}

TEST_F(Historia, ASoldierWhoRushesBareHandedAtTheFirstLegionarioLoses) {
    JogadorDeTeste heitor;
    ASSERT_NO_FATAL_FAILURE(pegarafaca(heitor));
    ASSERT_TRUE(heitor.escolherarma("Murro e chute"));
    ASSERT_NO_FATAL_FAILURE(voarate(heitor));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE2.RPG"));
    ASSERT_TRUE(heitor.falarcom("Legionário Brás"_cp1252));
    EXPECT_EQ(heitor.caixas.texts().back(), comof9);
    EXPECT_EQ(heitor.caixas.texts().rbegin()[1], "JOGO ACABADO: VOCÊ PERDEU"_cp1252);
    EXPECT_FALSE(heitor.form->isVisible());
}

struct tdesfecho {
    bool venceu = false;
    int golpes = 0;
};

// One battle turn by turn as the battle window fights it, without its boxes: the player's blow by
// the game's rules, the reward of a victory, then the enemy's counter-blow, which ends the game
// when it leaves the player nothing, even on the winning turn.
tdesfecho lutar(tpersonagem jogador, std::string_view arma, long double precisao,
                std::int32_t inimigo) {
    const auto premio = premiodavitoria(inimigo);
    for (int golpes = 1;; ++golpes) {
        inimigo -= golpe(jogador, arma, precisao, inimigo).dano;
        if (inimigo <= 0) {
            jogador.forca += premio;
        }
        jogador.forca -= contragolpe(inimigo);
        if (jogador.forca <= 0) {
            return {false, golpes};
        }
        if (inimigo <= 0) {
            return {true, golpes};
        }
    }
}

struct tchances {
    int vitorias = 0;
    int deumgolpe = 0;
    int golpesdavitoria = 0;
};

constexpr int lutasportaxa = 1000;

// The same battle fought once for each seed of the game's generator.
tchances chances(const tpersonagem& jogador, std::string_view arma, std::int32_t inimigo) {
    tchances c;
    for (std::uint32_t semente = 0; semente < lutasportaxa; ++semente) {
        const platform::RandomSeedGuard sorteio(semente);
        const auto desfecho = lutar(jogador, arma, nolaboratorio.precisao, inimigo);
        c.vitorias += desfecho.venceu ? 1 : 0;
        c.deumgolpe += desfecho.venceu && desfecho.golpes == 1 ? 1 : 0;
        c.golpesdavitoria += desfecho.venceu ? desfecho.golpes : 0;
    }
    return c;
}

const tpessoa& pessoa(const tmapa& mapa, std::string_view nome) {
    const auto& pessoas = mapa.pessoas;
    return *std::find_if(pessoas.begin(), pessoas.end(),
                         [&](const tpessoa& p) { return p.nome == nome; });
}

// Reports the odds of one weapon against the commander, for the note that weighs the last fight.
void contar(const std::string& arma, const tchances& c) {
    std::cout << "  " << platform::cp1252ToUtf8(arma) << ": won " << c.vitorias << ", lost "
              << lutasportaxa - c.vitorias << ", won in one blow " << c.deumgolpe
              << ", blows a won fight took on average "
              << (c.vitorias > 0 ? static_cast<double>(c.golpesdavitoria) / c.vitorias : 0.0)
              << "\n";
}

// The last fight, weighed over the real rules for what the story brings to it: the friar's machine
// gun kept in the pack, the armoury's, or the spare in the laboratory, wins it in many blows, never
// in one but by a rare precision attack, and a soldier who forgets to arm one and fights with his
// fists is beaten.
TEST_F(Historia, TheCommanderTakesManyBlowsAndBeatsACarelessSoldier) {
    const tmapa laboratorio("c:\\velmora\\laboratorio.rpg");
    const tmapa deposito("C:\\VELMORA\\FASE12.RPG");
    const tmapa gruta("c:\\velmora\\gruta.rpg");
    const auto comandante = pessoa(laboratorio, "Comandante Valério"_cp1252).forca;
    auto heitor = jogadorinicial();
    heitor->forca = nolaboratorio.forca;
    heitor->experiencia = nolaboratorio.experiencia;
    std::cout << "commander " << comandante << " against strength " << heitor->forca
              << ", experience " << heitor->experiencia << ", accuracy " << nolaboratorio.precisao
              << "% over " << lutasportaxa << " seeds:\n";

    for (const auto* item : {&gruta.itemmapa, &deposito.itemmapa, &laboratorio.itemmapa}) {
        SCOPED_TRACE(item->nome);
        ASSERT_EQ(item->ondeusar, "0") << "a weapon waits on the way to him";
        const auto armado = chances(*heitor, item->nome, comandante);
        contar(item->nome, armado);
        EXPECT_GE(armado.vitorias, lutasportaxa * 99 / 100) << "the armed soldier wins";
        EXPECT_LE(armado.deumgolpe, lutasportaxa * 2 / 100)
            << "only a precision attack, at his accuracy of under 1%, ends it at the first blow";
        EXPECT_GE(armado.golpesdavitoria, armado.vitorias * 10) << "a long fight";
    }
    const auto desarmado = chances(*heitor, semarma, comandante);
    contar(std::string(semarma), desarmado);
    EXPECT_LE(desarmado.vitorias, lutasportaxa / 4) << "bare hands lose it";
}

} // namespace
