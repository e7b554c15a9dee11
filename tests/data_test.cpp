// Reads every map that the build put in the drive folder with the game's own reader, and checks
// that each names only files that exist and can be used: pictures that decode, music that opens,
// maps that load; that the world holds together from the first map on; and that the pictures
// and maps the story's events name are there.
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/pictures.h"
#include "platform/qttext.h"
#include "platform/sdlmusicdevice.h"
#include "platform/tunefile.h"
#include "support/programa.h"
#include "world/rpgeng.h"

#include <QComboBox>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <queue>
#include <set>
#include <sstream>

using namespace platform::literals;

namespace {

constexpr std::string_view nenhum = "NENHUM";

// Paths compared as the drive folder finds files: without regard to letter case.
std::string chave(std::string_view caminho) {
    std::string texto(caminho);
    std::transform(texto.begin(), texto.end(), texto.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return texto;
}

// The exits that the sources mark "oneway" (a take-off, a landing, a fall), as map path and
// edge: the game's files cannot tell them from the others, so they are read where they are said.
std::set<std::pair<std::string, std::string>> saidassemvolta() {
    std::set<std::pair<std::string, std::string>> saidas;
    for (const auto& fonte :
         std::filesystem::directory_iterator(std::filesystem::path(VELMORA_DATA_DIR) / "mapas")) {
        std::ifstream arquivo(fonte.path());
        const std::string caminho = chave("c:\\velmora\\" + fonte.path().stem().string() + ".rpg");
        for (std::string linha; std::getline(arquivo, linha);) {
            std::istringstream palavras(linha);
            std::string comando, borda, destino, marca;
            palavras >> comando >> borda >> destino >> marca;
            if (comando == "exit" && marca == "oneway") {
                saidas.insert({caminho, borda});
            }
        }
    }
    return saidas;
}

// Passages the story takes only once, so the map behind has no way back: the take-off, the storm
// behind the helicopter, the landing after the flight, the fall through the false floor, the
// jailer's stair, the crawlway out of the cell and the flight home.
struct Passagem {
    std::string_view de;
    std::string_view para;
};

constexpr Passagem semvolta[] = {
    {"c:\\velmora\\heliporto.rpg", "C:\\VELMORA\\MAPA1.RPG"},
    {"c:\\velmora\\MAPA1.rpg", "C:\\VELMORA\\MAPA2.RPG"},
    {"c:\\velmora\\MAPA3.rpg", "C:\\VELMORA\\FASE1.RPG"},
    {"c:\\velmora\\FASE9.rpg", "C:\\VELMORA\\FASE10.RPG"},
    {"c:\\velmora\\FASE10.rpg", "C:\\VELMORA\\FASE11.RPG"},
    {"c:\\velmora\\FASE11.rpg", "C:\\VELMORA\\FASE12.RPG"},
    {"c:\\velmora\\laboratorio.rpg", "c:\\velmora\\fim.rpg"},
};

class DadosDoJogo : public ::testing::Test {
protected:
    void SetUp() override { platform::setDriveFolder(VELMORA_DRIVE_DIR); }

    static std::vector<std::string> mapas() {
        std::vector<std::string> caminhos;
        for (const auto& entrada : std::filesystem::directory_iterator(
                 std::filesystem::path(VELMORA_DRIVE_DIR) / "velmora")) {
            if (entrada.path().extension() == ".rpg") {
                caminhos.push_back("c:\\velmora\\" +
                                   platform::utf8ToCp1252(entrada.path().filename().string()));
            }
        }
        return caminhos;
    }

    static void figuraexiste(const std::string& caminho, const std::string& onde) {
        EXPECT_NO_THROW(platform::loadPicture(caminho)) << onde << ": " << caminho;
    }
};

TEST_F(DadosDoJogo, TheTutorialAndAtLeastThreeMoreMapsAreThere) {
    const auto todos = mapas();
    EXPECT_GE(todos.size(), 4u);
    EXPECT_NO_THROW(tmapa("c:\\velmora\\tut1.rpg"));
}

TEST_F(DadosDoJogo, EveryMapLoadsAndNamesOnlyUsableFiles) {
    platform::SdlMusicDevice som;
    for (const auto& caminho : mapas()) {
        SCOPED_TRACE(caminho);
        const tmapa mapa(caminho);
        figuraexiste(mapa.imgfundo, "background");
        EXPECT_NO_THROW(som.open(mapa.arqmusica)) << mapa.arqmusica;
        for (const auto* saida : {&mapa.saidacima, &mapa.saidadireita, &mapa.saidaesquerda,
                                  &mapa.saidabaixo, &mapa.portal}) {
            if (*saida != nenhum) {
                EXPECT_NO_THROW(tmapa{*saida}) << *saida;
            }
        }
        for (const auto& pessoa : mapa.pessoas) {
            for (const auto& desenho : pessoa.desenhos) {
                for (const auto* figura :
                     {&desenho.tras, &desenho.dir, &desenho.esq, &desenho.frente}) {
                    figuraexiste(*figura, pessoa.nome);
                }
            }
        }
        figuraexiste(mapa.itemmapa.imagem, mapa.itemmapa.nome);
        if (mapa.itemmapa.ondeir != nenhum) {
            EXPECT_NO_THROW(tmapa{mapa.itemmapa.ondeir});
            EXPECT_NO_THROW(tmapa{mapa.itemmapa.ondeusar})
                << "where " << mapa.itemmapa.nome << " is used";
        }
    }
    som.close();
}

// Every effect the game sounds is on the drive, passes the tunes' checks and is heard, short.
TEST_F(DadosDoJogo, EveryEffectIsThereShortAndHeard) {
    platform::SdlMusicDevice som;
    for (const auto qual : todososefeitos) {
        const auto arquivo = arquivodoefeito(qual);
        SCOPED_TRACE(arquivo);
        const platform::TuneFile efeito(arquivo);
        // 16-bit mono at 22050 Hz: a second is 44100 bytes.
        EXPECT_LT(efeito.size(), 44100u) << "under a second";
        som.playEffect(arquivo);
        EXPECT_GT(som.effectsSounding(), 0);
    }
}

TEST_F(DadosDoJogo, ExitsLeadBackWhereTheyCameFrom) {
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        const std::pair<const std::string*, std::string tmapa::*> voltas[] = {
            {&mapa.saidacima, &tmapa::saidabaixo},
            {&mapa.saidabaixo, &tmapa::saidacima},
            {&mapa.saidadireita, &tmapa::saidaesquerda},
            {&mapa.saidaesquerda, &tmapa::saidadireita},
        };
        const auto umsentido = saidassemvolta();
        for (const auto& [saida, volta] : voltas) {
            const char* borda = volta == &tmapa::saidabaixo      ? "top"
                                : volta == &tmapa::saidacima     ? "bottom"
                                : volta == &tmapa::saidaesquerda ? "right"
                                                                 : "left";
            if (*saida == nenhum || umsentido.contains({chave(caminho), borda})) {
                continue;
            }
            const tmapa vizinho(*saida);
            EXPECT_TRUE(platform::equalsIgnoringCase(vizinho.*volta, caminho))
                << caminho << " -> " << *saida << " returns to " << vizinho.*volta;
        }
    }
}

TEST_F(DadosDoJogo, ThePlayerAndTheWindowHaveTheirPictures) {
    figuraexiste("c:\\cam.bmp", "window texture");
    for (const char* lado : {"tras", "frente", "dir", "esq"}) {
        for (const char* quadro : {"", "2"}) {
            figuraexiste("c:\\velmora\\gráficos\\"_cp1252 + lado + quadro + ".bmp", "player");
        }
    }
}

// The take-off, the storm behind the helicopter (entering MAPA1 twice would save its pictures
// over the player's own) and the landing.
TEST_F(DadosDoJogo, TheOneWayExitsAreTheTakeOffTheStormAndTheLanding) {
    const std::set<std::pair<std::string, std::string>> esperadas = {
        {"c:\\velmora\\heliporto.rpg", "right"},
        {"c:\\velmora\\mapa1.rpg", "right"},
        {"c:\\velmora\\mapa3.rpg", "right"},
    };
    for (const auto& saida : esperadas) {
        EXPECT_TRUE(saidassemvolta().contains(saida)) << saida.first << " " << saida.second;
    }
    EXPECT_EQ(tmapa("c:\\velmora\\heliporto.rpg").saidadireita, "C:\\VELMORA\\MAPA1.RPG");
    EXPECT_EQ(tmapa("C:\\VELMORA\\MAPA3.RPG").saidadireita, "C:\\VELMORA\\FASE1.RPG");
}

TEST_F(DadosDoJogo, EveryMapIsReachedFromTheFirstByExitsPortalsAndKeys) {
    std::map<std::string, std::vector<std::string>> levaa;
    std::map<std::string, std::string> ondeachadas; // a key's map, by the map where it works
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        for (const auto* saida : {&mapa.saidacima, &mapa.saidadireita, &mapa.saidaesquerda,
                                  &mapa.saidabaixo, &mapa.portal}) {
            if (*saida != nenhum) {
                levaa[chave(caminho)].push_back(chave(*saida));
            }
        }
        if (mapa.itemmapa.ondeir != nenhum) {
            levaa[chave(mapa.itemmapa.ondeusar)].push_back(chave(mapa.itemmapa.ondeir));
            ondeachadas[chave(mapa.itemmapa.ondeusar)] = chave(caminho);
        }
    }
    const auto alcancados = [&](const std::string& inicio) {
        std::set<std::string> vistos{inicio};
        std::queue<std::string> fila;
        fila.push(inicio);
        while (!fila.empty()) {
            for (const auto& proximo : levaa[fila.front()]) {
                if (vistos.insert(proximo).second) {
                    fila.push(proximo);
                }
            }
            fila.pop();
        }
        return vistos;
    };
    const auto dotut1 = alcancados("c:\\velmora\\tut1.rpg");
    for (const auto& caminho : mapas()) {
        EXPECT_TRUE(dotut1.contains(chave(caminho))) << caminho << " is never reached";
    }
    for (const auto& [ondeusar, ondeachada] : ondeachadas) {
        EXPECT_TRUE(ondeusar == ondeachada || alcancados(ondeachada).contains(ondeusar))
            << "a key found on " << ondeachada << " cannot be carried to " << ondeusar;
    }
}

