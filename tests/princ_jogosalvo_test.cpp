/*
 * Checks saved games from both sides: the bytes written and the state that comes back. A save is
 * eighteen fixed lines, then three sections of carried items each closed by "-", then the
 * collected names up to the end of the file. The tests put a game in a known state, hand a path to
 * the scripted dialog and run the menu command. Files are then compared through crlfLines and the
 * game through fotografar, and most failure cases demand that a photograph taken before equals the
 * one taken after.
 */
#include "platform/cp1252.h"
#include "support/arquivos.h"
#include "support/estado.h"
#include "support/graficos.h"
#include "support/janela.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

using namespace platform::literals;

namespace {

// Takes the first list by value, so a header can be extended with sections without changing the
// caller's copy.
std::vector<std::string> mais(std::vector<std::string> linhas,
                              const std::vector<std::string>& outras) {
    linhas.insert(linhas.end(), outras.begin(), outras.end());
    return linhas;
}

// The eighteen fixed lines of a saved game on tut1, at (40, 60).
std::vector<std::string> cabecalho(std::string mapa = "c:\\velmora\\tut1.rpg") {
    // After the position come the experience twice, as a number and as its label's text, then
    // level, hour, minute, second and distance. These nine lines, eight pictures and the map's
    // path make eighteen.
    auto linhas =
        mais({"40", "60", "90", "90", "5", "1", "2", "3", "4,2"}, figurasdojogadornoarquivo());
    linhas.push_back(std::move(mapa));
    return linhas;
}

// The save's box with the keys the game starts with: what it keeps and what F9 keeps.
const std::string textodojogosalvoporpadrao =
    "Jogo salvo.\n\nUm jogo salvo (Ctrl+S) não guarda as armas nem a força: ao abri-lo (Ctrl+A), "
    "você continua com as que tiver na hora. \"Continuar de onde parei\" (F9) volta à entrada do "
    "último mapa com as armas e a força que você tinha lá."_cp1252;

// SetUp writes the second map but starts no game, so a test can add maps and files of its own
// before it calls comecar or jogar. The saves go to a folder outside velmora, which lets the tests
// list it and see that nothing else was left there.
class JogoSalvo : public Janela {
protected:
    void SetUp() override {
        pasta = mundo.root() / "salvos";
        std::filesystem::create_directories(pasta);
        MapaDeTeste alem;
        alem.imgfundo = "c:\\velmora\\fundo2.bmp";
        alem.arqmusica = "c:\\velmora\\alem.wav";
        alem.itemnome = "Cantil";
        mundo.mapa("c:\\velmora\\alem.rpg", alem);
    }

    // A game some way along: on the second map, with items in every list and odd label texts.
    void jogar() {
        // Sets the model first and then refreshes the widgets, because a photograph takes in both.
        // The map is loaded directly instead of walked to, so its picture has to be loaded by hand
        // as well.
        comecar();
        partida->jogador->x = 230;
        partida->jogador->y = 70;
        partida->jogador->experiencia = 345;
        partida->jogador->forca = 77;
        partida->contadores.vida = "77";
        partida->contadores.exp = "345";
        // The blank in front here and the one behind the distance would be lost if the labels were
        // saved as numbers or trimmed.
        partida->contadores.nivel = " 12,5";
        partida->contadores.hora = "3";
        partida->contadores.minuto = "07";
        partida->contadores.segundo = "59";
        partida->contadores.distancia = "1234,2 ";
        form->vista().mostrarcontadores();
        // Eight different names, so that two pictures exchanged on the way to the file or back
        // would be noticed.
        partida->jogador->desenhos[1] = {grafico("a"), grafico("b"), grafico("c"), grafico("d")};
        partida->jogador->desenhos[2] = {grafico("é"), grafico("f"), grafico("g"), grafico("h")};
        partida->mapa->carregar("c:\\velmora\\alem.rpg");
        form->fundo->loadPicture(partida->mapa->imgfundo);
        preencher(partida->itens, {"Chave", "Poção"_cp1252});
        preencher(partida->itensondeir, {"c:\\velmora\\fase2.rpg", "NENHUM"});
        preencher(partida->itensondeusar, {"c:\\velmora\\tut1.rpg", "5"});
        // Holds "Cantil", the item of the second map, so that after opening the item must be
        // hidden.
        preencher(partida->itenscoletados, {"Cantil", "Chave", "Poção"_cp1252});
        form->vista().mostrarlistas();
        armar(*partida, "Espada");
        form->vista().mostrararmas();
        // Row 0 is the weapon the game starts with; choosing row 1 lets the test see that opening
        // a save leaves the choice alone.
        form->arma->setCurrentIndex(1);
        form->vista().desenhar();
        // From here on the recorded calls belong to the command under test.
        som.calls.clear();
    }

