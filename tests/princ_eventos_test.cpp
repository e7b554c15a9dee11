/*
 * Walks a player over the edge of one map into another and checks what the map entered does to
 * him: the boxes shown, his place, his pictures and his lists. A test writes its map files, starts
 * on tut1 with the exits leading to the first of them, then moves on by running a walking command
 * at the edge. Pictures saved on entering one map are put back on entering a later one, so the
 * order of the walks decides the outcome. The strings and Passo constants at the top are shared by
 * the tests.
 */
#include "platform/cp1252.h"
#include "support/graficos.h"
#include "support/janela.h"

#include <QComboBox>
#include <QListWidget>
#include <optional>

using namespace platform::literals;

namespace {

using Comando = void (TForm1::*)();

// The capitals matter: a story map is known by its exact path, letter for letter, as
// TheSameMapsInOtherLettersTellNothing checks.
const std::string fase1 = "C:\\VELMORA\\FASE1.RPG";
const std::string fase3 = "C:\\VELMORA\\FASE3.RPG";
const std::string fase10 = "C:\\VELMORA\\FASE10.RPG";
const std::string fase11 = "C:\\VELMORA\\FASE11.RPG";
const std::string fase12 = "C:\\VELMORA\\FASE12.RPG";
const std::string mapa1 = "C:\\VELMORA\\MAPA1.RPG";

const std::string chaofalso =
    "-Ahhhh!!!!! Aquilo era um chão falso!!!! E esse é o fosso do calabouço da Legião!"_cp1252;
const std::string embarque = "Você embarcou no helicóptero e decolou. Lá embaixo, só o mar!"_cp1252;
const std::string acorde = "Alguém: Acorde!!! Já está muito tempo desacordado!!!"_cp1252;
const std::string dragao = "-Ei, isso é um dragão?!? Eu achei que dragões eram um mito!!!"_cp1252;
const std::string desmaiado = "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252;

// The walking pictures: [1] and [2] are the two frames, each holding back, front, right and left
// in that order.
IndexedArray<desenho1, 1, 2> deandar() {
    IndexedArray<desenho1, 1, 2> d;
    d[1] = {grafico("tras"), grafico("frente"), grafico("dir"), grafico("esq")};
    d[2] = {grafico("tras2"), grafico("frente2"), grafico("dir2"), grafico("esq2")};
    return d;
}

IndexedArray<desenho1, 1, 2> dehelicoptero() {
    IndexedArray<desenho1, 1, 2> d;
    d[1] = {grafico("helitrás"), grafico("helifrente"), grafico("helidir"), grafico("heliesq")};
    d[2] = {grafico("helitrás2"), grafico("helifrente2"), grafico("helidir2"), grafico("heliesq2")};
    return d;
}

// One walking command, where it must stand to leave tut1 by its edge, and the edge's exit.
struct Passo {
    const char* nome;
    Comando comando;
    std::int32_t x, y;
    std::string MapaDeTeste::*saida;
    // The facing the walk leaves him with: 1 up, 2 right, 3 down, 4 left.
    std::uint8_t direcao;
};

// The 1 and 2 forms of a command start from the same spot, near enough to the edge for either step
// to cross it.
const Passo passobaixo1{"Baixo1", &TForm1::Baixo1Click, 160, 190, &MapaDeTeste::saidabaixo, 3};
const Passo passocima1{"Cima1", &TForm1::Cima1Click, 160, 20, &MapaDeTeste::saidacima, 1};
const Passo passodireita1{"Direita1", &TForm1::Direita1Click,     270,
                          120,        &MapaDeTeste::saidadireita, 2};
const Passo passoesquerda1{"Esquerda1", &TForm1::Esquerda1Click,     20,
                           120,         &MapaDeTeste::saidaesquerda, 4};
const Passo passobaixo2{"Baixo2", &TForm1::Baixo2Click, 160, 190, &MapaDeTeste::saidabaixo, 3};
const Passo passocima2{"Cima2", &TForm1::Cima2Click, 160, 20, &MapaDeTeste::saidacima, 1};
const Passo passodireita2{"Direita2", &TForm1::Direita2Click,     270,
                          120,        &MapaDeTeste::saidadireita, 2};
const Passo passoesquerda2{"Esquerda2", &TForm1::Esquerda2Click,     20,
                           120,         &MapaDeTeste::saidaesquerda, 4};

class Historia : public Janela {
protected:
    // A story map whose every exit leads to the next map named, so any command walks on.
    void criar(const std::string& nome, const std::string& proximo = "NENHUM") {
        MapaDeTeste mapa;
        mapa.imgfundo = "c:\\velmora\\fundo2.bmp";
        mapa.saidabaixo = mapa.saidacima = mapa.saidadireita = mapa.saidaesquerda = proximo;
        mundo.mapa(nome, mapa);
    }

