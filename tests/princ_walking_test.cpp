/*
 * Walks the hero with the eight movement commands and checks what a step sets off: walls, portals,
 * loading the next map at an edge, the wrap to the opposite side, distance, redraw and music. In
 * the Andando fixture, preparar puts him at a known place and executar runs a command taken from a
 * table. Changes to tut1 go in before comecar, which writes it as the first map and takes the
 * start-up step; further maps are written with mundo.mapa. Where one window serves several cases,
 * tut1 is loaded again after a case has left it.
 */
#include "game/cena.h"
#include "platform/cp1252.h"
#include "support/janela.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>

using namespace platform::literals;

namespace {

using Comando = void (TForm1::*)();

// Ties a click handler to its menu action, so that a table can run the step and then check that
// the action is enabled again.
struct ComandoDeTeste {
    const char* nome;
    Comando comando;
    QAction* TForm1::*item;
};

// Names ending in 1 are the big steps, which move 10 pixels times passo. Those ending in 2 are the
// small ones, which move 10 pixels whatever passo is.
const ComandoDeTeste baixo1{"Baixo1", &TForm1::Baixo1Click, &TForm1::Baixo1};
const ComandoDeTeste cima1{"Cima1", &TForm1::Cima1Click, &TForm1::Cima1};
const ComandoDeTeste direita1{"Direita1", &TForm1::Direita1Click, &TForm1::Direita1};
const ComandoDeTeste esquerda1{"Esquerda1", &TForm1::Esquerda1Click, &TForm1::Esquerda1};
const ComandoDeTeste baixo2{"Baixo2", &TForm1::Baixo2Click, &TForm1::Baixo2};
const ComandoDeTeste cima2{"Cima2", &TForm1::Cima2Click, &TForm1::Cima2};
const ComandoDeTeste direita2{"Direita2", &TForm1::Direita2Click, &TForm1::Direita2};
const ComandoDeTeste esquerda2{"Esquerda2", &TForm1::Esquerda2Click, &TForm1::Esquerda2};

class Andando : public Janela {
protected:
    void executar(const ComandoDeTeste& c) { (form.get()->*c.comando)(); }

    // Puts the player somewhere after the start-up, with the distance back at 0.
    void preparar(std::int32_t x, std::int32_t y) {
        // The redraw has to follow colocar, or jog1 would still stand at the old place and a
        // comparison of its position before and after a step would mislead. Facing, frame and
        // passo are left as they are, so a test that depends on them sets or reads them itself.
        colocar(x, y);
        form->vista().desenhar();
        partida->contadores.distancia = "0";
        form->vista().mostrarcontadores();
        som.calls.clear();
    }