    // The answer must be queued before the command runs, because the dialog is answered from
    // within it. A failed save ends up as a box in caixas.
    void salvarem(const std::filesystem::path& arquivo) {
        dialogos.answers.push_back(arquivo);
        form->guardado([&] { form->Salvarcomo1Click(); });
    }

    void abrir(const std::filesystem::path& arquivo) {
        dialogos.answers.push_back(arquivo);
        form->guardado([&] { form->Abrir1Click(); });
    }

    std::filesystem::path pasta;
};

// Works in three steps: save and compare the file, overwrite what the save holds, then open it and
// see what returns. Strength is changed as well, precisely because it must not come back.
TEST_F(JogoSalvo, AGameSavesAsItsLinesInOrderAndOpensBackEntryForEntry) {
    jogar();
    salvarem(pasta / "jogo.vlm");
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{textodojogosalvoporpadrao});
    caixas.clear();
    // The pictures are not written in memory order. A set held as a, b, c, d goes out as a, c, d,
    // b, so the second picture in memory comes last in the file. The sections follow as names,
    // where they lead, and where they are used.
    EXPECT_EQ(ler(pasta / "jogo.vlm"), crlfLines({"230",
                                                  "70",
                                                  "345",
                                                  "345",
                                                  " 12,5",
                                                  "3",
                                                  "07",
                                                  "59",
                                                  "1234,2 ",
                                                  grafico("a"),
                                                  grafico("c"),
                                                  grafico("d"),
                                                  grafico("b"),
                                                  grafico("é"),
                                                  grafico("g"),
                                                  grafico("h"),
                                                  grafico("f"),
                                                  "c:\\velmora\\alem.rpg",
                                                  "Chave",
                                                  "Poção"_cp1252,
                                                  "-",
                                                  "c:\\velmora\\fase2.rpg",
                                                  "NENHUM",
                                                  "-",
                                                  "c:\\velmora\\tut1.rpg",
                                                  "5",
                                                  "-",
                                                  "Cantil",
                                                  "Chave",
                                                  "Poção"_cp1252}));
    // Taken before the game is altered, as the measure for what opening must bring back.
    const auto salvo = fotografar(*form, *partida);

    // The game goes on elsewhere, stronger, with other pictures.
    partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    partida->jogador->x = 100;
    partida->jogador->y = 100;
    partida->jogador->experiencia = 1;
    partida->jogador->forca = 55;
    partida->contadores.vida = "55";
    form->vista().mostrarcontadores();
    // Sets the remaining counters to "0", so that a label the opening skips would stand out.
    for (auto contador : {&tcontadores::exp, &tcontadores::nivel, &tcontadores::hora,
                          &tcontadores::minuto, &tcontadores::segundo, &tcontadores::distancia}) {
        partida->contadores.*contador = "0";
    }
    form->vista().mostrarcontadores();
    partida->jogador->desenhos[1] = {grafico("tras"), grafico("frente"), grafico("dir"),
                                     grafico("esq")};
    partida->jogador->desenhos[2] = {grafico("tras2"), grafico("frente2"), grafico("dir2"),
                                     grafico("esq2")};
    partida->itens.clear();
    partida->itenscoletados.clear();
    form->vista().mostrarlistas();
    // One step makes the label show a picture from the new set. Opening replaces the set but not
    // the picture on show, so the path read next must still be there afterwards.
    form->Baixo1Click();
    const auto figuramostrada = form->jog1->picturePath();
    som.calls.clear();

