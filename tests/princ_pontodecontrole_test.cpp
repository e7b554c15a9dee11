// The checkpoint of every map entry and "Continuar de onde parei" (F9): what each kind of entry
// keeps, what F9 brings back, a missing or damaged checkpoint, a checkpoint that cannot be
// written, and a program killed after a map entry.
#include "game/lugardoponto.h"
#include "game/pontodecontrole.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "support/arquivos.h"
#include "support/estado.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

using namespace platform::literals;

namespace {

// F9 sounds its chime once the game it brings back is in place and its tune has started.
const std::string continuou = "effect c:\\velmora\\efeitos\\continuar.wav";

const std::string alem = "c:\\velmora\\alem.rpg";
const std::string fim = "c:\\velmora\\fim.rpg";
const std::string caminhofase11 = "C:\\VELMORA\\FASE11.RPG";
const std::string boasvindas = "Bem-vindo!";
const std::string semponto = "Ainda não há um ponto de onde continuar: o jogo guarda um a cada "
                             "mapa em que você entra."_cp1252;

std::string naoguardou(const std::string& motivo) {
    return "Não foi possível guardar o seu progresso ("_cp1252 + motivo +
           "). O jogo continua, e este aviso não volta a aparecer até você fechar o jogo."_cp1252;
}

// The game without its scene: what the pictures on screen show is checked on its own, since a
// photograph taken while a box is open, half-way through a step, sees the scene of before it.
Estado semcena(Estado e) {
    e.figuras.clear();
    e.lugardojogador = {};
    return e;
}

// One of a test map's persons, standing there awake: with forca -1 he has a gift.
PessoaDeTeste quemrecebe(PessoaDeTeste p, int x, int y, int forca = -1) {
    p.x = x;
    p.y = y;
    p.ativo = true;
    p.forca = forca;
    p.fala = boasvindas;
    return p;
}

tpontodecontrole lerponto() {
    platform::TextReader arquivo(platform::HostPath{arquivodoponto()});
    return lerpontodecontrole(arquivo);
}

void gravarponto(const tpontodecontrole& ponto) {
    escrever(arquivodoponto(), crlfLines(linhasdoponto(ponto)));
}

// Everything a test's windows show and keep, line by line, so that two runs of the program can
// compare it through a file.
std::string descrever(const Estado& e) {
    std::ostringstream s;
    // The game as its checkpoint writes it, then what the checkpoint leaves to the map's file and
    // to the screen.
    for (const auto& linha : linhasdoponto(e.jogo)) {
        s << linha << '\n';
    }
    for (const auto& linha : e.mapa) {
        s << linha << '\n';
    }
    for (int linha = 1; linha <= tgrade::linhas; ++linha) {
        for (int coluna = 1; coluna <= tgrade::colunas; ++coluna) {
            s << e.grade(coluna, linha);
        }
        s << '\n';
    }
    for (const auto* textos : {&e.rotulos, &e.armas, &e.figuras}) {
        for (const auto& texto : *textos) {
            s << texto << '|';
        }
        s << '\n';
    }
    for (const auto& lista : e.listas) {
        for (const auto& texto : lista) {
            s << texto << '|';
        }
        s << '\n';
    }
    s << e.armaescolhida << '|' << e.jogadortomatamanho << '|' << e.lugardojogador.x() << ','
      << e.lugardojogador.y() << ',' << e.lugardojogador.width() << ',' << e.lugardojogador.height()
      << '\n';
    return s.str();
}

// The player's picture for the facing he has: 0 shows his back.
std::string figuradafrente(const tpersonagem& j) {
    const auto& d = j.desenhos[j.quadro];
    switch (j.direcao) {
    case 2:
        return d.dir;
    case 3:
        return d.frente;
    case 4:
        return d.esq;
    default:
        return d.tras;
    }
}

// A world of three maps for a program that gets killed: tut1 with a key for elsewhere at the
// first step, alem with a knife and a guard to beat, fim with nobody.
void mundodamorte(const MundoDeTeste& mundo, MapaDeTeste& tut1) {
    tut1 = MapaDeTeste();
    tut1.itemnome = "Mapa velho";
    tut1.itemondeusar = "c:\\velmora\\longe.rpg";
    tut1.itemondeir = "NENHUM";
    tut1.itemx = 160;
    tut1.itemy = 150;
    tut1.saidabaixo = alem;
    mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
    MapaDeTeste segundo;
    segundo.imgfundo = "c:\\velmora\\fundo2.bmp";
    segundo.arqmusica = "c:\\velmora\\alem.wav";
    segundo.itemnome = "Faca";
    segundo.itemondeusar = "0";
    segundo.itemx = 160;
    segundo.itemy = 40;
    segundo.pessoas[0] = quemrecebe(segundo.pessoas[0], 160, 90, 5);
    segundo.pessoas[0].fala = "Em guarda!";
    segundo.saidabaixo = fim;
    mundo.mapa(alem, segundo);
    MapaDeTeste terceiro;
    terceiro.arqmusica = "c:\\velmora\\fim.wav";
    terceiro.itemnome = "Cantil";
    terceiro.itemx = 300;
    terceiro.itemy = 220;
    mundo.mapa(fim, terceiro);
}

class Continuar : public Janela {
protected:
    void SetUp() override {
        anterior_ = qgetenv("XDG_DATA_HOME");
        tinha_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        usardados(QFile::encodeName(dados_.path()).toStdString());

        // On tut1 someone waits by the first step with a gift; so do two on alem, one by the
        // top edge and one further in; on FASE11 someone watches the fainted player.
        tut1.pessoas[0] = quemrecebe(tut1.pessoas[0], 160, 150);
        tut1.saidabaixo = alem;
        MapaDeTeste segundo;
        segundo.imgfundo = "c:\\velmora\\fundo2.bmp";
        segundo.arqmusica = "c:\\velmora\\alem.wav";
        segundo.itemnome = "Faca";
        segundo.itemondeusar = "0";
        segundo.itemx = 250;
        segundo.itemy = 150;
        segundo.pessoas[0] = quemrecebe(segundo.pessoas[0], 160, 30);
        segundo.pessoas[1] = quemrecebe(segundo.pessoas[1], 100, 130);
        segundo.saidacima = "c:\\velmora\\tut1.rpg";
        mundo.mapa(alem, segundo);
        MapaDeTeste historia;
        historia.imgfundo = "c:\\velmora\\fundo2.bmp";
        historia.pessoas[0] = quemrecebe(historia.pessoas[0], 160, 140, 0);
        mundo.mapa(caminhofase11, historia);

        // Whoever a test walks past greets the player and hands him a gift, and the fainted
        // player is woken: what these tests are about is the checkpoint behind those boxes.
        caixas.scenery = [](const ScriptedMessageBoxes::Shown& caixa) {
            return caixa.kind == ScriptedMessageBoxes::Shown::Kind::ok &&
                   (caixa.text.ends_with(": " + boasvindas) ||
                    caixa.text.starts_with("Você recebeu de "_cp1252) ||
                    caixa.text == "Alguém: Acorde!!! Já está muito tempo desacordado!!!"_cp1252);
        };
    }