    // A map that differs from tut1 by its background, for the walk to land in.
    MapaDeTeste destino() const {
        MapaDeTeste mapa;
        mapa.imgfundo = "c:\\velmora\\fundo2.bmp";
        return mapa;
    }
};

// With passo 2 a big step down goes from y 120 to 140 and counts 1,2, while the other big steps
// count 0,6 for the same 20 pixels. Big steps change the frame and small ones keep it. Cima1 and
// Esquerda1 do not move the picture at once, which the last column records.
TEST_F(Andando, EachCommandHasItsOwnSettings) {
    struct Caso {
        ComandoDeTeste c;
        std::uint8_t direcao;
        std::string figura;
        std::int32_t x, y;
        bool trocaquadro;
        const char* distancia;
        bool redesenha;
    };
    // passo 2 tells the big steps, which move 20 pixels, from the small ones.
    const Caso casos[] = {
        {baixo1, 3, "frente", 160, 140, true, "1,2", true},
        {cima1, 1, "tras", 160, 100, true, "0,6", false},
        {direita1, 2, "dir", 180, 120, true, "0,6", true},
        {esquerda1, 4, "esq", 140, 120, true, "0,6", false},
        {baixo2, 3, "frente", 160, 130, false, "0,6", true},
        {cima2, 1, "tras", 160, 110, false, "0,6", true},
        {direita2, 2, "dir", 170, 120, false, "0,6", true},
        {esquerda2, 4, "esq", 150, 120, false, "0,6", true},
    };
    comecar();
    for (const auto& caso : casos) {
        partida->jogador->passo = 2;
        preparar(160, 120);
        const auto quadro = partida->jogador->quadro;
        const auto lugar = form->jog1->pos();
        executar(caso.c);
        SCOPED_TRACE(caso.c.nome);
        EXPECT_EQ(partida->jogador->direcao, caso.direcao);
        EXPECT_EQ(partida->jogador->x, caso.x);
        EXPECT_EQ(partida->jogador->y, caso.y);
        EXPECT_EQ(partida->jogador->quadro != quadro, caso.trocaquadro);
        // Frame 2 adds a 2 to the file name and the other frame adds nothing: frente2.bmp against
        // frente.bmp. The frame is read after the step, because the cases before it decide where
        // it stands.
        const auto figura = "c:\\velmora\\gráficos\\"_cp1252 + caso.figura +
                            (partida->jogador->quadro == 2 ? "2" : "") + ".bmp";
        EXPECT_EQ(form->jog1->picturePath(), figura);
        EXPECT_EQ(rotulo(form->distancia), caso.distancia);
        EXPECT_EQ(form->jog1->pos() != lugar, caso.redesenha);
        EXPECT_TRUE((form.get()->*caso.c.item)->isEnabled());
    }
}

// F1 and Soldado Davi say it: for the hero the game starts with, a step with Shift goes as far as
// a step without, only the legs stay still.
TEST_F(Andando, TheStartingHerosShortStepGoesAsFarAsHisBigStep) {
    const std::pair<ComandoDeTeste, ComandoDeTeste> pares[] = {
        {cima1, cima2}, {baixo1, baixo2}, {direita1, direita2}, {esquerda1, esquerda2}};
    comecar();
    for (const auto& [grande, curto] : pares) {
        SCOPED_TRACE(curto.nome);
        preparar(160, 120);
        executar(grande);
        const QPoint depoisdogrande(partida->jogador->x, partida->jogador->y);
        preparar(160, 120);
        executar(curto);
        EXPECT_EQ(QPoint(partida->jogador->x, partida->jogador->y), depoisdogrande);
        // Without this the comparison above would also hold if neither step had moved him.
        EXPECT_NE(depoisdogrande, QPoint(160, 120));
    }
}

// Keys pressed while a map loads wait in the toolkit until the game next looks at what happened.
// Here they wait behind the step that changes the map; where a speaker meets the player as he
// comes in, the game looks while his line is up in a box, and the window under a box takes no
// keys. Either way they play after the change, in the order pressed.
TEST_F(Andando, KeysPressedWhileAMapChangesPlayAfterItInOrder) {
    struct Caso {
        const char* nome;
        bool falanachegada;
        std::size_t caixas;
    };
    const Caso casos[] = {
        {"no one at the arrival", false, 0},
        {"a speaker at the arrival", true, 2},
    };
    tut1.saidabaixo = "c:\\velmora\\alem.rpg";
    // Keys reach the game only through a window with the focus, so the test ends here if that
    // cannot be had.
    ASSERT_NO_FATAL_FAILURE(comecaremfoco());
    caixas.whileOpen = [this](const ScriptedMessageBoxes::Shown&) {
        // Stands in for a real message box: the modal dialog blocks the main window, and
        // processing events lets the queued key presses run while it is up.
        QDialog caixa(form.get());
        caixa.setModal(true);
        caixa.show();
        QCoreApplication::processEvents();
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto alem = destino();
        auto& guarda = alem.pessoas[0];
        // He stands 20 pixels to the left of and 20 below (160, 10), the place where the player
        // comes in.
        guarda.x = 140;
        guarda.y = 30;
        guarda.fala = "Bem-vindo!";
        guarda.ativo = caso.falanachegada;
        mundo.mapa("c:\\velmora\\alem.rpg", alem);
        partida->mapa->carregar("c:\\velmora\\tut1.rpg");
        preparar(160, 190);
        const auto apertar = [this](Qt::Key tecla) {
            QTest::keyClick(form->windowHandle(), tecla);
        };
        // Queued before the first key is pressed, the two calls run as soon as events are
        // processed during or after that step. Qt delivers events posted to one object in the
        // order of posting, so Down comes before Right.
        QMetaObject::invokeMethod(
            form.get(), [&] { apertar(Qt::Key_Down); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            form.get(), [&] { apertar(Qt::Key_Right); }, Qt::QueuedConnection);

        apertar(Qt::Key_Down);
        QCoreApplication::processEvents();

        EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\alem.rpg");
        // The first Down goes from y 190 to 200, leaves the map and wraps to 10. The second Down
        // leads to 20 and Right from x 160 to 170. A lost key or one played too early would end
        // elsewhere.
        EXPECT_EQ(partida->jogador->x, 170);
        EXPECT_EQ(partida->jogador->y, 20);
        EXPECT_EQ(partida->jogador->direcao, paradireita) << "Right came last";
        EXPECT_EQ(rotulo(form->distancia), "1,8") << "three steps";
        EXPECT_EQ(caixas.texts().size(), caso.caixas);
        caixas.clear();
    }
}

// A step that fails shows its error, and the keys pressed meanwhile go with it: they were meant
// for a game that went on.
TEST_F(Andando, KeysPressedWhileAStepFailsGoWithIt) {
    tut1.saidabaixo = "c:\\velmora\\nada.rpg";
    ASSERT_NO_FATAL_FAILURE(comecaremfoco());
    preparar(160, 190);
    const auto apertar = [this](Qt::Key tecla) { QTest::keyClick(form->windowHandle(), tecla); };
    // Right is already waiting when Down fails on the missing map. Were it still played, x would
    // be 170 and the facing would be to the right.
    QMetaObject::invokeMethod(
        form.get(), [&] { apertar(Qt::Key_Right); }, Qt::QueuedConnection);

    apertar(Qt::Key_Down);
    QCoreApplication::processEvents();

    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->direcao, parabaixo);
    EXPECT_FALSE(form->Baixo1->isEnabled()) << "the failed step leaves its command off";
}

// A map is left when the step reaches y 200 or 10, or x 280 or 10, and the hero comes in at the
// opposite value. Down from 190 reaches 200 and arrives at 10; left from 20 reaches 10 and arrives
// at 280. Small steps follow the same rule as big ones.
TEST_F(Andando, ExitsAtTheFourEdgesLoadTheNextMapAndWrap) {
    struct Caso {
        ComandoDeTeste c;
        std::string MapaDeTeste::*saida;
        std::int32_t x, y;
        std::int32_t xDepois, yDepois;
    };
    const Caso casos[] = {
        {baixo1, &MapaDeTeste::saidabaixo, 160, 190, 160, 10},
        {cima1, &MapaDeTeste::saidacima, 160, 20, 160, 200},
        {direita1, &MapaDeTeste::saidadireita, 270, 120, 10, 120},
        {esquerda1, &MapaDeTeste::saidaesquerda, 20, 120, 280, 120},
        {baixo2, &MapaDeTeste::saidabaixo, 160, 190, 160, 10},
        {cima2, &MapaDeTeste::saidacima, 160, 20, 160, 200},
        {direita2, &MapaDeTeste::saidadireita, 270, 120, 10, 120},
        {esquerda2, &MapaDeTeste::saidaesquerda, 20, 120, 280, 120},
    };
    auto alem = destino();
    alem.arqmusica = "c:\\velmora\\outra.wav";
    mundo.mapa("c:\\velmora\\alem.rpg", alem);
    comecar();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.c.nome);
        auto mapa = tut1;
        mapa.*caso.saida = "c:\\velmora\\alem.rpg";
        mundo.mapa("c:\\velmora\\tut1.rpg", mapa);
        partida->mapa->carregar("c:\\velmora\\tut1.rpg");
        // The case before left the other map's tune playing. Starting that of tut1 again makes the
        // walk change the music in each case, and preparar then clears the calls made here.
        form->vista().iniciamusica();
        preparar(caso.x, caso.y);
        executar(caso.c);
        EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\alem.rpg");
        EXPECT_EQ(partida->jogador->x, caso.xDepois);
        EXPECT_EQ(partida->jogador->y, caso.yDepois);
        EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo2.bmp");
        // Holds for Cima1 and Esquerda1 too: they leave the redraw to the next tick within a map,
        // but entering a new one draws at once.
        EXPECT_EQ(form->jog1->pos(), QPoint(caso.xDepois - 15, caso.yDepois - 15));
        EXPECT_EQ(rotulo(form->distancia), "0,6");
        EXPECT_EQ(som.calls, (std::vector<std::string>{"stop", "close",
                                                       "open c:\\velmora\\outra.wav", "play"}));
    }
}