TEST_F(DadosDoJogo, NobodyNothingAndNoArrivalStandsOnABlockedCellOrOutsideTheScene) {
    const auto livre = [](const tmapa& mapa, std::int32_t x, std::int32_t y) {
        return x >= 10 && x < 320 && y >= 10 && y < 240 &&
               mapa.grade(x / 10, y / 10) != celulabloqueada;
    };
    for (const auto& caminho : mapas()) {
        SCOPED_TRACE(caminho);
        const tmapa mapa(caminho);
        for (const auto& pessoa : mapa.pessoas) {
            if (pessoa.ativo) {
                EXPECT_TRUE(livre(mapa, pessoa.x, pessoa.y))
                    << pessoa.nome << " at " << pessoa.x << ", " << pessoa.y;
            }
        }
        EXPECT_TRUE(livre(mapa, mapa.itemmapa.x, mapa.itemmapa.y)) << mapa.itemmapa.nome;
    }
    for (const auto& chegada : chegadasdahistoria) {
        EXPECT_TRUE(livre(tmapa(chegada.mapa), chegada.x, chegada.y)) << chegada.mapa;
    }
}

TEST_F(DadosDoJogo, EveryPassageWithoutWayBackIsAnExitOfItsMap) {
    for (const auto& passagem : semvolta) {
        SCOPED_TRACE(std::string(passagem.de));
        const tmapa mapa{std::string(passagem.de)};
        const std::string para(passagem.para);
        const std::string saidas[] = {mapa.saidacima, mapa.saidadireita, mapa.saidaesquerda,
                                      mapa.saidabaixo};
        const bool saida = std::any_of(std::begin(saidas), std::end(saidas), [&](const auto& s) {
            return platform::equalsIgnoringCase(s, para);
        });
        EXPECT_TRUE(saida) << "no exit to " << para;
    }
}