    abrir(pasta / "jogo.vlm");
    ASSERT_TRUE(caixas.shown().empty());
    const auto aberto = fotografar(*form, *partida);
    EXPECT_EQ(aberto.jogo.jogador.x, 230);
    EXPECT_EQ(aberto.jogo.jogador.y, 70);
    EXPECT_EQ(aberto.jogo.jogador.experiencia, 345);
    EXPECT_EQ(aberto.jogo.jogador.desenhos, salvo.jogo.jogador.desenhos);
    EXPECT_EQ(aberto.mapa, salvo.mapa);
    EXPECT_EQ(aberto.listas, salvo.listas);
    EXPECT_EQ(rotulo(form->nivel), " 12,5") << "label texts come back character for character";
    EXPECT_EQ(rotulo(form->minuto), "07");
    EXPECT_EQ(rotulo(form->distancia), "1234,2 ");
    EXPECT_EQ(rotulo(form->exp), "345");
    EXPECT_EQ(partida->jogador->forca, 55) << "strength is no part of a saved game";
    EXPECT_EQ(rotulo(form->vida), "55");
    EXPECT_EQ(aberto.armas, salvo.armas);
    EXPECT_EQ(aberto.armaescolhida, 1);
    EXPECT_EQ(form->jog1->picturePath(), figuramostrada) << "his picture changes at his next step";
    // The figure is placed 15 pixels left of and above the player's point: (230, 70) puts its
    // corner at (215, 55).
    EXPECT_EQ(form->jog1->pos(), QPoint(230 - 15, 70 - 15));
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo2.bmp");
    EXPECT_FALSE(form->item->isVisibleTo(form.get()))
        << "the map's item was collected in the saved game, so it lies there no more";
    EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\alem.wav", "play"}))
        << "the map's music starts from its beginning";
}

// With nothing collected the file ends at the third "-", and reading it back yields one empty
// name. Saving again writes that name as an empty line, and opening that file gives one empty name
// once more, so the list does not grow with each round.
TEST_F(JogoSalvo, AGameWithNoItemsComesBackWithOneEmptyCollectedEntryAndKeepsIt) {
    comecar();
    colocar(40, 60);
    partida->contadores.exp = "90";
    form->vista().mostrarcontadores();
    partida->jogador->experiencia = 90;
    // These values and the position match the lines of cabecalho, which allows the whole file to
    // be compared.
    for (const auto& [contador, texto] : {std::pair{&tcontadores::nivel, "5"},
                                          {&tcontadores::hora, "1"},
                                          {&tcontadores::minuto, "2"},
                                          {&tcontadores::segundo, "3"},
                                          {&tcontadores::distancia, "4,2"}}) {
        partida->contadores.*contador = texto;
    }
    form->vista().mostrarcontadores();
    salvarem(pasta / "vazio.vlm");
    EXPECT_EQ(ler(pasta / "vazio.vlm"), crlfLines(mais(cabecalho(), {"-", "-", "-"})));

    abrir(pasta / "vazio.vlm");
    EXPECT_EQ(fotografar(*form, *partida).listas,
              (std::vector<std::vector<std::string>>{{}, {}, {}, {""}}));

    salvarem(pasta / "vazio2.vlm");
    // One line longer than the first save: the empty collected name now has a line of its own.
    EXPECT_EQ(ler(pasta / "vazio2.vlm"), crlfLines(mais(cabecalho(), {"-", "-", "-", ""})));
    abrir(pasta / "vazio2.vlm");
    EXPECT_EQ(fotografar(*form, *partida).listas,
              (std::vector<std::vector<std::string>>{{}, {}, {}, {""}}));
    EXPECT_EQ(caixas.texts(), std::vector<std::string>(2, textodojogosalvoporpadrao))
        << "each save confirmed, and no other box";
}

