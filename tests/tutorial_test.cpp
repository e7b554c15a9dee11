// Plays the shipped tutorial maps with the real window: walks from map to map through every exit
// and the portal, finding the way with the game's own step rules, and checks that the scene and
// the music follow.
#include "battle/luta.h"
#include "game/princ.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "platform/random.h"
#include "support/jogador.h"
#include "text/strnum.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace platform::literals;

namespace {

// The shipped game with a player who walks it with the arrow keys' commands.
class Tutorial : public ::testing::Test {
protected:
    // Fights the battle that the next step starts; the player presses "Atacar" until one side
    // falls.
    void lutarcom(void (TForm1::*passo)()) {
        form->guardado([&] { (form.get()->*passo)(); });
    }

    std::string distancia() const { return platform::caption(form->distancia); }

    struct Drive {
        explicit Drive(const char* pasta) { platform::setDriveFolder(pasta); }
    } drive{VELMORA_DRIVE_DIR};
    JogadorDeTeste heitor;
    ScriptedMessageBoxes& caixas = heitor.caixas;
    RecordingMusicDevice& som = heitor.som;
    ScriptedModalWindows& janelas = heitor.janelas;
    std::unique_ptr<TForm1>& form = heitor.form;
    std::unique_ptr<TForm2>& luta = heitor.luta;
    std::unique_ptr<tpartida>& partida = heitor.partida;
};

TEST_F(Tutorial, ThePlayerCanWalkThroughEveryExitAndThePortalAndBack) {
    const char* const roteiro[] = {
        "c:\\velmora\\tut2.rpg", "c:\\velmora\\tut1.rpg", "c:\\velmora\\tut3.rpg",
        "c:\\velmora\\tut1.rpg", "c:\\velmora\\tut4.rpg", "c:\\velmora\\tut1.rpg",
    };
    for (const char* destino : roteiro) {
        SCOPED_TRACE(destino);
        ASSERT_TRUE(heitor.irpara(destino));
    }
}

TEST_F(Tutorial, EveryMapHasItsOwnMusic) {
    std::set<std::string> musicas;
    for (const char* mapa : {"c:\\velmora\\tut1.rpg", "c:\\velmora\\tut2.rpg",
                             "c:\\velmora\\tut3.rpg", "c:\\velmora\\tut4.rpg"}) {
        musicas.insert(tmapa(mapa).arqmusica);
    }
    EXPECT_EQ(musicas.size(), 4u);
}

// The robot of the training field stands behind the sandbags at (250, 160); a step down from
// (250, 140) meets it and nobody else. It is the first fight of a recruit who has not met Tonho
// yet, so bare hands beat it too, one point a blow.
struct LutaComORobo {
    const char* arma; // empty: bare hands
    int golpes;       // the player's blows until it falls
};

class RoboDeTreino : public Tutorial, public ::testing::WithParamInterface<LutaComORobo> {};

TEST_P(RoboDeTreino, TheRecruitWinsWithTheKnifeQuicklyAndBareHandedSlowly) {
    platform::RandomSeedGuard sorteio(0);
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\tut2.rpg"));
    ASSERT_EQ(partida->mapa->pessoas[2].nome, "Robô de treino"_cp1252);
    EXPECT_EQ(partida->mapa->pessoas[2].forca, 20);
    if (*GetParam().arma != '\0') {
        armar(*partida, GetParam().arma);
        form->vista().mostrararmas();
        form->arma->setCurrentIndex(form->arma->count() - 1);
    }
    partida->jogador->x = 250;
    partida->jogador->y = 140;
    caixas.clear();

    lutarcom(&TForm1::Baixo2Click);

    EXPECT_EQ(janelas.shownCount, 1);
    EXPECT_FALSE(partida->mapa->pessoas[2].ativo);
    const auto textos = caixas.texts();
    EXPECT_EQ(std::find(textos.begin(), textos.end(), "JOGO ACABADO: VOCÊ PERDEU"_cp1252),
              textos.end());
    EXPECT_EQ(
        std::count_if(textos.begin(), textos.end(),
                      [](const std::string& t) { return t.starts_with("Você retirou "_cp1252); }),
        GetParam().golpes);
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Armas, RoboDeTreino,
                         ::testing::Values(LutaComORobo{"Faca", 2}, LutaComORobo{"", 20}),
                         [](const auto& caso) {
                             return std::string(*caso.param.arma ? caso.param.arma : "MaosNuas");
                         });

// From the yard's south gate: the briefing beside the road, the helipad, the take-off into the
// helicopter, the flight over sea, coast and mountains, and the landing on foot.
TEST_F(Tutorial, TheBriefingLeadsToTheHelicopterAndTheFlightLandsOnFoot) {
    const std::string frente = partida->jogador->desenhos[1].frente;
    heitor.contornapessoas = false;
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\comando.rpg"));
    caixas.clear();
    ASSERT_TRUE(heitor.falarcom("Tenente Marta"));
    const auto textos = caixas.texts();
    ASSERT_EQ(textos.size(), 16u);
    EXPECT_EQ(textos.front(),
              "Tenente Marta: Soldados, tenho notícias importantes para vocês."_cp1252);
    EXPECT_EQ(textos[14],
              "Tenente Marta: Tenho os meus motivos. E lembre-se do ataque de precisão: às vezes "
              "um golpe acha o ponto fraco do inimigo e acaba com a luta de uma vez. A chance, em "
              "porcentagem, é o seu nível de precisão, que sobe um pouco a cada vitória. Agora, "
              "recruta: pegue o helicóptero e vá!"_cp1252);
    EXPECT_EQ(textos.back(), "Tenente Marta: Vamos logo!!!");

    // She stands beside the road, so the way on leaves her at once instead of hearing her hurry
    // him at every step.
    caixas.clear();
    ASSERT_TRUE(heitor.irpara("c:\\velmora\\heliporto.rpg"));
    const auto pressa = caixas.texts();
    EXPECT_LE(std::count(pressa.begin(), pressa.end(), "Tenente Marta: Vamos logo!!!"), 1);
    EXPECT_EQ(janelas.shownCount, 0) << "nobody on the way fights";

    caixas.clear();
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA1.RPG"));
    ASSERT_FALSE(caixas.texts().empty());
    EXPECT_EQ(caixas.texts().back(),
              "Você embarcou no helicóptero e decolou. Lá embaixo, só o mar!"_cp1252)
        << "the helicopter left on the pad is the one he now flies";
    EXPECT_EQ(partida->jogador->x, 70);
    EXPECT_EQ(partida->jogador->y, 20);
    EXPECT_TRUE(form->fundo->geometry().contains(form->jog1->geometry()))
        << "the whole helicopter shows over the sea";
    EXPECT_EQ(partida->jogador->desenhos[1].frente, "c:\\velmora\\gráficos\\helifrente.bmp"_cp1252);
    EXPECT_EQ(partida->jogador->desenhos[2].tras, "c:\\velmora\\gráficos\\helitrás2.bmp"_cp1252);
    const std::string antes = distancia();
    form->Baixo2Click();
    EXPECT_EQ(strparanum(distancia()) - strparanum(antes), 36000.0)
        << antes << " -> " << distancia();

    caixas.clear();
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA2.RPG"));
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\MAPA3.RPG"));
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{}) << "the flight's friends wait aside";
    ASSERT_TRUE(heitor.irpara("C:\\VELMORA\\FASE1.RPG"));
    ASSERT_EQ(caixas.texts().size(), 1u)
        << "the scout, hidden beside the clearing, tells the landing";
    EXPECT_TRUE(caixas.texts().front().starts_with(
        "Batedora Iara: Psiu! Aqui, soldado! Bela aterrissagem"_cp1252));
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->y, 120);
    EXPECT_EQ(partida->jogador->desenhos[1].frente, frente);
}

} // namespace