    // From wherever he is, the player walks over the edge that the step leaves by.
    void andar(const Passo& passo) {
        colocar(passo.x, passo.y);
        caixas.clear();
        // guardado turns what the command throws into an error box, which the failing landings
        // below read from caixas.errors.
        form->guardado([&] { (form.get()->*passo.comando)(); });
    }

    // Starts on tut1 with every exit leading to the map named.
    void comecarcom(const std::string& primeiro) {
        // The exits are set before comecar; the map is then read again, so that the player stands
        // on tut1 with them.
        tut1.saidabaixo = tut1.saidacima = tut1.saidadireita = tut1.saidaesquerda = primeiro;
        comecar();
        partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    }
};

TEST_F(Historia, EachStoryMapTellsItsPartOnTheWayIn) {
    struct Caso {
        std::string mapa;
        Passo passo;
        std::vector<std::string> caixas;
        std::int32_t x, y;
        // The front picture of the frame he stands in, or the walking picture when nothing happens.
        bool mostradodefrente;
        QSize tamanho;
    };
    const Caso casos[] = {
        {fase10, passodireita1, {chaofalso}, 10, 120, false, {30, 30}},
        {fase11, passocima2, {acorde}, 160, 120, true, {40, 20}},
        {mapa1, passoesquerda1, {embarque}, 70, 20, true, {30, 30}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mapa);
        criar(caso.mapa);
        comecarcom(caso.mapa);
        andar(caso.passo);
        EXPECT_TRUE(caixas.errors().empty());
        EXPECT_EQ(partida->mapa->arquivo, caso.mapa);
        EXPECT_EQ(caixas.texts(), caso.caixas);
        EXPECT_EQ(partida->jogador->x, caso.x);
        EXPECT_EQ(partida->jogador->y, caso.y);
        EXPECT_EQ(partida->jogador->direcao, caso.passo.direcao) << "his facing stays the walk's";
        const auto& figuras = partida->jogador->desenhos[partida->jogador->quadro];
        // The scenes of the faint and the flight show him from the front though he still faces the
        // walk's way. FASE10 leaves the walking picture, here the right one because he came in by
        // Direita1.
        EXPECT_EQ(form->jog1->picturePath(), caso.mostradodefrente ? figuras.frente : figuras.dir);
        EXPECT_EQ(form->jog1->geometry(), QRect(QPoint(caso.x - caso.tamanho.width() / 2,
                                                       caso.y - caso.tamanho.height() / 2),
                                                caso.tamanho))
            << "centred on his new place";
    }
}

TEST_F(Historia, TheFaintLeavesBareHandsAndTheCarriedItemsAndWakingBringsHimBack) {
    criar(fase11, fase12);
    criar(fase12);
    comecarcom(fase11);
    armar(*partida, "Espada");
    form->vista().mostrararmas();
    form->arma->setCurrentIndex(1);
    partida->itens.push_back("Cantil");
    form->vista().mostrarlistas();
    andar(passobaixo1);
    EXPECT_EQ(form->arma->count(), 1);
    EXPECT_EQ(form->arma->itemText(0), QStringLiteral("Murro e chute"));
    EXPECT_EQ(form->arma->currentIndex(), -1) << "no weapon shows until he picks one";
    EXPECT_EQ(form->itens->count(), 1);
    EXPECT_TRUE(form->jog1->autoSize());
    for (const auto& quadro : partida->jogador->desenhos) {
        EXPECT_EQ(quadro, (desenho1{desmaiado, desmaiado, desmaiado, desmaiado}));
    }
    // The pictures he had are kept as eight flat names, frame 1 before frame 2, until the wake-up
    // puts them back.
    EXPECT_EQ(partida->desenhossalvos,
              (std::array<std::string, 8>{grafico("tras"), grafico("frente"), grafico("dir"),
                                          grafico("esq"), grafico("tras2"), grafico("frente2"),
                                          grafico("dir2"), grafico("esq2")}));

    // Leaving FASE11 leads into FASE12, which wakes him at (100, 100); half of 30 off each axis
    // gives 85.
    andar(passoesquerda2);
    EXPECT_EQ(partida->mapa->arquivo, fase12);
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(partida->jogador->desenhos, deandar());
    EXPECT_FALSE(form->jog1->autoSize());
    EXPECT_EQ(form->jog1->geometry(), QRect(85, 85, 30, 30)) << "largura div 6 at (100, 100)";
    EXPECT_EQ(form->jog1->picturePath(),
              partida->jogador->desenhos[partida->jogador->quadro].frente);
    EXPECT_EQ(partida->jogador->direcao, 4);
}

// Someone wakes a player the scene already shows lying fainted where he fell.
TEST_F(Historia, TheFaintedPlayerIsShownBeforeTheWakeUpBox) {
    criar(fase11);
    comecarcom(fase11);
    // Filled from inside the box, since the state after the walk could not tell whether the
    // picture came before or after it. It stays empty if the box never appears.
    std::optional<std::pair<std::string, QRect>> sobacaixa;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        if (caixa.text == acorde) {
            sobacaixa.emplace(form->jog1->picturePath(), form->jog1->geometry());
        }
    };
    andar(passocima2);
    ASSERT_TRUE(sobacaixa) << "no wake-up box";
    EXPECT_EQ(sobacaixa->first, desmaiado);
    EXPECT_EQ(sobacaixa->second, QRect(140, 110, 40, 20)) << "his picture's size at (160, 120)";
}