// With no exit below, y 200 is no edge and he goes on to 210. The third step is refused, yet it
// still changes the frame and adds 0,6, as a step against a wall does.
TEST_F(Andando, WithoutAnExitThePlayerStaysOnTheMap) {
    comecar();
    preparar(160, 190);
    for (const char* distancia : {"0,6", "1,2", "1,8"}) {
        const auto quadro = partida->jogador->quadro;
        form->Baixo1Click();
        EXPECT_NE(partida->jogador->quadro, quadro);
        EXPECT_EQ(rotulo(form->distancia), distancia);
    }
    EXPECT_EQ(partida->jogador->y, 210) << "200, then 210, then the bound";
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
}

// Every step redraws the scene from memory; a picture changed on disk while the player walks a map
// shows from the next map he enters.
TEST_F(Andando, APictureChangedOnDiskShowsFromTheNextMapEntryOn) {
    tut1.saidabaixo = "c:\\velmora\\alem.rpg";
    mundo.mapa("c:\\velmora\\alem.rpg", destino());
    mundo.figura(figuradapessoa(1, "tras", 1), 40, 12, Qt::blue);
    comecar();
    // From 180 the first step ends at 190 and stays on the map, and the second reaches 200 and
    // leaves it. So the changed picture is tried once with a plain redraw and once with a map
    // entry.
    preparar(160, 180);
    EXPECT_EQ(form->in1->size(), QSize(40, 12)) << "first seen on this map";
    mundo.figura(figuradapessoa(1, "tras", 1), 22, 14, Qt::green);
    form->Baixo1Click();
    ASSERT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(form->in1->size(), QSize(40, 12));

    form->Baixo1Click();
    ASSERT_EQ(partida->mapa->arquivo, "c:\\velmora\\alem.rpg");
    EXPECT_EQ(form->in1->picturePath(), figuradapessoa(1, "tras", 1));
    EXPECT_EQ(form->in1->size(), QSize(22, 14));
}

