/*
 * Drives a game window through restarting, loading and saving a character, naming files in dialogs
 * and quitting, then compares the state of the game and of the window with what should have
 * changed. The fixture prepares a second map and helpers that play a long game or write another
 * player's character file. Tests queue a path in dialogos.answers before calling a handler that
 * opens a dialog, then read message boxes from caixas and music calls from som. Handlers expected
 * to fail run inside form->guardado, which turns their error into a box the test can read.
 * Snapshots from fotografar, taken before and after, show that a failure left the game alone.
 */
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "platform/zoom.h"
#include "support/arquivos.h"
#include "support/estado.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

using namespace platform::literals;

namespace {

// Fixture for these tests. SetUp only lays out files and map data; each test starts the game
// itself through comecar or jogarmuito, so it can still prepare files first.
class Recomeco : public Janela {
protected:
    void SetUp() override {
        pasta = mundo.root() / "salvos";
        std::filesystem::create_directories(pasta);
        // The background and music differ from the tutorial's fundo.bmp and musica.wav, so a
        // restart that kept anything of the second map would show up in the picture path or in
        // som.calls.
        MapaDeTeste mapaseguinte;
        mapaseguinte.imgfundo = "c:\\velmora\\fundo2.bmp";
        mapaseguinte.arqmusica = "c:\\velmora\\fase11.wav";
        mundo.mapa("C:\\VELMORA\\FASE11.RPG", mapaseguinte);
        // Makes the second map the lower exit of the tutorial. It has to be set before the game
        // starts, and its spelling counts: jogarmuito compares the loaded map's file name with
        // this same upper-case text.
        tut1.saidabaixo = "C:\\VELMORA\\FASE11.RPG";
    }

    // An hour and more of play: weapons won, items carried and collected, the faint behind him.
    void jogarmuito() {
        // Leaves nearly everything a restart must reset at a value other than its starting one, so
        // a forgotten reset cannot pass unnoticed. It has to stay a void method, because ASSERT_EQ
        // returns from the function it stands in.
        comecar();
        armar(*partida, "Espada");
        armar(*partida, "Arco");
        form->vista().mostrararmas();
        // Places him where a single step down leaves the tutorial by its lower exit; the assertion
        // after the click confirms the map change.
        colocar(160, 190);
        form->Baixo1Click();
        ASSERT_EQ(partida->mapa->arquivo, "C:\\VELMORA\\FASE11.RPG");
        // The weapons won before the map change are gone by now. Winning the sword again gives the
        // list Murro e chute, Espada, without Arco, which the restart test expects to find.
        armar(*partida, "Espada");
        form->vista().mostrararmas();
        // Index 1 is the sword and index 0 the bare hands, so a return to bare hands is visible
        // later.
        form->arma->setCurrentIndex(1);
        // One tick is one second: 3725 = 3600 + 2 * 60 + 5, which puts the clock at 1:02:05. Hour,
        // minute and second are all above zero, so the reset of each can be checked.
        for (int segundo = 0; segundo < 3725; ++segundo) {
            form->timerjogoTimer();
        }
        // Strength and experience are held twice, as numbers in the player and as text in the
        // counters. Both copies get the same values here, and mostrarcontadores then brings the
        // labels into line with them.
        partida->jogador->forca = 37;
        partida->jogador->experiencia = 512;
        partida->contadores.vida = "37";
        partida->contadores.exp = "512";
        partida->contadores.nivel = "45";
        partida->contadores.distancia = "4321,8";
        form->vista().mostrarcontadores();
        // All four lists get at least one entry, so the four empty lists expected after a restart
        // or a character load mean that each was really cleared.
        preencher(partida->itens, {"Chave"});
        preencher(partida->itensondeir, {"c:\\velmora\\fase2.rpg"});
        preencher(partida->itensondeusar, {"c:\\velmora\\tut1.rpg"});
        preencher(partida->itenscoletados, {"Cantil", "Chave"});
        form->vista().mostrarlistas();
        // Forgets the boxes and sounds of the play so far, so that a test sees only what its own
        // handler causes.
        caixas.clear();
        som.calls.clear();
    }