TEST_F(Historia, TheHelicopterLandsWithTheWalkingPictures) {
    criar(mapa1, fase1);
    criar(fase1);
    comecarcom(mapa1);
    andar(passobaixo1);
    // Entering MAPA1 has saved the walking pictures and put the helicopter's in their place; the
    // landing in FASE1 brings the walking ones back.
    EXPECT_EQ(partida->jogador->desenhos, dehelicoptero());
    EXPECT_EQ(form->jog1->picturePath(),
              partida->jogador->desenhos[partida->jogador->quadro].frente);
    andar(passodireita1);
    EXPECT_EQ(partida->mapa->arquivo, fase1);
    EXPECT_EQ(partida->jogador->desenhos, deandar());
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->y, 120);
    EXPECT_EQ(form->jog1->geometry(), QRect(145, 105, 30, 30));
    EXPECT_EQ(form->jog1->picturePath(),
              partida->jogador->desenhos[partida->jogador->quadro].frente);
}

// Each entry into MAPA1 saves the pictures he has at that moment. The second finds the
// helicopter's already on him and saves those over the walking ones, so the landing gives back the
// helicopter.
TEST_F(Historia, FlyingIntoTheHelicopterMapTwiceLandsWithTheHelicopterPictures) {
    criar(mapa1, mapa1);
    comecarcom(mapa1);
    andar(passobaixo1);
    andar(passocima1);
    EXPECT_EQ(partida->mapa->arquivo, mapa1);
    // The walk up alone would leave x at 160, so 70 comes from the scene.
    EXPECT_EQ(partida->jogador->x, 70) << "the second entry placed him again";
    // The file now leads to FASE1, but the loaded map still has its old exits until carregar reads
    // it again.
    criar(mapa1, fase1);
    criar(fase1);
    partida->mapa->carregar(mapa1);
    andar(passobaixo1);
    EXPECT_EQ(partida->mapa->arquivo, fase1);
    EXPECT_EQ(partida->jogador->desenhos, dehelicoptero());
    EXPECT_TRUE(caixas.errors().empty());
}