    void TearDown() override {
        if (tinha_) {
            qputenv("XDG_DATA_HOME", anterior_);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

    void usardados(const std::string& pasta) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pasta));
    }

    std::filesystem::path dados() const { return QFile::encodeName(dados_.path()).toStdString(); }

    void andar(void (TForm1::*comando)()) {
        form->guardado([&] { (form.get()->*comando)(); });
    }

    void continuar() {
        form->guardado([&] { form->Continuar1Click(); });
    }

    // A key as the player presses it, on the window in front.
    void apertar(Qt::Key tecla) {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), tecla);
    }

    void apertarf9() { apertar(Qt::Key_F9); }

    // F9 with the boxes and the music device's calls of before put aside; it brings the
    // checkpoint back without a word.
    void voltarcomf9() {
        caixas.clear();
        som.calls.clear();
        apertarf9();
        EXPECT_TRUE(caixas.shown().empty()) << caixas.texts().front();
    }

    // A new run of the program on the same world and the same data folder.
    void outraexecucao() {
        criarjanelas();
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
    }

    // The scene shows the game as it now stands.
    void cenamostraojogo() const {
        const auto& j = *partida->jogador;
        const auto& m = *partida->mapa;
        EXPECT_EQ(form->fundo->picturePath(), m.imgfundo);
        EXPECT_EQ(form->item->picturePath(), m.itemmapa.imagem);
        EXPECT_EQ(form->item->isVisibleTo(form.get()), m.itemmapa.presente);
        EXPECT_EQ(form->jog1->picturePath(), figuradafrente(j));
        const auto tamanho = form->jog1->autoSize()
                                 ? platform::loadPicture(figuradafrente(j)).size()
                                 : QSize(j.largura / 6, j.altura / 6);
        EXPECT_EQ(form->jog1->geometry(),
                  QRect(QPoint(j.x - tamanho.width() / 2, j.y - tamanho.height() / 2), tamanho));
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(form->pessoasnacena[static_cast<std::size_t>(k)]->isVisibleTo(form.get()),
                      m.pessoas[k].ativo)
                << k;
        }
    }

    // Some play after the entry: a step, the clock, a weapon won and chosen, strength lost.
    void jogarmais() {
        andar(&TForm1::Direita2Click);
        for (int i = 0; i < 3; ++i) {
            form->timerjogoTimer();
        }
        armar(*partida, "Bazuca Secreta");
        form->vista().mostrararmas();
        form->arma->setCurrentIndex(form->arma->count() - 1);
        partida->jogador->forca = 1;
        partida->contadores.vida = "1";
        form->vista().mostrarcontadores();
    }

    QTemporaryDir dados_;
    QByteArray anterior_;
    bool tinha_ = false;
};