    // A character file of someone else than the start-up's player.
    std::filesystem::path personagem(std::int32_t forca, std::int32_t experiencia, std::int32_t x,
                                     std::int32_t y) {
        // Fields not set here keep the start-up player's values. The step and size are changed as
        // well, so that the distance counted and the size of the control tell whose data is in
        // use.
        auto outro = jogadorinicial();
        outro->nome = "Lia Moura";
        outro->forca = forca;
        outro->experiencia = experiencia;
        outro->x = x;
        outro->y = y;
        outro->passo = 2;
        outro->largura = 120;
        outro->altura = 60;
        const auto arquivo = pasta / "lia.per";
        outro->gravar(platform::HostPath{arquivo});
        return arquivo;
    }

    std::filesystem::path pasta;
};

TEST_F(Recomeco, RestartAfterALongGameBeginsAgainOnTheTutorial) {
    jogarmuito();
    ASSERT_EQ(rotulo(form->hora), "1");
    // Taken before the restart, to be compared with the pictures held after it.
    const auto salvos = partida->desenhossalvos;
    form->Recomear1Click();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(rotulo(form->hora), "0");
    EXPECT_EQ(rotulo(form->minuto), "0");
    EXPECT_EQ(rotulo(form->segundo), "0");
    EXPECT_EQ(rotulo(form->exp), "100");
    EXPECT_EQ(rotulo(form->vida), "100");
    EXPECT_EQ(rotulo(form->nivel), "0");
    EXPECT_EQ(rotulo(form->distancia), "0,6") << "the first step's distance";
    EXPECT_EQ(fotografar(*form, *partida).listas,
              (std::vector<std::vector<std::string>>{{}, {}, {}, {}}));
    EXPECT_EQ(form->arma->currentIndex(), 0);
    EXPECT_EQ(entradas(form->arma), (std::vector<std::string>{"Murro e chute", "Espada"}))
        << "the faint left bare hands, and the sword won after it stays";
    // The restart already includes a first step, so the expected player is the start-up one with
    // y, direction and picture frame moved on by that step. The comparison covers the whole
    // player, not only these fields.
    auto esperado = jogadorinicial();
    esperado->y = 130;
    esperado->direcao = 3;
    esperado->quadro = 2;
    EXPECT_EQ(*partida->jogador, *esperado);
    EXPECT_EQ(partida->desenhossalvos, salvos) << "the saved pictures of the faint stay";
    EXPECT_TRUE(form->jog1->autoSize()) << "and so does the way jog1 sizes itself";
    EXPECT_EQ(form->jog1->picturePath(), "c:\\velmora\\gráficos\\frente2.bmp"_cp1252);
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo.bmp");
    EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\musica.wav", "play"}));

    form->timerjogoTimer();
    EXPECT_EQ(rotulo(form->segundo), "1") << "the clock runs from 0:0:0";
    // Runs the life timer once after the reset: with the label and the player's strength both at
    // 100, the tick must leave both unchanged.
    form->timervidaTimer();
    EXPECT_EQ(rotulo(form->vida), "100") << "strength and life agree";
    EXPECT_EQ(partida->jogador->forca, 100);
}

TEST_F(Recomeco, RestartWithoutATutorialMapOnlySelectsBareHands) {
    jogarmuito();
    auto antes = fotografar(*form, *partida);
    // Removed only after the long game, which itself has to start on this map.
    std::filesystem::remove(platform::resolveGamePath("c:\\velmora\\tut1.rpg"));
    form->guardado([&] { form->Recomear1Click(); });
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File not found."});
    // Bare hands are selected before the map is loaded, so that choice survives the failure. The
    // snapshot records it twice, for the window and for the game, and both are adjusted;
    // everything else must equal the state before the click.
    antes.armaescolhida = 0;
    antes.jogo.armaescolhida = 0;
    EXPECT_EQ(fotografar(*form, *partida), antes);
}

TEST_F(Recomeco, ACharacterFromAFileStartsTheTutorialWhereHeWasStored) {
    jogarmuito();
    const auto arquivo = personagem(250, 40, 200, 50);
    const auto salvos = partida->desenhossalvos;
    dialogos.answers.push_back(arquivo);
    form->AbRiR2Click();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(partida->jogador->nome, "Lia Moura");
    EXPECT_EQ(partida->jogador->forca, 250);
    EXPECT_EQ(rotulo(form->vida), "250");
    EXPECT_EQ(rotulo(form->exp), "40");
    for (const auto* label : {form->hora, form->minuto, form->segundo, form->nivel}) {
        EXPECT_EQ(rotulo(label), "0");
    }
    // Twice the 0,6 that the start-up player's first step counts in the restart test, since this
    // character has a step of 2.
    EXPECT_EQ(rotulo(form->distancia), "1,2") << "one step of his own size";
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(partida->jogador->x, 200);
    EXPECT_EQ(partida->jogador->y, 70) << "his first step starts from (200, 50)";
    EXPECT_EQ(fotografar(*form, *partida).listas,
              (std::vector<std::vector<std::string>>{{}, {}, {}, {}}));
    EXPECT_EQ(form->arma->currentIndex(), 0);
    // Bare hands and the sword: loading a character empties the item lists but leaves the weapons
    // won.
    EXPECT_EQ(form->arma->count(), 2);
    EXPECT_EQ(partida->desenhossalvos, salvos);
    EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\musica.wav", "play"}));
    EXPECT_EQ(form->abrirp.fileName, arquivo);
}

TEST_F(Recomeco, ACharacterSizesHisControlFromTheFile) {
    comecar();
    dialogos.answers.push_back(personagem(250, 40, 200, 50));
    form->AbRiR2Click();
    // The stored size of 120 by 60 gives a control of 20 by 10, a sixth of each, centred on the
    // position after the first step. From (200, 70) that puts its corner at (190, 65).
    EXPECT_EQ(form->jog1->geometry(), QRect(200 - 10, 70 - 5, 20, 10));
}

TEST_F(Recomeco, AFailedCharacterLoadChangesNothing) {
    auto quebrado = jogadorinicial();
    const auto embaralhado = [&](const std::string& texto) { return quebrado->codificar(texto); };
    // Two readable values come before the bad one, so a load that wrote straight into the current
    // player would be caught by the snapshot. The temporary stream closes the file at the end of
    // the statement, and binary mode keeps the line ends as crlfLines made them.
    std::ofstream(pasta / "quebrado.per", std::ios::binary)
        << crlfLines({embaralhado("Lia"), embaralhado("250"), embaralhado("muita")});
    // The file ends after the name, so the next value is read as empty text and fails as a number.
    std::ofstream(pasta / "curto.per", std::ios::binary) << crlfLines({embaralhado("Lia")});
    std::filesystem::create_directories(pasta / "pasta.per");
    const std::pair<const char*, std::string> casos[] = {
        {"nenhum.per", "File not found."},
        {"quebrado.per", "'muita' is not a valid integer value."},
        {"curto.per", "'' is not a valid integer value."},
        {"pasta.per", "File access denied: não é um arquivo comum."_cp1252},
        {"/dev/zero", "File access denied: não é um arquivo comum."_cp1252},
    };
    jogarmuito();
    const auto antes = fotografar(*form, *partida);
    for (const auto& [arquivo, erro] : casos) {
        SCOPED_TRACE(arquivo);
        caixas.clear();
        // Joining with an absolute path drops the left side, so the /dev/zero case really opens
        // the device and not a file under pasta. The others stay inside the test folder.
        dialogos.answers.push_back(pasta / arquivo);
        form->guardado([&] { form->AbRiR2Click(); });
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{erro});
        EXPECT_EQ(fotografar(*form, *partida), antes);
        // The sounds were last cleared in jogarmuito, so this also covers the cases before the
        // current one: a failed load must not restart the music.
        EXPECT_TRUE(som.calls.empty());
    }
}