// Cell (16, 13) is the point (160, 130) where the start-up step ends, so comecar alone already
// goes through the portal. A portal keeps the position, hence y 130.
TEST_F(Andando, APortalCellLeadsToThePortalMapWithoutWrapping) {
    tut1.celula(16, 13, 'P');
    tut1.portal = "c:\\velmora\\alem.rpg";
    tut1.celula(10, 10, 'P');
    mundo.mapa("c:\\velmora\\alem.rpg", destino());
    comecar();
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\alem.rpg")
        << "the first step lands on the portal";
    EXPECT_EQ(partida->jogador->y, 130);
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo2.bmp");
}

TEST_F(Andando, APortalCellWithoutAPortalIsOrdinaryGround) {
    tut1.celula(16, 13, 'P');
    comecar();
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(partida->jogador->y, 130);
}

// The order is exit, portal, wrap. The portal is looked up in the new map while the hero still
// stands at (160, 200), which is cell (16, 20), and the wrap to 10 comes last. Wrapping first
// would look at cell (16, 1) and miss it.
TEST_F(Andando, AnExitOntoAPortalGoesThroughBothAndThenWraps) {
    tut1.saidabaixo = "c:\\velmora\\alem.rpg";
    auto alem = destino();
    alem.celula(16, 20, 'P');
    alem.portal = "c:\\velmora\\porao.rpg";
    mundo.mapa("c:\\velmora\\alem.rpg", alem);
    auto porao = destino();
    porao.imgfundo = "c:\\velmora\\fundo.bmp";
    mundo.mapa("c:\\velmora\\porao.rpg", porao);
    comecar();
    preparar(160, 190);
    form->Baixo1Click();
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\porao.rpg");
    EXPECT_EQ(partida->jogador->y, 10);
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo.bmp");
}

// The wall at cell (16, 14) is met when stepping from y 130 to 140. With colisao 0 the big step
// ignores it and with 3 it stops there, while the small step stops even with 0.
TEST_F(Andando, BigStepsFollowTheWallSwitchSmallStepsNever) {
    tut1.celula(16, 14, 'N');
    comecar();
    partida->jogador->colisao = 0;
    preparar(160, 130);
    form->Baixo2Click();
    EXPECT_EQ(partida->jogador->y, 130) << "small steps always stop at walls";
    form->Baixo1Click();
    EXPECT_EQ(partida->jogador->y, 140) << "big steps walk through with colisao 0";
    partida->jogador->colisao = 3;
    preparar(160, 130);
    form->Baixo1Click();
    EXPECT_EQ(partida->jogador->y, 130);
}