// A name equal to the separator cannot be told from it, and the rest shifts by one section.
// "Espada" is left as the only item, "Chave" becomes the second list, a, b, c the third, and all
// that follows, separators included, is read as collected names: 1, 2, 3, -, X.
TEST_F(JogoSalvo, ACarriedItemNamedDashEndsItsSectionEarly) {
    comecar();
    preencher(partida->itens, {"Espada", "-", "Chave"});
    preencher(partida->itensondeir, {"a", "b", "c"});
    preencher(partida->itensondeusar, {"1", "2", "3"});
    preencher(partida->itenscoletados, {"X"});
    form->vista().mostrarlistas();
    salvarem(pasta / "traco.vlm");
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{textodojogosalvoporpadrao});
    abrir(pasta / "traco.vlm");
    EXPECT_EQ(fotografar(*form, *partida).listas,
              (std::vector<std::vector<std::string>>{
                  {"Espada"}, {"Chave"}, {"a", "b", "c"}, {"1", "2", "3", "-", "X"}}));
}

// The closed sections end only at their "-"; a file cut short ends them at its end, and then no
// collected entry is made up.
TEST_F(JogoSalvo, AFileEndingInsideASectionStopsThere) {
    // Here resto is what follows the eighteen header lines, and listas holds the carried names,
    // where they lead, where they are used, and the collected names.
    struct Caso {
        const char* onde;
        std::string resto;
        std::vector<std::vector<std::string>> listas;
    };
    // A last line without a line end still counts as an entry. The row "after C" is the one in
    // which the third section is closed, and so the one that gets the empty collected name.
    const Caso casos[] = {
        {"right after the map", "", {{}, {}, {}, {}}},
        {"inside A", crlfLines({"Chave"}), {{"Chave"}, {}, {}, {}}},
        {"inside A, no line end", "Chave", {{"Chave"}, {}, {}, {}}},
        {"inside B", crlfLines({"Chave", "-", "c:\\x.rpg"}), {{"Chave"}, {"c:\\x.rpg"}, {}, {}}},
        {"inside C",
         crlfLines({"Chave", "-", "c:\\x.rpg", "-", "5"}),
         {{"Chave"}, {"c:\\x.rpg"}, {"5"}, {}}},
        {"after C",
         crlfLines({"Chave", "-", "c:\\x.rpg", "-", "5", "-"}),
         {{"Chave"}, {"c:\\x.rpg"}, {"5"}, {""}}},
    };
    // One game serves all cases, so each opening must also clear what the case before it left in
    // the lists.
    comecar();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.onde);
        escrever(pasta / "curto.vlm", crlfLines(cabecalho()) + caso.resto);
        abrir(pasta / "curto.vlm");
        EXPECT_TRUE(caixas.shown().empty());
        EXPECT_EQ(fotografar(*form, *partida).listas, caso.listas);
        EXPECT_EQ(partida->jogador->x, 40);
    }
}