TEST_F(Recomeco, TheCharacterSavedOnItsOwnReadsBackTheSame) {
    jogarmuito();
    const auto antes = fotografar(*form, *partida);
    dialogos.answers.push_back(pasta / "heitor.per");
    form->SaLvAr1Click();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(fotografar(*form, *partida), antes) << "saving changes nothing in the game";
    tpersonagem lido;
    // Copied in before reading, so the comparison of whole players does not depend on the file
    // supplying the direction.
    lido.direcao = partida->jogador->direcao;
    lido.ler(platform::HostPath{pasta / "heitor.per"});
    EXPECT_EQ(lido, *partida->jogador);
}

TEST_F(Recomeco, ACharacterThatCannotBeSavedKeepsTheEarlierFile) {
    comecar();
    dialogos.answers.push_back(pasta / "heitor.per");
    form->SaLvAr1Click();
    const auto anterior = ler(pasta / "heitor.per");
    partida->jogador->nome = std::string("Heitor") + '\x02';
    dialogos.answers.push_back(pasta / "heitor.per");
    form->guardado([&] { form->SaLvAr1Click(); });
    EXPECT_EQ(caixas.errors(),
              std::vector<std::string>{"O personagem não pode ser salvo: a linha 1 tem um "
                                       "caractere de controle que o arquivo não guarda."_cp1252});
    EXPECT_EQ(ler(pasta / "heitor.per"), anterior);
    EXPECT_EQ(arquivosem(pasta), std::vector<std::string>{"heitor.per"});
}