TEST_F(Continuar, TheFileMenuOffersItRightAfterAbrirOnF9) {
    comecar();
    const auto* menu = qobject_cast<QMenu*>(form->Abrir1->parent());
    ASSERT_NE(menu, nullptr);
    const auto acoes = menu->actions();
    const auto onde = acoes.indexOf(form->Continuar1);
    ASSERT_EQ(onde, acoes.indexOf(form->Abrir1) + 1);
    EXPECT_EQ(form->Continuar1->text(), QStringLiteral("&Continuar de onde parei\tF9"));
    EXPECT_EQ(form->Continuar1->shortcut(), QKeySequence(Qt::Key_F9));
    for (const auto* outra : acoes) {
        if (outra != form->Continuar1 && !outra->isSeparator()) {
            EXPECT_FALSE(outra->text().startsWith(QStringLiteral("&C")))
                << outra->text().toStdString();
        }
    }
}

// Each kind of entry keeps the game as it stands once the map's story has been told and before
// anyone on the map has met the player: F9, after more play, gives back exactly what the player
// had the moment the map's first person spoke to him (or, where nobody meets him, right after
// the entry).
TEST_F(Continuar, EveryKindOfMapEntryKeepsTheGameAsItStandsOnComingIn) {
    bool fotografar_ = false;
    std::optional<Estado> chegada;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        if (fotografar_ && caixa.text.ends_with(boasvindas)) {
            chegada = fotografar(*form, *partida);
            fotografar_ = false;
        }
    };
    // From here on, the first person to speak marks the moment of entry.
    const auto entrando = [&] {
        chegada.reset();
        fotografar_ = true;
    };
    struct Entrada {
        const char* como;
        std::string mapa;
        std::function<void()> entrar;
    };
    const Entrada entradas[] = {
        {"the start of the program", "c:\\velmora\\tut1.rpg",
         [&] {
             entrando();
             comecar();
         }},
        {"an exit", alem,
         [&] {
             comecar();
             colocar(160, 190);
             entrando();
             andar(&TForm1::Baixo1Click);
         }},
        {"a portal", alem,
         [&] {
             tut1.portal = alem;
             tut1.celula(10, 11, 'P');
             comecar();
             colocar(100, 100);
             entrando();
             andar(&TForm1::Baixo1Click);
         }},
        {"a map with a story: the faint takes the weapons and makes the picture its own size",
         caminhofase11,
         [&] {
             tut1.saidabaixo = caminhofase11;
             comecar();
             armar(*partida, "Faca");
             form->vista().mostrararmas();
             form->arma->setCurrentIndex(1);
             colocar(160, 190);
             entrando();
             andar(&TForm1::Baixo1Click);
         }},
        {"a character file", "c:\\velmora\\tut1.rpg",
         [&] {
             auto lia = jogadorinicial();
             lia->nome = "Lia Moura";
             lia->forca = 40;
             lia->largura = 120;
             lia->altura = 60;
             lia->gravar(platform::HostPath{dados() / "lia.per"});
             comecar();
             colocar(160, 190);
             andar(&TForm1::Baixo1Click);
             dialogos.answers.push_back(dados() / "lia.per");
             entrando();
             form->guardado([&] { form->AbRiR2Click(); });
         }},
        {"a key", alem,
         [&] {
             comecar();
             preencher(partida->itens, {"Chave"});
             preencher(partida->itensondeusar, {"c:\\velmora\\tut1.rpg"});
             preencher(partida->itensondeir, {alem});
             form->vista().mostrarlistas();
             form->itens->setCurrentRow(form->itens->count() - 1);
             form->guardado([&] { form->itensClick(); });
             chegada = fotografar(*form, *partida);
         }},
        {"a saved game", alem,
         [&] {
             comecar();
             colocar(160, 190);
             andar(&TForm1::Baixo1Click);
             dialogos.answers.push_back(dados() / "jogo.vlm");
             form->guardado([&] { form->Salvarcomo1Click(); });
             andar(&TForm1::Cima1Click);
             ASSERT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
             dialogos.answers.push_back(dados() / "jogo.vlm");
             form->guardado([&] { form->Abrir1Click(); });
             chegada = fotografar(*form, *partida);
         }},
    };
    const auto tut1original = tut1;
    for (const auto& entrada : entradas) {
        SCOPED_TRACE(entrada.como);
        tut1 = tut1original;
        std::filesystem::remove(arquivodoponto());
        entrada.entrar();
        ASSERT_TRUE(chegada) << "the entry was not seen";
        ASSERT_EQ(chegada->mapa.at(0), entrada.mapa);
        EXPECT_TRUE(caixas.errors().empty()) << caixas.errors().front();
        EXPECT_TRUE(std::filesystem::exists(arquivodoponto()));

        jogarmais();
        ASSERT_NE(semcena(fotografar(*form, *partida)), semcena(*chegada))
            << "the game has moved on";
        caixas.clear();
        som.calls.clear();
        continuar();
        EXPECT_TRUE(caixas.shown().empty()) << caixas.texts().front();
        EXPECT_EQ(semcena(fotografar(*form, *partida)), semcena(*chegada));
        cenamostraojogo();
        EXPECT_EQ(som.calls, (std::vector<std::string>{"open " + partida->mapa->arqmusica, "play",
                                                       continuou}));
    }
}