// The story's events put the player at a fixed spot of these maps: he must stand on open
// ground there, and nobody may start a fight the moment he arrives.
TEST_F(DadosDoJogo, TheStoryEventsPutThePlayerOnFreeGroundAwayFromFights) {
    for (const auto& chegada : chegadasdahistoria) {
        SCOPED_TRACE(chegada.mapa);
        const tmapa mapa(chegada.mapa);
        const char celula = mapa.grade(chegada.x / 10, chegada.y / 10);
        EXPECT_NE(celula, 'N');
        EXPECT_NE(celula, 'P');
        for (const auto& pessoa : mapa.pessoas) {
            const bool perto =
                std::abs(pessoa.x - chegada.x) < 30 && std::abs(pessoa.y - chegada.y) < 30;
            const bool luta = pessoa.forca > 0 || pessoa.forca < -1;
            EXPECT_FALSE(perto && pessoa.ativo && luta) << pessoa.nome << " fights on arrival";
        }
    }
}

TEST_F(DadosDoJogo, TheStoryFindsItsPicturesAndTheFlightsMaps) {
    for (const char* figura : {"desmaiado", "helitrás", "helidir", "heliesq", "helifrente",
                               "helitrás2", "helidir2", "heliesq2", "helifrente2"}) {
        figuraexiste("c:\\velmora\\gráficos\\"_cp1252 + platform::utf8ToCp1252(figura) + ".bmp",
                     "story");
    }
    // Named in capitals, as the events and the flight's distance compare them.
    for (const char* mapa :
         {"C:\\VELMORA\\MAPA1.RPG", "C:\\VELMORA\\MAPA2.RPG", "C:\\VELMORA\\MAPA3.RPG",
          "C:\\VELMORA\\FASE1.RPG", "C:\\VELMORA\\FASE3.RPG", "C:\\VELMORA\\FASE10.RPG",
          "C:\\VELMORA\\FASE11.RPG", "C:\\VELMORA\\FASE12.RPG"}) {
        EXPECT_NO_THROW(tmapa{mapa}) << mapa;
    }
}