// A character's save fails part way through its write, or finds its folder read-only since the
// last save: the earlier file stays byte for byte and nothing else is left beside it.
TEST_F(Recomeco, ACharacterSaveThatFailsKeepsTheEarlierFileByteForByte) {
    comecar();
    dialogos.answers.push_back(pasta / "heitor.per");
    form->SaLvAr1Click();
    const auto anterior = ler(pasta / "heitor.per");
    // Changes the player after the good save, so that an overwritten file would differ from the
    // earlier bytes.
    partida->jogador->nome = "Heitor Vaz Segundo";
    partida->jogador->experiencia = 999;
    struct Falha {
        const char* nome;
        std::function<void()> salvar;
        const char* erro;
    };
    const auto salvar = [&] {
        dialogos.answers.push_back(pasta / "heitor.per");
        form->guardado([&] { form->SaLvAr1Click(); });
    };
    const auto cortadoem = [&](rlim_t bytes) {
        // The returned function runs later, from the table, so it copies bytes, a parameter that
        // is gone by then, and refers to salvar, which lives until the test ends. The size limit
        // is held by an object that must stay in scope around the save.
        return [&salvar, bytes] {
            const LimiteDeTamanho cortado(bytes);
            salvar();
        };
    };
    const Falha falhas[] = {
        {"nothing may be written", cortadoem(0), "Disk full."},
        {"cut after one byte", cortadoem(1), "Disk full."},
        {"cut one byte short", cortadoem(anterior.size() - 1), "Disk full."},
        {"folder read-only since the last save",
         [&] {
             std::filesystem::permissions(pasta, somenteleitura);
             {
                 // Folder permissions do not stop a privileged user, so the save runs as an
                 // ordinary one. The inner block ends that before the permissions are given back,
                 // which the checks after the save and the next use of the folder need.
                 const ComoJogadorComum semprivilegios;
                 salvar();
             }
             std::filesystem::permissions(pasta, std::filesystem::perms::owner_all);
         },
         "File access denied."},
    };
    for (const auto& falha : falhas) {
        SCOPED_TRACE(falha.nome);
        caixas.clear();
        falha.salvar();
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{falha.erro});
        EXPECT_EQ(ler(pasta / "heitor.per"), anterior);
        EXPECT_EQ(arquivosem(pasta), std::vector<std::string>{"heitor.per"});
    }
}

