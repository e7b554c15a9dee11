// The rules played without a window, or any application of the window system: a recording stands
// in for the screen, and the boxes answer from a script.
#include "battle/turno.h"
#include "game/jogosalvo.h"
#include "game/pontodecontrole.h"
#include "platform/cp1252.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "support/mundo.h"
#include "support/scripted.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

// Builds the line that a recorded sound leaves behind. The expected lists call it too, so a test
// names the effect itself and never spells out its file name.
std::string som(efeito qual) {
    return "efeito " + arquivodoefeito(qual);
}

// What the rules asked the screen for, in order, with the boxes shown between.
class VistaGravada final : public tvista {
public:
    // Hooks the boxes into the same list as the screen's requests, which is how a test can tell
    // that a sound came before a box or a redraw after it. The callback keeps a pointer to this
    // view, so no box may be shown once the view is gone.
    explicit VistaGravada(ScriptedMessageBoxes& caixas) {
        caixas.whileOpen = [this](const ScriptedMessageBoxes::Shown& caixa) {
            pedidos.push_back("caixa " + caixa.text);
        };
    }

    void mostrarcontadores() override { pedidos.emplace_back("contadores"); }
    void mostrarlistas() override { pedidos.emplace_back("listas"); }
    void mostrararmas() override { pedidos.emplace_back("armas"); }
    // The figure's file name is recorded with the request because it shows which frame and
    // direction the step chose.
    void mostrarjogador(const std::string& figura) override {
        pedidos.push_back("jogador " + figura);
    }
    void mostrarcenario() override { pedidos.emplace_back("cenario"); }
    void desenhar() override { pedidos.emplace_back("desenhar"); }
    void trocamusica() override { pedidos.emplace_back("trocamusica"); }
    void iniciamusica() override { pedidos.emplace_back("iniciamusica"); }
    void tocar(efeito qual) override { pedidos.push_back(som(qual)); }
    // The map's own file name goes into the record, proving that the new map was already in place
    // when its figures were read.
    void lerfigurasdomapa(const tmapa& mapa) override {
        pedidos.push_back("lerfiguras " + mapa.arquivo);
    }
    void lerfiguradojogador(const tpersonagem&) override { pedidos.emplace_back("lerjogador"); }
    void congelarandar() override { pedidos.emplace_back("congelar"); }
    void descongelarandar() override { pedidos.emplace_back("descongelar"); }

    std::vector<std::string> pedidos;
};

// Writes the countdown's starts and stops into a list owned by somebody else, so they fall in
// order among the boxes and sounds of the turn. It holds only a reference, and the list has to
// outlive it.
class ContagemGravada final : public tcontagem {
public:
    explicit ContagemGravada(std::vector<std::string>& pedidos) : pedidos_(pedidos) {}
    void comecar() override { pedidos_.emplace_back("contar"); }
    void parar() override { pedidos_.emplace_back("parar"); }

private:
    std::vector<std::string>& pedidos_;
};

class Regras : public ::testing::Test {
protected:
    // The map has to be written into the test world before tmapa can read it by name. The
    // checkpoint's folder is made here too, so that a test meets a failed write only when it asks
    // for one.
    Regras() {
        mundo.mapa(mapa1, tut1);
        partida.mapa = std::make_unique<tmapa>(mapa1);
        partida.jogador = jogadorinicial();
        std::filesystem::create_directories(arquivodoponto.parent_path());
    }

    void colocar(std::int32_t x, std::int32_t y) {
        partida.jogador->x = x;
        partida.jogador->y = y;
    }

    // Reads the checkpoint back from disk, so a test compares what was really written and not what
    // the game holds in memory.
    tpontodecontrole pontoguardado() const {
        platform::TextReader leitura(platform::HostPath{arquivodoponto});
        return lerpontodecontrole(leitura);
    }