// Opening may fail on the save itself, on the map it names or on a picture of that map, and the
// later it fails the more has already been read. Whatever the stage, the game, its widgets and the
// music must stay as they were.
TEST_F(JogoSalvo, AFailedOpenChangesNothing) {
    // Three maps that read well but lack one picture each: the background, the item's and one of a
    // person's. They show that all of these are checked before the scene changes.
    MapaDeTeste semfundo;
    semfundo.imgfundo = "c:\\velmora\\nenhum.bmp";
    mundo.mapa("c:\\velmora\\semfundo.rpg", semfundo);
    MapaDeTeste semitem;
    semitem.itemimagem = "c:\\velmora\\nenhum.bmp";
    mundo.mapa("c:\\velmora\\semitem.rpg", semitem);
    MapaDeTeste sempessoa;
    sempessoa.pessoas[2].figuras[0] = "c:\\velmora\\nenhum.bmp";
    mundo.mapa("c:\\velmora\\sempessoa.rpg", sempessoa);
    std::filesystem::create_directories(pasta / "pasta.vlm");
    // Things with a file's name that are no file the game could read: none may hold the window.
    ASSERT_EQ(::mkfifo((pasta / "fila.vlm").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits until someone writes to it, so the game would hang
    // here unless it looked at the kind of file first.
    ASSERT_EQ(::mkfifo((mundo.root() / "velmora" / "fila.rpg").c_str(), 0600), 0);
    std::ofstream(pasta / "enorme.vlm").close();
    // Stretches the empty file to 17 MiB without writing any data, so the size alone has to be
    // enough to turn it down.
    std::filesystem::resize_file(pasta / "enorme.vlm", 17 * 1024 * 1024);
    // The link lies inside the drive and points to a device outside it that never ends.
    std::filesystem::create_symlink("/dev/zero", mundo.root() / "velmora" / "zero.rpg");
    const std::string semimagem =
        "Não foi possível abrir a imagem \"c:\\velmora\\nenhum.bmp\": File not found."_cp1252;
    const std::string naoearquivo = "File access denied: não é um arquivo comum."_cp1252;
    const std::string grandedemais = "File access denied: maior do que qualquer arquivo do jogo.";
    // A save that is correct in all its lines except, perhaps, the map it names, so that the error
    // must come from the map.
    const auto naquelemapa = [](const std::string& mapa) {
        return crlfLines(mais(cabecalho(mapa), {"-", "-", "-", "X"}));
    };
    struct Caso {
        const char* arquivo;
        // Empty when there is nothing to write: the file was prepared above, exists on the system,
        // or is meant to be missing.
        std::optional<std::string> bytes;
        std::string erro;
    };
    // Numbers are read line by line, and the first bad one is named in the error. In "curto.vlm"
    // the line after "40" is missing and reads as '', and in "outro.rpg" a map's first line, a
    // picture path, stands where the x position should be.
    const Caso casos[] = {
        {"nenhum.vlm", std::nullopt, "File not found."},
        {"pasta.vlm", std::nullopt, naoearquivo},
        {"fila.vlm", std::nullopt, naoearquivo},
        {"/dev/zero", std::nullopt, naoearquivo},
        {"enorme.vlm", std::nullopt, grandedemais},
        {"letras.vlm", crlfLines({"abc", "60", "90"}), "'abc' is not a valid integer value."},
        {"curto.vlm", crlfLines({"40"}), "'' is not a valid integer value."},
        {"fracao.vlm", crlfLines({"40", "60", "1,5"}), "'1,5' is not a valid integer value."},
        {"outro.rpg", MapaDeTeste().bytes(),
         "'c:\\velmora\\fundo.bmp' is not a valid integer value."},
        {"semmapa.vlm", naquelemapa("c:\\velmora\\nada.rpg"), "File not found."},
        {"mapavazio.vlm", naquelemapa(""), "File not found."},
        {"mapafila.vlm", naquelemapa("c:\\velmora\\fila.rpg"), naoearquivo},
        {"mapazero.vlm", naquelemapa("c:\\velmora\\zero.rpg"), "File access denied."},
        {"mapadohost.vlm", naquelemapa("/etc/passwd"), "File not found."},
        {"mapaacima.vlm", naquelemapa("c:\\..\\..\\etc\\passwd"), "File not found."},
        {"mapaunc.vlm", naquelemapa("\\\\servidor\\velmora\\tut1.rpg"), "File not found."},
        {"semfundo.vlm", naquelemapa("c:\\velmora\\semfundo.rpg"), semimagem},
        {"semitem.vlm", naquelemapa("c:\\velmora\\semitem.rpg"), semimagem},
        {"sempessoa.vlm", naquelemapa("c:\\velmora\\sempessoa.rpg"), semimagem},
    };
    jogar();
    caixas.clear();
    // One photograph for the whole table. The game is not started again between cases, so a change
    // left by one would also show in those after it.
    const auto antes = fotografar(*form, *partida);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        if (caso.bytes) {
            escrever(pasta / caso.arquivo, *caso.bytes);
        }
        caixas.clear();
        // Joining a folder with an absolute path gives the absolute path, so "/dev/zero" really
        // opens the device and not a name inside pasta.
        abrir(pasta / caso.arquivo);
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{caso.erro});
        EXPECT_EQ(fotografar(*form, *partida), antes);
        // Not even a stop is allowed: the tune that was playing goes on when the open fails.
        EXPECT_TRUE(som.calls.empty());
    }
}