// The path is compared with its case as written, although both spellings open the same file. A
// step down in the map spelled in capitals counts 36000 times passo, so 72000 with passo 2; in
// small letters it counts the usual 0,6.
TEST_F(Andando, AHelicopterMapCountsThirtySixKilometresAStepOnlyInCapitals) {
    mundo.mapa("c:\\velmora\\mapa1.rpg", destino());
    comecar();
    const std::tuple<const char*, std::int32_t, const char*> casos[] = {
        {"C:\\VELMORA\\MAPA1.RPG", 1, "36000"},
        {"C:\\VELMORA\\MAPA1.RPG", 2, "72000"},
        {"c:\\velmora\\mapa1.rpg", 1, "0,6"},
    };
    for (const auto& [caminho, passo, distancia] : casos) {
        partida->mapa->carregar(caminho);
        partida->jogador->passo = passo;
        preparar(160, 100);
        form->Baixo1Click();
        EXPECT_EQ(rotulo(form->distancia), distancia) << caminho << " passo " << passo;
    }
    partida->jogador->passo = 2;
    preparar(160, 100);
    form->Cima1Click();
    EXPECT_EQ(rotulo(form->distancia), "0,6") << "only the down big step multiplies";
}

// The distance goes by the map in which the step begins: 0,6 for the step out of tut1, then 36000
// for the step up from the helicopter map. There is no preparar between them, so they add up to
// 36000,6.
TEST_F(Andando, TheStepIntoAHelicopterMapCountsByTheMapItLeaves) {
    tut1.saidabaixo = "C:\\VELMORA\\MAPA1.RPG";
    auto mapa1 = destino();
    mapa1.saidacima = "c:\\velmora\\tut1.rpg";
    mundo.mapa("c:\\velmora\\mapa1.rpg", mapa1);
    comecar();
    preparar(160, 190);
    form->Baixo1Click();
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{"Você embarcou no helicóptero e decolou. "
                                                       "Lá embaixo, só o mar!"_cp1252});
    EXPECT_EQ(rotulo(form->distancia), "0,6");
    form->Cima1Click();
    EXPECT_EQ(rotulo(form->distancia), "36000,6");
}

TEST_F(Andando, AnItemAlreadyCollectedDoesNotLieOnTheMapAgain) {
    tut1.saidabaixo = "c:\\velmora\\alem.rpg";
    auto alem = destino();
    alem.itemnome = "Cantil";
    mundo.mapa("c:\\velmora\\alem.rpg", alem);
    comecar();
    // The list in partida and the one on the window are brought into step before the walk.
    partida->itenscoletados.push_back("Cantil");
    form->vista().mostrarlistas();
    preparar(160, 190);
    form->Baixo1Click();
    EXPECT_FALSE(partida->mapa->itemmapa.presente);
    EXPECT_FALSE(form->item->isVisibleTo(form.get()));

    alem.itemnome = "Cantil grande";
    mundo.mapa("c:\\velmora\\alem.rpg", alem);
    partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    preparar(160, 190);
    form->Baixo1Click();
    EXPECT_TRUE(partida->mapa->itemmapa.presente) << "names are compared whole";
}

// The command changes facing, frame and position, but just the picture file follows at once. The
// frame was 2 after the start-up and goes back to the other one, hence esq.bmp without a number;
// the tick then redraws him at x 150 - 15.
TEST_F(Andando, UpAndLeftWithinAMapTurnAtOnceAndMoveAtTheNextTick) {
    comecar();
    preparar(160, 120);
    const auto lugar = form->jog1->pos();
    form->Esquerda1Click();
    EXPECT_EQ(form->jog1->pos(), lugar);
    EXPECT_EQ(form->jog1->picturePath(), "c:\\velmora\\gráficos\\esq.bmp"_cp1252);
    form->timerjogoTimer();
    EXPECT_EQ(form->jog1->pos(), QPoint(150 - 15, 120 - 15));
}

// Both commands lead into the same map by the same exit, so the difference lies in the command and
// not in the map.
TEST_F(Andando, OnlyTheUpBigStepMeetsTheDragon) {
    tut1.saidacima = "C:\\VELMORA\\FASE3.RPG";
    mundo.mapa("c:\\velmora\\fase3.rpg", destino());
    comecar();
    preparar(160, 20);
    form->Cima2Click();
    EXPECT_EQ(partida->mapa->arquivo, "C:\\VELMORA\\FASE3.RPG");
    EXPECT_TRUE(caixas.shown().empty());

    partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    preparar(160, 20);
    form->Cima1Click();
    EXPECT_EQ(caixas.texts(),
              std::vector<std::string>{
                  "-Ei, isso é um dragão?!? Eu achei que dragões eram um mito!!!"_cp1252});
}