TEST_F(Recomeco, ACharacterInAFolderOfAnyScriptSavesAndLoads) {
    const auto outra = pasta / "Персонажи 角色 🗡";
    std::filesystem::create_directories(outra);
    comecar();
    partida->jogador->experiencia = 777;
    dialogos.answers.push_back(outra / "герой");
    form->SaLvAr1Click();
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(caixas.shown().empty()) << caixas.texts().front();
    EXPECT_EQ(arquivosem(outra), std::vector<std::string>{"герой.per"});
    // Brings the experience back to its starting value, so the 777 expected at the end can only
    // come from the file.
    form->Recomear1Click();
    dialogos.answers.push_back(outra / "герой.per");
    form->AbRiR2Click();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(rotulo(form->exp), "777");
}

// The extension goes on only when the file's own name holds no dot: the dots of its folders (the
// player's data folder under ~/.local has one) do not count. The dialog offers the completed name
// the next time.
TEST_F(Recomeco, SaveDialogsAddTheirExtensionToAFileNameWithoutADot) {
    // One row per dialog and name: the handler to call, the dialog member that remembers the name,
    // the path the player picks and the path that must be written.
    struct Caso {
        const char* comando;
        void (TForm1::*handler)();
        platform::FileDialog TForm1::*dialogo;
        std::filesystem::path escolhido;
        std::filesystem::path gravado;
    };
    const Caso casos[] = {
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, &TForm1::salvar, "jogo", "jogo.vlm"},
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, &TForm1::salvar, "jogo.txt", "jogo.txt"},
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, &TForm1::salvar, "v1.0/jogo", "v1.0/jogo.vlm"},
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, &TForm1::salvar, ".local/jogo",
         ".local/jogo.vlm"},
        {"SaLvAr1", &TForm1::SaLvAr1Click, &TForm1::salvarp, "heitor", "heitor.per"},
        {"SaLvAr1", &TForm1::SaLvAr1Click, &TForm1::salvarp, "heitor.vlm", "heitor.vlm"},
        {"SaLvAr1", &TForm1::SaLvAr1Click, &TForm1::salvarp, "v1.0/heitor", "v1.0/heitor.per"},
        {"SaLvAr1", &TForm1::SaLvAr1Click, &TForm1::salvarp, "v1.0/h.vz", "v1.0/h.vz"},
    };
    // A dot in the test folder's own path would blur the cases, where the dots to be ignored come
    // from v1.0 and .local.
    ASSERT_EQ(pasta.string().find('.'), std::string::npos) << "the test folder must hold no dot";
    std::filesystem::create_directories(pasta / "v1.0");
    std::filesystem::create_directories(pasta / ".local");
    comecar();
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.comando) + " " + caso.escolhido.string());
        dialogos.answers.push_back(pasta / caso.escolhido);
        (form.get()->*caso.handler)();
        EXPECT_TRUE(std::filesystem::is_regular_file(pasta / caso.gravado));
        EXPECT_EQ((form.get()->*caso.dialogo).fileName, pasta / caso.gravado);
        // An answer of nullopt cancels the dialog. The second call therefore saves nothing and
        // only reveals which name the dialog offers.
        dialogos.answers.push_back(std::nullopt);
        (form.get()->*caso.handler)();
        EXPECT_EQ(dialogos.shown.back().fileName, pasta / caso.gravado) << "offered next time";
    }
    // Four of the eight rows save a game, so four boxes are expected; the cancelled second calls
    // must add none.
    const auto jogossalvos =
        std::count_if(std::begin(casos), std::end(casos),
                      [](const Caso& caso) { return caso.handler == &TForm1::Salvarcomo1Click; });
    ASSERT_EQ(caixas.texts().size(), static_cast<std::size_t>(jogossalvos))
        << "each game saved is confirmed, a character saved is not";
    for (const auto& texto : caixas.texts()) {
        EXPECT_TRUE(texto.starts_with("Jogo salvo.\n\n")) << texto;
    }
    // The listing includes folders, hence .local and v1.0 among the files. It also shows that no
    // name was written without its completion, such as a bare jogo.
    EXPECT_EQ(arquivosem(pasta), (std::vector<std::string>{".local", "heitor.per", "heitor.vlm",
                                                           "jogo.txt", "jogo.vlm", "v1.0"}));
    EXPECT_EQ(arquivosem(pasta / "v1.0"),
              (std::vector<std::string>{"h.vz", "heitor.per", "jogo.vlm"}));
}