    // This is also the map a new game begins in, which the restart cases further down rely on.
    static constexpr const char* mapa1 = "c:\\velmora\\tut1.rpg";
    static constexpr const char* mapa2 = "c:\\velmora\\alem.rpg";
    // The order of these members matters: the checkpoint's path is built from the world's root,
    // the view's constructor takes the boxes, and the game is put together from the members above
    // it.
    MundoDeTeste mundo;
    MapaDeTeste tut1;
    ScriptedMessageBoxes caixas;
    VistaGravada vista{caixas};
    tpartida partida;
    std::filesystem::path arquivodoponto = mundo.root() / "dados" / "ponto.txt";
    // The path is looked up at each call, not copied when the game is built, so a test can point
    // arquivodoponto elsewhere later and the rules follow it.
    tjogo jogo{.partida = partida, .caixas = caixas, .vista = vista, .arquivodoponto = [this] {
                   return platform::HostPath{arquivodoponto};
               }};
};

TEST_F(Regras, AStepThroughAnExitEntersTheNextMapAndKeepsItsCheckpoint) {
    struct Caso {
        const char* nome;
        tpasso passo;
        // A pointer to member lets each case choose which exit leads on, while the loop stays the
        // same for the three directions.
        std::string MapaDeTeste::*saida;
        std::int32_t x, y;
        std::int32_t xDepois, yDepois;
        // The whole list is compared in order, so a request too many, one missing or two swapped
        // fails the case.
        std::vector<std::string> pedidos;
    };
    const std::string figura = "c:\\velmora\\gráficos\\"_cp1252;
    const Caso casos[] = {
        {"big step down",
         passograndeabaixo,
         &MapaDeTeste::saidabaixo,
         160,
         190,
         160,
         10,
         {"contadores", "jogador " + figura + "frente2.bmp", "cenario", "trocamusica", "desenhar"}},
        // Up shows the new map before its story and the persons met there.
        {"big step up",
         {.direcao = paracima, .grande = true, .redesenhaaotrocar = true, .avisadragao = true},
         &MapaDeTeste::saidacima,
         160,
         20,
         160,
         200,
         {"contadores", "jogador " + figura + "tras2.bmp", "cenario", "trocamusica", "desenhar"}},
        {"short step right",
         {.direcao = paradireita},
         &MapaDeTeste::saidadireita,
         270,
         120,
         10,
         120,
         {"contadores", "jogador " + figura + "dir.bmp", "cenario", "trocamusica", "desenhar"}},
    };
    auto alem = MapaDeTeste();
    alem.imgfundo = "c:\\velmora\\fundo2.bmp";
    alem.itempresente = false;
    mundo.mapa(mapa2, alem);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Starts from a fresh copy of tut1 each time, so the exit opened by one case is not still
        // open in the next.
        auto mapa = tut1;
        mapa.*caso.saida = mapa2;
        mundo.mapa(mapa1, mapa);
        partida.mapa->carregar(mapa1);
        // Set back to zero because each step adds to it: every case, the short step included, must
        // end at 0,6 and not at a running total.
        partida.contadores.distancia = "0";
        colocar(caso.x, caso.y);
        // A big step changes the frame, a short one keeps it.
        partida.jogador->quadro = 1;
        vista.pedidos.clear();
        // Without this, a step that wrote no checkpoint would pass by reading the one left by the
        // case before.
        std::filesystem::remove(arquivodoponto);

        darpasso(jogo, caso.passo);

        EXPECT_EQ(partida.mapa->arquivo, mapa2);
        EXPECT_EQ(partida.mapa->imgfundo, "c:\\velmora\\fundo2.bmp");
        EXPECT_EQ(partida.jogador->x, caso.xDepois);
        EXPECT_EQ(partida.jogador->y, caso.yDepois);
        EXPECT_EQ(partida.contadores.distancia, "0,6");
        EXPECT_EQ(vista.pedidos, caso.pedidos);
        const auto ponto = pontoguardado();
        EXPECT_EQ(ponto.jogo.mapa, mapa2) << "the checkpoint of the entry";
        EXPECT_EQ(ponto.jogador, *partida.jogador);
    }
    // No box at all also means that none of the three checkpoints failed to be written, since such
    // a failure is told in a box.
    EXPECT_TRUE(caixas.shown().empty());
}