TEST_F(DadosDoJogo, TheMountainRoadLeadsUpToTheDragonAndTheCorridorDownToTheCell) {
    const tmapa estrada("C:\\VELMORA\\FASE2.RPG");
    EXPECT_EQ(estrada.saidacima, "C:\\VELMORA\\FASE3.RPG");
    const tmapa desfiladeiro("C:\\VELMORA\\FASE3.RPG");
    const bool dragao =
        std::any_of(desfiladeiro.pessoas.begin(), desfiladeiro.pessoas.end(), [](const auto& p) {
            return p.forca > 0 && p.desenhos[1].frente.find("dragao") != std::string::npos;
        });
    EXPECT_TRUE(dragao) << "no hostile dragon in the pass";
    EXPECT_EQ(tmapa("C:\\VELMORA\\FASE9.RPG").saidacima, "C:\\VELMORA\\FASE10.RPG");
    EXPECT_EQ(tmapa("C:\\VELMORA\\FASE10.RPG").saidacima, "C:\\VELMORA\\FASE11.RPG");
    EXPECT_EQ(tmapa("C:\\VELMORA\\FASE11.RPG").saidaesquerda, "C:\\VELMORA\\FASE12.RPG");
}

// The flight home sets the player down in the ending yard, which only the laboratory's roof leads
// to and which leads nowhere: the story is over there, and the lieutenant says so.
TEST_F(DadosDoJogo, TheStoryEndsInAYardReachedOneWayFromTheLaboratoryAndLeadingNowhere) {
    const std::string fim = "c:\\velmora\\fim.rpg";
    const tmapa patio(fim);
    for (const auto* saida : {&patio.saidacima, &patio.saidadireita, &patio.saidaesquerda,
                              &patio.saidabaixo, &patio.portal}) {
        EXPECT_EQ(*saida, nenhum);
    }
    std::vector<std::string> chegamali;
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        for (const auto& [saida, borda] :
             {std::pair{&mapa.saidacima, "top"}, std::pair{&mapa.saidadireita, "right"},
              std::pair{&mapa.saidaesquerda, "left"}, std::pair{&mapa.saidabaixo, "bottom"}}) {
            if (platform::equalsIgnoringCase(*saida, fim)) {
                chegamali.push_back(chave(caminho));
                EXPECT_TRUE(saidassemvolta().contains({chave(caminho), borda})) << caminho;
            }
        }
        EXPECT_FALSE(platform::equalsIgnoringCase(mapa.portal, fim)) << caminho;
    }
    EXPECT_EQ(chegamali, std::vector<std::string>{"c:\\velmora\\laboratorio.rpg"});
    const bool ultimapalavra =
        std::any_of(patio.pessoas.begin(), patio.pessoas.end(), [](const tpessoa& p) {
            return p.ativo && p.nome == "Tenente Marta" && p.fala.ends_with("FIM");
        });
    EXPECT_TRUE(ultimapalavra);
}

// The game knows an item by its name alone: a second item of a name already collected is never
// given, however the person who holds it talks about it.
TEST_F(DadosDoJogo, NoTwoMapsHoldItemsOfOneName) {
    std::map<std::string, std::string> ondeesta;
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        const auto [outro, primeiro] = ondeesta.emplace(mapa.itemmapa.nome, caminho);
        EXPECT_TRUE(primeiro) << mapa.itemmapa.nome << " is on " << outro->second << " and on "
                              << caminho;
    }
    EXPECT_GE(ondeesta.size(), 20u) << "every map was read";
}