// The saved slots are empty until an event fills them: the landing gives him empty pictures and
// the picture load stops the walk with its error, after he has been placed.
TEST_F(Historia, LandingBeforeAnyFlightFailsOnTheEmptyPictures) {
    criar(fase1);
    comecarcom(fase1);
    andar(passobaixo1);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{
                                   "Não foi possível abrir a imagem \"\": File not found."_cp1252});
    for (const auto& quadro : partida->jogador->desenhos) {
        EXPECT_EQ(quadro, desenho1{});
    }
    EXPECT_EQ(partida->jogador->x, 160);
    // The walk down alone would leave y at the wrapped 10; 120 is where FASE1 places him, so that
    // happened before the load failed.
    EXPECT_EQ(partida->jogador->y, 120);
    EXPECT_FALSE(form->Baixo1->isEnabled()) << "the walk ended where it failed";
}

TEST_F(Historia, WakingBeforeAnyFaintFailsOnTheEmptyPicturesToo) {
    criar(fase12);
    comecarcom(fase12);
    andar(passodireita2);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{
                                   "Não foi possível abrir a imagem \"\": File not found."_cp1252});
    EXPECT_EQ(form->jog1->size(), QSize(30, 30));
    // A walk to the right alone ends at x 10, as in FASE10; 100 shows that the waking placed him
    // before the pictures failed.
    EXPECT_EQ(partida->jogador->x, 100);
}

TEST_F(Historia, TheSameMapsInOtherLettersTellNothing) {
    for (const char* nome :
         {"c:\\velmora\\fase10.rpg", "c:\\velmora\\fase11.rpg", "C:\\VELMORA\\Fase12.RPG",
          "c:\\velmora\\mapa1.rpg", "C:/VELMORA/FASE1.RPG"}) {
        SCOPED_TRACE(nome);
        criar(nome);
        comecarcom(nome);
        andar(passobaixo1);
        EXPECT_EQ(partida->mapa->arquivo, nome);
        EXPECT_TRUE(caixas.shown().empty());
        // The step over the bottom edge from 190 comes in at 10, and no scene has moved him from
        // there.
        EXPECT_EQ(partida->jogador->y, 10) << "only the walk's wrap";
        EXPECT_EQ(partida->jogador->desenhos, deandar());
        // The frame he stands in may be either of the two, so the expected front picture is chosen
        // by quadro.
        EXPECT_EQ(form->jog1->picturePath(),
                  grafico(partida->jogador->quadro == 2 ? "frente2" : "frente"));
    }
}

TEST_F(Historia, OnlyTheUpBigStepMeetsTheDragon) {
    criar(fase3);
    comecarcom(fase3);
    for (const auto& passo : {passobaixo1, passocima1, passodireita1, passoesquerda1, passobaixo2,
                              passocima2, passodireita2, passoesquerda2}) {
        SCOPED_TRACE(passo.nome);
        // The last walk left him on FASE3, so tut1 is read again for the next command to enter
        // from.
        partida->mapa->carregar("c:\\velmora\\tut1.rpg");
        andar(passo);
        EXPECT_EQ(partida->mapa->arquivo, fase3);
        // Comparing the member function pointers singles out Cima1; the others, Cima2 among them,
        // enter FASE3 without a box.
        EXPECT_EQ(caixas.texts(), passo.comando == &TForm1::Cima1Click
                                      ? std::vector<std::string>{dragao}
                                      : std::vector<std::string>{});
    }
}

} // namespace