// A plain file stands where the save's folder should be, so that folder can be neither found nor
// created. The listing at the end shows that the file is still alone there.
TEST_F(JogoSalvo, SavingIntoAFolderThatCannotBeMadeChangesNothing) {
    escrever(pasta / "arquivo", "não é pasta");
    jogar();
    const auto antes = fotografar(*form, *partida);
    salvarem(pasta / "arquivo" / "jogo.vlm");
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"Invalid filename."});
    EXPECT_EQ(caixas.shown().size(), 1u) << "a save that failed is not confirmed";
    EXPECT_EQ(fotografar(*form, *partida), antes);
    EXPECT_EQ(arquivosem(pasta), std::vector<std::string>{"arquivo"});
}

TEST_F(JogoSalvo, SavingIntoAFolderWithoutTheRightToWriteChangesNothing) {
    std::filesystem::create_directories(pasta / "fechada");
    std::filesystem::permissions(pasta / "fechada", somenteleitura);
    jogar();
    const auto antes = fotografar(*form, *partida);
    {
        // Root passes over permission bits, so the save has to run without those rights for the
        // refusal to happen. The block ends that state before the checks.
        const ComoJogadorComum semprivilegios;
        salvarem(pasta / "fechada" / "jogo.vlm");
    }
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File access denied."});
    EXPECT_EQ(fotografar(*form, *partida), antes);
    EXPECT_TRUE(arquivosem(pasta / "fechada").empty());
}

// A write that fails part way (here the process may write no more than a few bytes into any file,
// which holds for root too) leaves the earlier save as it was and nothing else behind.
TEST_F(JogoSalvo, ASaveThatFailsWhileWritingKeepsTheEarlierFileByteForByte) {
    jogar();
    salvarem(pasta / "jogo.vlm");
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{textodojogosalvoporpadrao});
    // The bytes of a good save, against which the file is compared after each failed attempt.
    const auto anterior = ler(pasta / "jogo.vlm");
    // One digit more, so that a write cut at the earlier file's length is still one byte short.
    partida->jogador->x = 2300;
    const auto antes = fotografar(*form, *partida);
    // The limits stop the write before its first byte, after one, part of the way and just before
    // the last. The outcome must be the same wherever it stops, which a save written straight over
    // the old file could not manage.
    for (const rlim_t limite : {rlim_t{0}, rlim_t{1}, rlim_t{64}, rlim_t{anterior.size()}}) {
        SCOPED_TRACE(limite);
        caixas.clear();
        {
            // The limit lasts for this block alone, so that it does not reach the checks after it.
            const LimiteDeTamanho cortado(limite);
            salvarem(pasta / "jogo.vlm");
        }
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{"Disk full."});
        EXPECT_EQ(caixas.shown().size(), 1u) << "a save that failed is not confirmed";
        EXPECT_EQ(ler(pasta / "jogo.vlm"), anterior);
        EXPECT_EQ(arquivosem(pasta), std::vector<std::string>{"jogo.vlm"}) << "no temporary file";
        EXPECT_EQ(fotografar(*form, *partida), antes);
    }
}