// The failure leaves the step half done. The map already carries the new file name and the hero
// has moved to 200, but the wrap and the enabling of the action come after the load and are
// skipped.
TEST_F(Andando, AMissingMapEndsTheCommandAndLeavesItsItemOff) {
    tut1.saidabaixo = "c:\\velmora\\nada.rpg";
    comecar();
    preparar(160, 190);
    form->guardado([&] { form->Baixo1Click(); });
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    EXPECT_FALSE(form->Baixo1->isEnabled());
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\nada.rpg");
    EXPECT_EQ(partida->jogador->y, 200) << "no wrap after the failure";
    EXPECT_TRUE(form->Cima1->isEnabled()) << "the other commands carry on";
}

// File names are compared with their case, so the same file spelled in capitals counts as another
// tune and goes through stop, close, open and play.
TEST_F(Andando, MusicChangesOnlyWhenTheFileNameDiffers) {
    struct Caso {
        const char* musica;
        std::vector<std::string> chamadas;
    };
    const Caso casos[] = {
        {"c:\\velmora\\musica.wav", {}},
        {"C:\\VELMORA\\MUSICA.WAV", {"stop", "close", "open C:\\VELMORA\\MUSICA.WAV", "play"}},
    };
    for (const auto& caso : casos) {
        auto teste = MapaDeTeste();
        teste.saidabaixo = "c:\\velmora\\alem.rpg";
        auto alem = destino();
        alem.arqmusica = caso.musica;
        mundo.mapa("c:\\velmora\\alem.rpg", alem);
        tut1 = teste;
        comecar();
        preparar(160, 190);
        form->Baixo1Click();
        EXPECT_EQ(som.calls, caso.chamadas) << caso.musica;
    }
}

// A tune that fails to open and one that fails to start end alike: one box, the step finished with
// the wrap to y 10 and its action enabled, and the device closed. This differs from a missing map,
// which breaks the step off.
TEST_F(Andando, MusicThatCannotBeOpenedOrPlayedIsReportedAndTheWalkGoesOn) {
    struct Caso {
        const char* falha;
        std::set<std::string> RecordingMusicDevice::*lista;
        const char* erro;
    };
    const Caso casos[] = {
        {"open", &RecordingMusicDevice::unplayable, "Cannot play c:\\velmora\\quebrada.mid."},
        {"play", &RecordingMusicDevice::refusesToPlay, "Cannot start c:\\velmora\\quebrada.mid."},
    };
    for (const auto& caso : casos) {
        tut1.saidabaixo = "c:\\velmora\\alem.rpg";
        auto alem = destino();
        alem.arqmusica = "c:\\velmora\\quebrada.mid";
        alem.saidacima = "c:\\velmora\\tut1.rpg";
        mundo.mapa("c:\\velmora\\alem.rpg", alem);
        // A fresh device drops the refusals and calls of the case before. The refusal is entered
        // before comecar but names a file that tut1 does not use, so the start-up is not affected.
        som = RecordingMusicDevice();
        (som.*caso.lista).insert("c:\\velmora\\quebrada.mid");
        caixas.clear();
        comecar();
        preparar(160, 190);
        form->guardado([&] { form->Baixo1Click(); });
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{caso.erro}) << caso.falha;
        EXPECT_TRUE(form->Baixo1->isEnabled()) << caso.falha;
        EXPECT_EQ(partida->jogador->y, 10) << caso.falha;
        EXPECT_FALSE(som.isOpen()) << caso.falha;

        som.calls.clear();
        form->TimermusicaTimer();
        EXPECT_TRUE(som.calls.empty()) << caso.falha << ": the loop check has nothing to check";
        // Going back up enters tut1, whose music can be played, so the closed device is opened
        // again without a second error.
        form->guardado([&] { form->Cima1Click(); });
        EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\musica.wav", "play"}))
            << caso.falha << ": nothing open to stop or close";
        EXPECT_EQ(caixas.errors().size(), 1u) << caso.falha;
    }
}

} // namespace