TEST_F(Continuar, TheFaintsCheckpointHoldsTheGameAfterTheStory) {
    tut1.saidabaixo = caminhofase11;
    comecar();
    armar(*partida, "Faca");
    form->vista().mostrararmas();
    form->arma->setCurrentIndex(1);
    colocar(160, 190);
    andar(&TForm1::Baixo1Click);
    const auto ponto = lerponto();
    EXPECT_EQ(ponto.jogo.mapa, caminhofase11);
    EXPECT_EQ(ponto.armas, std::vector<std::string>{"Murro e chute"}) << "bare hands after it";
    EXPECT_EQ(ponto.armaescolhida, -1);
    EXPECT_TRUE(ponto.figuraautomatica);
    EXPECT_EQ(ponto.jogo.desenhos[1].frente, "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252);
    EXPECT_EQ(ponto.desenhossalvos[1], "c:\\velmora\\gráficos\\frente.bmp"_cp1252);
    EXPECT_EQ(ponto.jogo.x, 160);
    EXPECT_EQ(ponto.jogo.y, 120);
    EXPECT_EQ(ponto.pessoas[1].forca, 0);
    EXPECT_TRUE(ponto.pessoas[1].ativo) << "and before the watcher has spoken";
}

// The faint puts the player's own pictures aside until he wakes on FASE12. The checkpoint of the
// faint's map keeps them, so that F9, after a restart or in a new run of the program, wakes him as
// himself and not as an empty picture.
TEST_F(Continuar, F9AfterTheFaintKeepsThePicturesItPutAsideForTheWakeUp) {
    const std::string mapadespertar = "C:\\VELMORA\\FASE12.RPG";
    const std::string figuradesmaiado = "c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252;
    MapaDeTeste historia;
    historia.imgfundo = "c:\\velmora\\fundo2.bmp";
    historia.saidaesquerda = mapadespertar;
    mundo.mapa(caminhofase11, historia);
    MapaDeTeste despertar;
    despertar.imgfundo = "c:\\velmora\\fundo2.bmp";
    mundo.mapa(mapadespertar, despertar);
    tut1.saidabaixo = caminhofase11;
    struct Caso {
        const char* depois;
        std::function<void()> voltar;
    };
    const Caso casos[] = {
        {"a restart", [&] { apertar(Qt::Key_F2); }},
        {"a new run of the program", [&] { outraexecucao(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.depois);
        std::filesystem::remove(arquivodoponto());
        comecar();
        const auto proprios = partida->jogador->desenhos;
        colocar(160, 190);
        andar(&TForm1::Baixo1Click);
        ASSERT_EQ(partida->mapa->arquivo, caminhofase11);
        ASSERT_EQ(partida->jogador->desenhos[1].frente, figuradesmaiado);
        caso.voltar();
        ASSERT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");

        caixas.clear();
        continuar();
        EXPECT_TRUE(caixas.shown().empty()) << caixas.texts().front();
        ASSERT_EQ(partida->mapa->arquivo, caminhofase11);
        EXPECT_EQ(partida->jogador->desenhos[1].frente, figuradesmaiado) << "still lying there";
        EXPECT_TRUE(form->jog1->autoSize());

        colocar(20, 120);
        andar(&TForm1::Esquerda1Click);
        ASSERT_EQ(partida->mapa->arquivo, mapadespertar);
        EXPECT_TRUE(caixas.errors().empty()) << caixas.errors().front();
        EXPECT_EQ(partida->jogador->desenhos, proprios) << "he wakes as himself";
        EXPECT_FALSE(form->jog1->autoSize());
        EXPECT_EQ(form->jog1->picturePath(), proprios[partida->jogador->quadro].frente);
        EXPECT_EQ(form->jog1->size(),
                  QSize(partida->jogador->largura / 6, partida->jogador->altura / 6));
    }
}

// A map whose item was taken earlier comes back without it, as the entry left it.
TEST_F(Continuar, AnItemTakenBeforeTheEntryStaysTaken) {
    comecar();
    ASSERT_EQ(entradas(form->itenscoletados), std::vector<std::string>{"Cantil"});
    preencher(partida->itenscoletados, {"Faca"});
    form->vista().mostrarlistas();
    colocar(160, 190);
    andar(&TForm1::Baixo1Click);
    EXPECT_FALSE(lerponto().itemmapa.presente);
    partida->mapa->itemmapa.presente = true;
    partida->mapa->pessoas[2].ativo = false;
    continuar();
    EXPECT_FALSE(partida->mapa->itemmapa.presente);
    EXPECT_FALSE(form->item->isVisibleTo(form.get()));
    EXPECT_TRUE(partida->mapa->pessoas[2].ativo);
}

TEST_F(Continuar, F9BringsBackTheWeaponsTheirChoiceAndTheStrength) {
    comecar();
    armar(*partida, "Faca");
    armar(*partida, "Revólver"_cp1252);
    form->vista().mostrararmas();
    form->arma->setCurrentIndex(2);
    partida->jogador->forca = 77;
    partida->contadores.vida = "77";
    form->vista().mostrarcontadores();
    // Into alem far from anyone there.
    colocar(60, 190);
    andar(&TForm1::Baixo1Click);
    ASSERT_EQ(partida->mapa->arquivo, alem);
    const auto chegada = fotografar(*form, *partida);

    apagar(partida->armas, 2);
    armar(*partida, "Bazuca Secreta");
    form->vista().mostrararmas();
    form->arma->setCurrentIndex(-1);
    partida->jogador->forca = 12;
    partida->contadores.vida = "12";
    form->vista().mostrarcontadores();
    andar(&TForm1::Baixo2Click);
    caixas.clear();
    apertarf9();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(entradas(form->arma),
              (std::vector<std::string>{"Murro e chute", "Faca", "Revólver"_cp1252}));
    EXPECT_EQ(form->arma->currentIndex(), 2);
    EXPECT_EQ(partida->jogador->forca, 77);
    EXPECT_EQ(rotulo(form->vida), "77");
    EXPECT_EQ(fotografar(*form, *partida), chegada);
}

TEST_F(Continuar, WithoutACheckpointF9SaysSoAndChangesNothing) {
    struct Caso {
        const char* falta;
        std::function<void()> tirar;
    };
    const Caso casos[] = {
        {"the file", [] { std::filesystem::remove(arquivodoponto()); }},
        {"the data folder itself",
         [&] {
             escrever(dados() / "arquivo", "não é pasta");
             usardados((dados() / "arquivo").string());
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falta);
        usardados(dados().string());
        std::filesystem::remove(arquivodoponto());
        comecar();
        caso.tirar();
        colocar(200, 200);
        form->vista().desenhar();
        caixas.clear();
        som.calls.clear();
        const auto antes = fotografar(*form, *partida);
        continuar();
        EXPECT_EQ(caixas.shown(), (std::vector<ScriptedMessageBoxes::Shown>{
                                      {ScriptedMessageBoxes::Shown::Kind::ok, semponto}}));
        EXPECT_EQ(fotografar(*form, *partida), antes);
        EXPECT_TRUE(som.calls.empty());
    }
}

TEST_F(Continuar, ADamagedCheckpointIsRefusedAndChangesNothing) {
    MapaDeTeste semfundo;
    semfundo.imgfundo = "c:\\velmora\\nenhum.bmp";
    mundo.mapa("c:\\velmora\\semfundo.rpg", semfundo);
    comecar();
    colocar(160, 190);
    andar(&TForm1::Baixo1Click);
    const auto bom = lerponto();
    const auto linhas = linhasdoponto(bom);
    jogarmais();
    caixas.clear();
    som.calls.clear();
    const auto antes = fotografar(*form, *partida);

    const std::string semfigura =
        "Não foi possível abrir a imagem \"c:\\velmora\\nenhum.bmp\": File not found."_cp1252;
    const auto com = [&bom](const std::function<void(tpontodecontrole&)>& mudar) {
        auto ponto = bom;
        mudar(ponto);
        return crlfLines(linhasdoponto(ponto));
    };
    struct Caso {
        const char* dano;
        std::optional<std::string> bytes;
        std::string erro;
    };
    const Caso casos[] = {
        {"an empty file", "",
         "O ponto de controle está danificado (linha 1): o arquivo acaba antes do fim."_cp1252},
        {"a saved game in its place", crlfLines({"160", "10", "101"}),
         "O ponto de controle está danificado (linha 1): não é um ponto de controle do "
         "Velmora."_cp1252},
        {"x that is no number",
         [&] {
             auto outras = linhas;
             outras.at(2) = "cento e sessenta";
             return crlfLines(outras);
         }(),
         "O ponto de controle está danificado (linha 3): 'cento e sessenta' não é um número "
         "inteiro."_cp1252},
        {"its map gone", com([](auto& p) { p.jogo.mapa = "c:\\velmora\\sumiu.rpg"; }),
         "File not found."},
        {"its map's background gone",
         com([](auto& p) { p.jogo.mapa = "c:\\velmora\\semfundo.rpg"; }), semfigura},
        {"the item's picture gone",
         com([](auto& p) { p.itemmapa.imagem = "c:\\velmora\\nenhum.bmp"; }), semfigura},
        {"a person's picture gone", com([](auto& p) {
             p.pessoas[3].desenhos[p.pessoas[3].quadro].tras = "c:\\velmora\\nenhum.bmp";
         }),
         semfigura},
        {"the player's picture gone",
         com([](auto& p) { p.jogo.desenhos[p.jogador.quadro].frente = "c:\\velmora\\nenhum.bmp"; }),
         semfigura},
        {"a folder in its place", std::nullopt,
         "File access denied: não é um arquivo comum."_cp1252},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dano);
        std::filesystem::remove_all(arquivodoponto());
        if (caso.bytes) {
            escrever(arquivodoponto(), *caso.bytes);
        } else {
            std::filesystem::create_directory(arquivodoponto());
        }
        caixas.clear();
        continuar();
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{caso.erro});
        EXPECT_EQ(fotografar(*form, *partida), antes);
        EXPECT_TRUE(som.calls.empty());
    }

    // The same checkpoint whole brings the entry back: the damage alone was refused.
    std::filesystem::remove_all(arquivodoponto());
    gravarponto(bom);
    caixas.clear();
    continuar();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(partida->mapa->arquivo, alem);
    EXPECT_EQ(partida->jogador->y, 10);
}

// A later run of the program keeps the last run's checkpoint until the player enters a map, so
// that F9 can take him back to it.
TEST_F(Continuar, ANewRunKeepsTheLastRunsCheckpointUntilAMapIsEntered) {
    comecar();
    colocar(160, 190);
    andar(&TForm1::Baixo1Click);
    const auto ultimo = ler(arquivodoponto());
    ASSERT_EQ(lerponto().jogo.mapa, alem);

    outraexecucao();
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(ler(arquivodoponto()), ultimo);
    continuar();
    EXPECT_EQ(partida->mapa->arquivo, alem);
    EXPECT_EQ(ler(arquivodoponto()), ultimo) << "F9 itself writes nothing";

    outraexecucao();
    colocar(150, 190);
    andar(&TForm1::Baixo1Click);
    EXPECT_NE(ler(arquivodoponto()), ultimo);
    EXPECT_EQ(lerponto().jogo.x, 150);
}

// A restart pressed by mistake is undone: F2 leaves the checkpoint of the last map entry as it
// was, and F9 right after it brings that entry back, with its map, place, items and clock.
TEST_F(Continuar, F9RightAfterARestartBringsBackTheLastMapEntry) {
    comecar();
    for (int segundo = 0; segundo < 75; ++segundo) {
        form->timerjogoTimer();
    }
    preencher(partida->itens, {"Chave"});
    preencher(partida->itensondeusar, {"c:\\velmora\\longe.rpg"});
    preencher(partida->itensondeir, {"NENHUM"});
    preencher(partida->itenscoletados, {"Chave"});
    form->vista().mostrarlistas();
    // Into alem far from anyone there.
    colocar(60, 190);
    andar(&TForm1::Baixo1Click);
    ASSERT_EQ(partida->mapa->arquivo, alem);
    const auto chegada = fotografar(*form, *partida);
    const auto itens = entradas(form->itens);
    const auto coletados = entradas(form->itenscoletados);
    const auto ponto = ler(arquivodoponto());

    apertar(Qt::Key_F2);
    ASSERT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    ASSERT_EQ(rotulo(form->minuto), "0");
    EXPECT_EQ(ler(arquivodoponto()), ponto) << "the restart keeps the last entry's checkpoint";
    voltarcomf9();
    EXPECT_EQ(partida->mapa->arquivo, alem);
    EXPECT_EQ(partida->jogador->x, 60);
    EXPECT_EQ(partida->jogador->y, 10);
    EXPECT_EQ(entradas(form->itens), itens);
    EXPECT_EQ(entradas(form->itenscoletados), coletados);
    EXPECT_EQ(rotulo(form->minuto), "1");
    EXPECT_EQ(rotulo(form->segundo), "15");
    EXPECT_EQ(fotografar(*form, *partida), chegada);
    EXPECT_EQ(som.calls,
              (std::vector<std::string>{"open c:\\velmora\\alem.wav", "play", continuou}));
}

// The restarted game keeps its own checkpoints from the next map its player walks into on.
TEST_F(Continuar, AfterARestartTheNextMapEnteredKeepsTheCheckpoint) {
    comecar();
    preencher(partida->itenscoletados, {"Chave"});
    form->vista().mostrarlistas();
    for (int segundo = 0; segundo < 75; ++segundo) {
        form->timerjogoTimer();
    }
    colocar(60, 190);
    andar(&TForm1::Baixo1Click);
    ASSERT_EQ(lerponto().jogo.x, 60);

    apertar(Qt::Key_F2);
    for (int segundo = 0; segundo < 3; ++segundo) {
        form->timerjogoTimer();
    }
    colocar(200, 190);
    andar(&TForm1::Baixo1Click);
    ASSERT_EQ(partida->mapa->arquivo, alem);
    const auto chegada = fotografar(*form, *partida);
    EXPECT_EQ(lerponto().jogo.x, 200) << "this entry's checkpoint replaced the one before F2";

    jogarmais();
    caixas.clear();
    continuar();
    EXPECT_TRUE(caixas.shown().empty()) << caixas.texts().front();
    EXPECT_EQ(partida->jogador->x, 200);
    EXPECT_EQ(rotulo(form->minuto), "0");
    EXPECT_EQ(rotulo(form->segundo), "3");
    EXPECT_EQ(semcena(fotografar(*form, *partida)), semcena(chegada));
    cenamostraojogo();
}

// A restart keeps no checkpoint of its own: with none kept before it, F9 still has none.
TEST_F(Continuar, ARestartWithNoCheckpointLeavesF9NoneToGoBackTo) {
    struct Caso {
        const char* como;
        std::function<void()> comecarsemponto;
    };
    const Caso casos[] = {
        {"a first run whose data folder cannot be made",
         [&] {
             escrever(dados() / "arquivo", "não é pasta");
             usardados((dados() / "arquivo").string());
             comecar();
         }},
        {"a first run whose checkpoint was removed since its start",
         [&] {
             comecar();
             std::filesystem::remove(arquivodoponto());
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        usardados(dados().string());
        std::filesystem::remove(arquivodoponto());
        caso.comecarsemponto();
        ASSERT_FALSE(hapontodecontrole());
        apertar(Qt::Key_F2);
        EXPECT_FALSE(hapontodecontrole()) << "the restart kept none";
        caixas.clear();
        apertarf9();
        EXPECT_EQ(caixas.shown(), (std::vector<ScriptedMessageBoxes::Shown>{
                                      {ScriptedMessageBoxes::Shown::Kind::ok, semponto}}));
        EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    }
}

TEST_F(Continuar, ACheckpointThatCannotBeWrittenIsToldOnceARunAndTheGameGoesOn) {
    struct Caso {
        const char* como;
        std::function<void()> estragar;
        std::function<void()> consertar;
        std::string motivo;
        // Whether the start of a run already needs a checkpoint and so already fails.
        bool falhanocomeco;
    };
    const auto pasta = [] { return arquivodoponto().parent_path(); };
    const Caso casos[] = {
        {"a data folder without the right to write",
         [&] { std::filesystem::permissions(pasta(), somenteleitura); },
         [&] { std::filesystem::permissions(pasta(), std::filesystem::perms::owner_all); },
         "File access denied", false},
        {"a data folder that cannot be made",
         [&] {
             escrever(dados() / "arquivo", "não é pasta");
             usardados((dados() / "arquivo").string());
         },
         [&] { usardados(dados().string()); }, "não há uma pasta para os dados do jogo"_cp1252,
         true},
    };
    // Over and over between tut1 and alem.
    const auto tresentradas = [&] {
        colocar(160, 190);
        andar(&TForm1::Baixo1Click);
        EXPECT_EQ(partida->mapa->arquivo, alem);
        andar(&TForm1::Cima1Click);
        EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
        andar(&TForm1::Baixo1Click);
        EXPECT_EQ(partida->mapa->arquivo, alem);
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        std::filesystem::remove(arquivodoponto());
        caixas.clear();
        comecar();
        const auto guardado = ler(arquivodoponto());
        caso.estragar();
        {
            const ComoJogadorComum semprivilegios;
            tresentradas();
        }
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{naoguardou(caso.motivo)});
        EXPECT_TRUE(form->Baixo1->isEnabled() && form->Cima1->isEnabled());

        caixas.clear();
        {
            const ComoJogadorComum semprivilegios;
            outraexecucao();
            EXPECT_EQ(caixas.errors().size(), caso.falhanocomeco ? 1u : 0u) << "at the start";
            tresentradas();
        }
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{naoguardou(caso.motivo)})
            << "a new run tells it once again";
        caso.consertar();
        EXPECT_EQ(ler(arquivodoponto()), guardado) << "the last good checkpoint stays";
    }
}

// The kill test runs its child with these: the drive folder, the data folder, and where the child
// writes down the game as it stood on entering its last map.
constexpr const char* drivedofilho = "VELMORA_TESTE_DRIVE_DO_FILHO";
constexpr const char* dadosdofilho = "VELMORA_TESTE_DADOS_DO_FILHO";
constexpr const char* entradadofilho = "VELMORA_TESTE_ENTRADA_DO_FILHO";
constexpr const char* testedofilho = "ContinuarFilho.DISABLED_PlaysIntoTheThirdMapAndIsKilled";

// Walks down until the map is entered, as a player holding the down arrow does.
void descerate(TForm1& form, const tpartida& partida, const std::string& mapa) {
    for (int passo = 0; passo < 30 && partida.mapa->arquivo != mapa; ++passo) {
        form.guardado([&] { form.Baixo1Click(); });
    }
    ASSERT_EQ(partida.mapa->arquivo, mapa);
}

// The child's half of the kill test, run only by it: through the real commands it takes a key for
// elsewhere on tut1, a knife on alem, beats alem's guard with bare hands (and loses strength),
// chooses the knife and walks into fim. It writes down what the game holds right after that entry,
// plays on, and is killed.
TEST(ContinuarFilho, DISABLED_PlaysIntoTheThirdMapAndIsKilled) {
    const char* drive = std::getenv(drivedofilho);
    const char* pastadedados = std::getenv(dadosdofilho);
    const char* entrada = std::getenv(entradadofilho);
    if (drive == nullptr || pastadedados == nullptr || entrada == nullptr) {
        GTEST_SKIP() << "run by the kill test only";
    }
    platform::setDriveFolder(drive);
    qputenv("XDG_DATA_HOME", pastadedados);

    ProgramaDeTeste programa;
    programa.criarjanelas();
    auto& form = *programa.form;
    auto& luta = *programa.luta;
    form.timerjogo->setEnabled(false);
    form.Timermusica->setEnabled(false);
    form.timervida->setEnabled(false);
    // The battle: "Atacar", and the count-down's own timer, until the window closes.
    programa.janelas.whileOpen = [&](QDialog&) {
        while (luta.isVisible()) {
            luta.Atacar->click();
            while (luta.isVisible() && !luta.Atacar->isEnabled()) {
                ASSERT_TRUE(luta.Timer1->Enabled()) << "Atacar is off with no count-down";
                luta.Timer1->tick();
            }
        }
    };
    form.FormCreate();
    ASSERT_EQ(entradas(form.itens), std::vector<std::string>{"Mapa velho"});
    descerate(form, *programa.partida, alem);
    form.guardado([&] { form.Baixo1Click(); });
    ASSERT_EQ(entradas(form.itens), (std::vector<std::string>{"Mapa velho", "Faca"}));
    form.itens->setCurrentRow(1);
    form.Usar->click();
    ASSERT_EQ(entradas(form.arma), (std::vector<std::string>{"Murro e chute", "Faca"}));
    form.guardado([&] { form.Baixo1Click(); });
    form.guardado([&] { form.Baixo1Click(); });
    form.guardado([&] { form.Baixo1Click(); });
    form.guardado([&] { form.Baixo1Click(); });
    form.guardado([&] { form.Baixo1Click(); });
    ASSERT_FALSE(programa.partida->mapa->pessoas[1].ativo) << "the guard was beaten";
    ASSERT_LT(programa.partida->jogador->forca, 100);
    form.arma->setCurrentIndex(1);
    descerate(form, *programa.partida, fim);
    escrever(entrada, descrever(fotografar(form, *programa.partida)));

    form.guardado([&] { form.Direita1Click(); });
    form.timerjogoTimer();
    form.arma->setCurrentIndex(0);
    programa.partida->jogador->forca = 3;
    std::raise(SIGKILL);
}

// Another run of the test program plays into a map and is killed, with no chance to save or close
// anything; a new run of the program, pressing F9, is back on that map's entry.
TEST_F(Continuar, AfterTheProgramIsKilledANewRunsF9BringsBackTheLastMapEntry) {
    mundodamorte(mundo, tut1);
    const auto temporarios = dados() / "tmp";
    std::filesystem::create_directories(temporarios);
    const auto entrada = dados() / "entrada.txt";

    std::vector<std::string> ambiente;
    for (char** variavel = environ; *variavel != nullptr; ++variavel) {
        if (!std::string_view(*variavel).starts_with("TMPDIR=")) {
            ambiente.emplace_back(*variavel);
        }
    }
    ambiente.push_back("TMPDIR=" + temporarios.string());
    ambiente.push_back(std::string(drivedofilho) + "=" + mundo.root().string());
    ambiente.push_back(std::string(dadosdofilho) + "=" + dados().string());
    ambiente.push_back(std::string(entradadofilho) + "=" + entrada.string());
    std::vector<char*> envp;
    for (auto& variavel : ambiente) {
        envp.push_back(variavel.data());
    }
    envp.push_back(nullptr);
    // Named as this program is, so that the child's data folder is this one's.
    std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filtro = std::string("--gtest_filter=") + testedofilho;
    std::string desativados = "--gtest_also_run_disabled_tests";
    char* argv[] = {programa.data(), filtro.data(), desativados.data(), nullptr};
    pid_t filho = 0;
    ASSERT_EQ(::posix_spawn(&filho, programa.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL)
        << "the child ended otherwise (status " << estado << "); its output is above";
    const auto esperado = ler(entrada);
    ASSERT_FALSE(esperado.empty());
    const auto guardado = ler(arquivodoponto());

    comecar();
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");
    EXPECT_EQ(ler(arquivodoponto()), guardado) << "the new run keeps the killed run's checkpoint";
    voltarcomf9();
    EXPECT_EQ(partida->mapa->arquivo, fim);
    EXPECT_EQ(partida->jogador->y, 10);
    EXPECT_EQ(entradas(form->itens), std::vector<std::string>{"Mapa velho"});
    EXPECT_EQ(entradas(form->itenscoletados), (std::vector<std::string>{"Mapa velho", "Faca"}));
    EXPECT_EQ(entradas(form->arma), (std::vector<std::string>{"Murro e chute", "Faca"}));
    EXPECT_EQ(form->arma->currentIndex(), 1);
    EXPECT_EQ(partida->jogador->forca, 96) << "four blows taken, one point won, one more blow";
    EXPECT_EQ(rotulo(form->vida), "96") << "as the last blow of the battle left it";
    EXPECT_EQ(rotulo(form->exp), "101");
    EXPECT_EQ(rotulo(form->nivel), "0,1");
    EXPECT_EQ(som.calls,
              (std::vector<std::string>{"open c:\\velmora\\fim.wav", "play", continuou}));
    EXPECT_EQ(descrever(fotografar(*form, *partida)), esperado);
}

} // namespace