// Every weapon the battle knows lies somewhere in the world but the secret bazooka, which would end
// the last fight at its first blow, along with the special mango (a strength item, so taking it
// from the ground or using it gives the accuracy) and a key that works on a map of the world.
TEST_F(DadosDoJogo, TheWorldHoldsEveryWeaponButTheBazookaTheMangoAndAKey) {
    std::map<std::string, titem> itens;
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        itens[mapa.itemmapa.nome] = mapa.itemmapa;
    }
    EXPECT_EQ(itens.count("Bazuca Secreta"), 0u);
    for (const char* arma : {"Faca", "Revólver"}) {
        SCOPED_TRACE(arma);
        const auto item = itens.find(platform::utf8ToCp1252(arma));
        ASSERT_NE(item, itens.end());
        EXPECT_EQ(item->second.ondeusar, "0");
    }
    EXPECT_TRUE(std::any_of(itens.begin(), itens.end(), [](const auto& i) {
        return i.first.starts_with("Metralhadora") && i.second.ondeusar == "0";
    }));
    const auto manga = itens.find("Manga especial");
    ASSERT_NE(manga, itens.end());
    EXPECT_NE(manga->second.ondeusar, "0");
    EXPECT_NO_THROW((void)std::stoi(manga->second.ondeusar));
    const auto chave = std::find_if(itens.begin(), itens.end(), [](const auto& i) {
        return i.second.ondeusar.starts_with("C:\\VELMORA\\FASE");
    });
    ASSERT_NE(chave, itens.end());
    EXPECT_NO_THROW(tmapa{chave->second.ondeusar});
    EXPECT_NO_THROW(tmapa{chave->second.ondeir});
}

// What a person says an item heals is what it heals: a line that tells "N pontos de vida" speaks
// of its map's item, or of every strength item of the world when it says "cada item".
TEST_F(DadosDoJogo, WhatAPersonSaysAnItemHealsIsWhatItHeals) {
    const std::string pontos = " pontos de vida";
    std::map<std::string, std::string> curas; // every strength item's life points, by name
    struct Dito {
        std::string onde;
        std::string fala;
        std::string cura; // the life points of the map's own item
    };
    std::vector<Dito> ditos;
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        const auto& item = mapa.itemmapa;
        if (item.ondeusar != "0" && item.ondeir == nenhum) {
            curas[item.nome] = item.ondeusar;
        }
        for (const auto& pessoa : mapa.pessoas) {
            if (pessoa.fala.find(pontos) != std::string::npos) {
                ditos.push_back({caminho + ", " + pessoa.nome, pessoa.fala, item.ondeusar});
            }
        }
    }
    ASSERT_FALSE(ditos.empty()) << "the mess hall's soldier tells it";
    for (const auto& dito : ditos) {
        SCOPED_TRACE(dito.onde);
        const auto fim = dito.fala.find(pontos);
        const auto inicio = dito.fala.rfind(' ', fim - 1) + 1;
        const auto dita = dito.fala.substr(inicio, fim - inicio);
        if (dito.fala.find("cada item") == std::string::npos) {
            EXPECT_EQ(dita, dito.cura);
            continue;
        }
        for (const auto& [nome, cura] : curas) {
            EXPECT_EQ(dita, cura) << nome;
        }
    }
}

// Two machine guns cut to "Metralhadora..." in the weapon box would read as one: the box must
// show the whole name of every weapon the player can pick up, and of his bare hands.
TEST_F(DadosDoJogo, EveryWeaponTheWorldHoldsReadsWholeInTheWeaponBox) {
    std::vector<std::string> armas{std::string(semarma)};
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        if (mapa.itemmapa.ondeusar == "0") {
            armas.push_back(mapa.itemmapa.nome);
        }
    }
    ASSERT_TRUE(std::any_of(armas.begin(), armas.end(), [](const std::string& nome) {
        return nome.starts_with("Metralhadora");
    }));
    ProgramaDeTeste programa;
    programa.criarjanelas();
    const QComboBox& caixa = *programa.form->arma;
    ASSERT_EQ(caixa.size(), QSize(105, 24));
    QStyleOptionComboBox opcao;
    opcao.initFrom(&caixa);
    opcao.rect = caixa.rect();
    opcao.frame = true;
    const QRect campo = caixa.style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                      QStyle::SC_ComboBoxEditField, &caixa);
    // The box draws the name a pixel in from each side of its field.
    const int largura = campo.width() - 2;
    for (const auto& nome : armas) {
        EXPECT_LE(caixa.fontMetrics().horizontalAdvance(platform::toQString(nome)), largura)
            << platform::cp1252ToUtf8(nome);
    }
}

} // namespace