// A file that could not be saved or opened is neither offered again nor made the dialogs' folder:
// a folder where saving failed (a missing one under /proc once hung the next dialog) stays out.
TEST_F(Recomeco, OnlyAFileSavedOrOpenedIsRememberedForTheNextDialog) {
    struct Caso {
        const char* comando;
        void (TForm1::*handler)();
        platform::FileDialog TForm1::*dialogo;
        const char* arquivo;
    };
    // The order matters: each save row writes the file that the open row after it reads.
    const Caso casos[] = {
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, &TForm1::salvar, "jogo.vlm"},
        {"Abrir1", &TForm1::Abrir1Click, &TForm1::abrir, "jogo.vlm"},
        {"SaLvAr1", &TForm1::SaLvAr1Click, &TForm1::salvarp, "heitor.per"},
        {"AbRiR2", &TForm1::AbRiR2Click, &TForm1::abrirp, "heitor.per"},
    };
    comecar();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        const auto antes = (form.get()->*caso.dialogo).fileName;
        dialogos.usados.clear();
        caixas.clear();
        // The folder nenhuma is never created, so saving and opening both fail there.
        dialogos.answers.push_back(pasta / "nenhuma" / caso.arquivo);
        form->guardado([&] { (form.get()->*caso.handler)(); });
        EXPECT_EQ(caixas.errors().size(), 1u);
        EXPECT_EQ((form.get()->*caso.dialogo).fileName, antes);
        // usados lists the files reported back to the dialogs as used. It stays empty after the
        // failure and holds just the one path after the success below.
        EXPECT_TRUE(dialogos.usados.empty());

        dialogos.answers.push_back(pasta / caso.arquivo);
        form->guardado([&] { (form.get()->*caso.handler)(); });
        EXPECT_EQ((form.get()->*caso.dialogo).fileName, pasta / caso.arquivo);
        EXPECT_EQ(dialogos.usados, std::vector<std::filesystem::path>{pasta / caso.arquivo});
    }
}

TEST_F(Recomeco, QuittingOnTheWholeScreenClosesItAndEndsTheProgram) {
    comecar();
    platform::FullScreenFrame telacheia(*form);
    telacheia.showOnWholeScreen();
    // Qt ends the application when the last window carrying this attribute closes. The test cannot
    // watch its own process end, so it checks the attribute and then that the window has closed.
    EXPECT_TRUE(telacheia.testAttribute(Qt::WA_QuitOnClose));
    form->Sair1->trigger();
    EXPECT_FALSE(telacheia.isVisible()) << "no black screen is left behind";
    EXPECT_TRUE(caixas.shown().empty());
}

TEST_F(Recomeco, QuittingClosesTheWindowAndEndsTheProgram) {
    comecar();
    // The window has to be visible first, or the check that it is hidden after quitting would
    // prove nothing.
    form->show();
    EXPECT_TRUE(form->testAttribute(Qt::WA_QuitOnClose));
    form->Sair1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(caixas.shown().empty());
}

} // namespace