// The checkpoint serves the player and never stops him: told once a run, and the walk goes on.
TEST_F(Regras, ACheckpointThatCannotBeWrittenIsToldOnceAndTheWalkGoesOn) {
    auto mapa = tut1;
    // The exit leads back into the same map, so one step can be repeated as a new entry without a
    // second map.
    mapa.saidabaixo = mapa1;
    mundo.mapa(mapa1, mapa);
    partida.mapa->carregar(mapa1);
    // The checkpoint's parent is now an ordinary file, and nothing can be created beneath it, so
    // each write is bound to fail.
    arquivodoponto = mundo.write("arquivo", "não é uma pasta"_cp1252) / "ponto.txt";
    for (int vez = 0; vez < 2; ++vez) {
        // Each entry leaves him at y 10, at the top of the map, so he has to be put back beside
        // the lower exit for the second round.
        colocar(160, 190);
        darpasso(jogo, passograndeabaixo);
        EXPECT_EQ(partida.jogador->y, 10) << "entered again, vez " << vez;
    }
    ASSERT_EQ(caixas.errors().size(), 1u);
    EXPECT_TRUE(
        caixas.errors()[0].starts_with("Não foi possível guardar o seu progresso ("_cp1252));
}

// Person 1 stands in front of the player with the strength a case gives him.
class Turno : public Regras {
protected:
    // The strength has to be set before comecarluta, because the battle's prize follows from it:
    // an enemy of 1 is worth 1. He is made active again since a won case leaves him beaten, and
    // the record is cleared so that it holds the turn alone.
    void inimigo(std::int32_t forca) {
        auto& p = partida.mapa->pessoas[1];
        p.forca = forca;
        p.ativo = true;
        p.nome = "Guarda";
        comecarluta(partida, 1);
        vista.pedidos.clear();
    }

    // Shares the view's list, which puts the countdown's starts and stops in their true place
    // between sounds and boxes.
    ContagemGravada contagem{vista.pedidos};
};