// The file could be opened before and its folder is now closed to new names. The save must be
// refused without touching the earlier file, even though that file already exists.
TEST_F(JogoSalvo, AFolderThatBecameReadOnlySinceTheLastSaveKeepsThatSave) {
    jogar();
    salvarem(pasta / "jogo.vlm");
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{textodojogosalvoporpadrao});
    caixas.clear();
    const auto anterior = ler(pasta / "jogo.vlm");
    // Makes the game differ from the one on disk, so that a file replaced in spite of the error
    // would not compare equal.
    partida->jogador->x = 10;
    const auto antes = fotografar(*form, *partida);
    std::filesystem::permissions(pasta, somenteleitura);
    {
        const ComoJogadorComum semprivilegios;
        salvarem(pasta / "jogo.vlm");
    }
    // Given back before the checks; removing the files later also needs the right to write in
    // their folder.
    std::filesystem::permissions(pasta, std::filesystem::perms::owner_all);
    EXPECT_EQ(caixas.errors(), std::vector<std::string>{"File access denied."});
    EXPECT_EQ(ler(pasta / "jogo.vlm"), anterior);
    EXPECT_EQ(arquivosem(pasta), std::vector<std::string>{"jogo.vlm"}) << "no temporary file";
    EXPECT_EQ(fotografar(*form, *partida), antes);
}

TEST_F(JogoSalvo, FoldersAndNamesInAnyScriptSaveAndOpen) {
    const auto outra = pasta / "Сохранения 存档 🐉";
    std::filesystem::create_directories(outra);
    jogar();
    // The name is given without an ending, and the listing below expects the save to have added
    // ".vlm".
    salvarem(outra / "партия");
    ASSERT_EQ(caixas.texts(), std::vector<std::string>{textodojogosalvoporpadrao});
    caixas.clear();
    EXPECT_EQ(arquivosem(outra), std::vector<std::string>{"партия.vlm"});
    // Empties a list and resets a label, so that finding them filled again proves the file was
    // read and not just accepted.
    partida->itens.clear();
    form->vista().mostrarlistas();
    partida->contadores.hora = "0";
    form->vista().mostrarcontadores();
    abrir(outra / "партия.vlm");
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(entradas(form->itens), (std::vector<std::string>{"Chave", "Poção"_cp1252}));
    EXPECT_EQ(rotulo(form->hora), "3");
}

// The four file commands of the menus, game and character alike: each shows its own dialog, and a
// cancel there changes nothing at all. The character dialogs show the system's own title.
TEST_F(JogoSalvo, CancellingAnyFileDialogChangesNothing) {
    struct Caso {
        const char* comando;
        // Called directly and not through guardado: a cancelled dialog has to end the command
        // quietly, without an error that someone must catch.
        void (TForm1::*handler)();
        platform::FileDialog::Kind tipo;
        std::string titulo;
        std::string filtro;
    };
    const std::string jogos = "Jogos salvos de Velmora (*.vlm)|*.vlm";
    const std::string personagens = "Personagem (*.per)|*.per";
    const Caso casos[] = {
        {"Salvarcomo1", &TForm1::Salvarcomo1Click, platform::FileDialog::Kind::save, "Salvar jogo",
         jogos},
        {"Abrir1", &TForm1::Abrir1Click, platform::FileDialog::Kind::open,
         "Abrir jogo salvo: as armas e a força continuam as de agora"_cp1252, jogos},
        {"SaLvAr1", &TForm1::SaLvAr1Click, platform::FileDialog::Kind::save, "", personagens},
        {"AbRiR2", &TForm1::AbRiR2Click, platform::FileDialog::Kind::open, "", personagens},
    };
    jogar();
    caixas.clear();
    const auto antes = fotografar(*form, *partida);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        // Forgets the dialog of the previous command, so that the count of one below speaks for
        // this command alone.
        dialogos.shown.clear();
        // An empty answer stands for the player closing the dialog without choosing a file.
        dialogos.answers.push_back(std::nullopt);
        (form.get()->*caso.handler)();
        EXPECT_EQ(fotografar(*form, *partida), antes);
        ASSERT_EQ(dialogos.shown.size(), 1u);
        EXPECT_EQ(dialogos.shown[0].kind, caso.tipo);
        EXPECT_EQ(dialogos.shown[0].title, caso.titulo);
        EXPECT_EQ(dialogos.shown[0].filter, caso.filtro);
    }
    // Checked once after all four commands: neither save left a file, no sound was made and no box
    // appeared.
    EXPECT_TRUE(arquivosem(pasta).empty());
    EXPECT_TRUE(som.calls.empty());
    EXPECT_TRUE(caixas.shown().empty());
}

} // namespace