TEST_F(Turno, EachTurnsBlowsCountDownUnderItsBoxesAndEndTheBattleWhenOneFalls) {
    struct Caso {
        const char* nome;
        std::int32_t forcadoinimigo;
        std::int32_t forcadojogador;
        bool venceu;
        bool perdeu;
        std::vector<std::string> pedidos;
    };
    // With the same seed and an enemy of 30, the first case loses 3 to the counter-blow, more than
    // the 2 the player has in the last case. In the winning turn the prize's box comes before the
    // blow's, and the fallen enemy still strikes back for 1.
    const Caso casos[] = {
        {"an ordinary turn",
         30,
         100,
         false,
         false,
         {"contar", som(efeito::golpe), "caixa Você retirou 1 da força do inimigo"_cp1252, "contar",
          som(efeito::ferido), "caixa Ele retirou 3 da sua força"_cp1252}},
        {"the winning turn",
         1,
         100,
         true,
         false,
         {"contar", "descongelar", "armas", "parar", "contadores", "contadores",
          som(efeito::vitoria), "caixa Você ganhou 1 de força!"_cp1252, som(efeito::golpe),
          "caixa Você retirou 1 da força do inimigo"_cp1252, "contar", som(efeito::ferido),
          "caixa Ele retirou 1 da sua força"_cp1252, "contadores"}},
        {"the losing turn",
         30,
         2,
         false,
         true,
         {"contar", som(efeito::golpe), "caixa Você retirou 1 da força do inimigo"_cp1252, "contar",
          som(efeito::derrota), "caixa JOGO ACABADO: VOCÊ PERDEU"_cp1252,
          "caixa Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada deste "
          "mapa."_cp1252}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Seeded anew for each case, so the amounts in the boxes do not depend on how many numbers
        // the earlier cases drew.
        platform::RandomSeedGuard sorteio(1);
        partida.jogador->forca = caso.forcadojogador;
        // Experience and accuracy both grow with a victory, so they are set back here or the
        // winning case would change the blows of the one after it.
        partida.jogador->experiencia = 0;
        partida.contadores.nivel = "0";
        inimigo(caso.forcadoinimigo);

        const auto fim = atacar(jogo, contagem);

        EXPECT_EQ(fim.venceu, caso.venceu);
        EXPECT_EQ(fim.perdeu, caso.perdeu);
        EXPECT_EQ(vista.pedidos, caso.pedidos);
        EXPECT_EQ(partida.mapa->pessoas[1].ativo, !caso.venceu);
        caixas.clear();
    }
}

TEST_F(Turno, AVictoryRewardsExperienceAccuracyAndSpendsAWeaponOfOneUse) {
    platform::RandomSeedGuard sorteio(1);
    armar(partida, "Granada");
    // Bare hands hold place 0 in the weapon list, so the grenade just added is number 1.
    escolherarma(partida, 1);
    partida.contadores.nivel = "0,1";
    // A strength of 1 falls to the weakest blow, which settles the battle in a single turn.
    inimigo(1);
    ASSERT_EQ(partida.premio, 1);

    atacar(jogo, contagem);

    EXPECT_EQ(partida.jogador->experiencia, 101);
    EXPECT_EQ(partida.contadores.exp, "101");
    EXPECT_EQ(partida.contadores.nivel, "0,2");
    EXPECT_EQ(partida.armas, std::vector<std::string>{std::string(semarma)});
    // Spending the weapon leaves nothing chosen, -1, and does not fall back to bare hands at place
    // 0.
    EXPECT_EQ(partida.armaescolhida, -1);
    caixas.clear();
}

// A key of this map opens the way to the map it names, entered like any other.
TEST_F(Regras, AKeyOfThisMapOpensItsWayAndKeepsTheCheckpoint) {
    auto alem = MapaDeTeste();
    alem.imgfundo = "c:\\velmora\\fundo2.bmp";
    mundo.mapa(mapa2, alem);
    // The three lists run in parallel: place 1 is the key, used in mapa1 and leading to mapa2,
    // while the flask at place 0 leads nowhere. An item has to leave all three at the same place,
    // or those after it would take on another's use.
    partida.itens = {"Cantil", "Chave"};
    partida.itensondeusar = {"5", mapa1};
    partida.itensondeir = {"NENHUM", mapa2};
    colocar(100, 100);

    usaritem(jogo, 1);

    EXPECT_EQ(caixas.texts(), std::vector<std::string>{"Você usou o Chave"_cp1252});
    EXPECT_EQ(partida.itens, std::vector<std::string>{"Cantil"});
    EXPECT_EQ(partida.itensondeusar, std::vector<std::string>{"5"});
    EXPECT_EQ(partida.itensondeir, std::vector<std::string>{"NENHUM"});
    EXPECT_EQ(partida.mapa->arquivo, mapa2);
    EXPECT_EQ(partida.jogador->x, 100) << "he stays where he stood";
    EXPECT_EQ(vista.pedidos,
              (std::vector<std::string>{som(efeito::chave), "caixa Você usou o Chave"_cp1252,
                                        "listas", std::string("lerfiguras ") + mapa2, "cenario",
                                        "trocamusica", "desenhar"}));
    EXPECT_EQ(pontoguardado().jogo.mapa, mapa2);
}

TEST_F(Regras, AKeyToAMapThatCannotBeReadLeavesTheListsAlignedAndTheMapAsItWas) {
    partida.itens = {"Chave"};
    partida.itensondeusar = {mapa1};
    partida.itensondeir = {"c:\\velmora\\nenhum.rpg"};

    // The error comes after the key has left the three lists but before the map is replaced, so
    // the key is spent even though the way did not open.
    EXPECT_THROW(usaritem(jogo, 0), platform::GameError);

    EXPECT_TRUE(partida.itens.empty());
    EXPECT_TRUE(partida.itensondeusar.empty());
    EXPECT_TRUE(partida.itensondeir.empty());
    EXPECT_EQ(partida.mapa->arquivo, mapa1);
    EXPECT_FALSE(std::filesystem::exists(arquivodoponto));
    caixas.clear();
}

TEST_F(Regras, ASavedGameOpensAsItWasSavedAndADamagedOneChangesNothing) {
    auto alem = MapaDeTeste();
    mundo.mapa(mapa2, alem);
    partida.mapa->carregar(mapa2);
    colocar(230, 70);
    partida.jogador->experiencia = 345;
    // The space in front of 12,5 and the zero in 07 are there on purpose: the counters are kept as
    // text and must come back character for character.
    partida.contadores = {.exp = "345",
                          .vida = "80",
                          .nivel = " 12,5",
                          .hora = "1",
                          .minuto = "07",
                          .segundo = "9",
                          .distancia = "4321,8"};
    partida.itens = {"Faca"};
    partida.itensondeusar = {"0"};
    partida.itensondeir = {"NENHUM"};
    partida.itenscoletados = {"Cantil", "Faca"};
    const auto salvo = jogoatual(partida);
    const auto arquivo = mundo.root() / "jogo.vlm";
    salvarjogo(partida, platform::HostPath{arquivo});

    // Map, place, counters and lists are all moved away from what was saved, so that whatever
    // matches afterwards must have come from the file.
    partida.mapa->carregar(mapa1);
    colocar(10, 10);
    partida.contadores = {};
    partida.itens.clear();
    partida.itenscoletados.clear();
    const auto antes = jogoatual(partida);
    // Only the first 40 bytes are kept, so the reading breaks off partway. The game must still be
    // as it was and the screen must not have been asked for anything.
    escrever(mundo.root() / "estragado.vlm", ler(arquivo).substr(0, 40));
    EXPECT_THROW(abrirjogo(jogo, platform::HostPath{mundo.root() / "estragado.vlm"}),
                 platform::GameError);
    EXPECT_EQ(jogoatual(partida), antes);
    EXPECT_TRUE(vista.pedidos.empty());

    abrirjogo(jogo, platform::HostPath{arquivo});
    EXPECT_EQ(jogoatual(partida), salvo);
    EXPECT_EQ(partida.contadores.vida, "100") << "the life counter is no part of a saved game";
    EXPECT_EQ(vista.pedidos,
              (std::vector<std::string>{std::string("lerfiguras ") + mapa2, "contadores", "listas",
                                        "cenario", "desenhar", "iniciamusica"}));
    EXPECT_EQ(pontoguardado().jogo, salvo) << "opening a game enters its map";
}

// However he comes into a map, its item lies there only while this game has not collected it: an
// item drawn on the ground that walking over cannot take is a ghost. A new game has collected
// nothing, so the tutorial's item lies there again after a restart.
TEST_F(Regras, EveryWayIntoAMapShowsItsItemOnlyWhileItCanBeTaken) {
    struct Caso {
        const char* nome;
        std::function<void()> entrar;
        std::string mapa;
        bool avista;
    };
    const auto arquivosalvo = mundo.root() / "coletado.vlm";
    // Marks the flask as collected, which is what should keep it off the ground in the cases that
    // expect no item.
    const auto colecionar = [this] {
        partida.itens = {"Cantil"};
        partida.itensondeusar = {"5"};
        partida.itensondeir = {"NENHUM"};
        partida.itenscoletados = {"Cantil"};
    };
    const auto partirde = [this, colecionar](const MapaDeTeste& mapa) {
        mundo.mapa(mapa1, mapa);
        partida.mapa->carregar(mapa1);
        colecionar();
    };
    const auto comsaida = [this](std::string MapaDeTeste::*saida, const std::string& para) {
        auto mapa = tut1;
        mapa.*saida = para;
        return mapa;
    };
    // Taken from the game's own landing rule, so the case still meets that story if its map is
    // renamed. The file is given plain test contents below.
    const std::string pouso(chegadadopouso.mapa);
    const Caso casos[] = {
        {"walking through an exit",
         [&] {
             partirde(comsaida(&MapaDeTeste::saidabaixo, mapa2));
             colocar(160, 190);
             darpasso(jogo, passograndeabaixo);
         },
         mapa2, false},
        {"stepping onto a portal",
         [&] {
             auto mapa = comsaida(&MapaDeTeste::portal, mapa2);
             // The portal lies in column 16, row 13, which the big step down from 160, 120 is
             // meant to reach.
             mapa.celula(16, 13, celulaportal);
             partirde(mapa);
             colocar(160, 120);
             darpasso(jogo, passograndeabaixo);
         },
         mapa2, false},
        {"a key opening its map",
         [&] {
             partirde(tut1);
             partida.itens = {"Chave"};
             partida.itensondeusar = {mapa1};
             partida.itensondeir = {mapa2};
             // The pack holds only the key, yet the flask counts as collected: what he has once
             // taken decides, not what he still carries.
             partida.itenscoletados = {"Chave", "Cantil"};
             usaritem(jogo, 0);
         },
         mapa2, false},
        {"walking into a map whose story sets him down elsewhere",
         [&] {
             partirde(comsaida(&MapaDeTeste::saidabaixo, pouso));
             colocar(160, 190);
             darpasso(jogo, passograndeabaixo);
         },
         pouso, false},
        {"opening a saved game",
         [&] {
             partida.mapa->carregar(mapa2);
             colecionar();
             salvarjogo(partida, platform::HostPath{arquivosalvo});
             partida.mapa->carregar(mapa1);
             // Emptied so that only the list in the saved file can keep the item hidden. The
             // opening must therefore restore the list before it settles whether the item lies
             // there.
             partida.itenscoletados.clear();
             abrirjogo(jogo, platform::HostPath{arquivosalvo});
         },
         mapa2, false},
        // As the game kept it before the item went by the lists: a checkpoint written on opening a
        // saved game marks the item as lying there.
        {"continuing from a checkpoint that marks the item as lying there",
         [&] {
             // Loading the map directly takes the item's mark from the map file alone. The flask
             // is listed as collected only afterwards, so the checkpoint carries both the mark and
             // the list that contradicts it.
             partida.mapa->carregar(mapa2);
             colecionar();
             {
                 platform::TextWriter escrita(platform::HostPath{arquivodoponto});
                 for (const auto& linha : linhasdoponto(pontoatual(partida))) {
                     escrita.writeLine(linha);
                 }
                 // The file must be complete before continuardoponto reads it back.
                 escrita.close();
             }
             partida.mapa->carregar(mapa1);
             partida.itenscoletados.clear();
             continuardoponto(jogo);
         },
         mapa2, false},
        {"a restart",
         [&] {
             colecionar();
             recomecar(jogo);
         },
         mapa1, true},
        {"a character from a file",
         [&] {
             colecionar();
             recomecarcomopersonagem(jogo);
         },
         mapa1, true},
    };
    auto alem = MapaDeTeste();
    mundo.mapa(mapa2, alem);
    mundo.mapa(pouso, alem);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Map and player start afresh for every case, but not the lists, which each case's entrar
        // fills for itself.
        mundo.mapa(mapa1, tut1);
        partida.mapa->carregar(mapa1);
        partida.jogador = jogadorinicial();
        caso.entrar();
        // Drops the boxes of the entry itself, such as the one for using the key, so that the
        // count below is of the pickup alone.
        caixas.clear();

        EXPECT_EQ(partida.mapa->arquivo, caso.mapa);
        EXPECT_EQ(partida.mapa->itemmapa.presente, caso.avista);
        // He is put right on the item's spot whether or not it is shown. One box must follow when
        // it lies there and none when it does not, so the mark and the pickup have to agree.
        colocar(partida.mapa->itemmapa.x, partida.mapa->itemmapa.y);
        pegaritem(jogo);
        EXPECT_EQ(caixas.texts().size(), caso.avista ? 1u : 0u) << "walking over it takes it";
        caixas.clear();
    }
}
} // namespace
