// Reads every map that the build put in the drive folder with the game's own reader, and checks
// that each names only files that exist and can be used: pictures that decode, music that opens,
// maps that load.
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/pictures.h"
#include "platform/sdlmusicdevice.h"
#include "world/rpgeng.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

using namespace platform::literals;

namespace {

constexpr std::string_view nenhum = "NENHUM";

// Passages the story takes only once, so the map behind has no way back: the landing after the
// flight, the fall through the false floor, the jailer's club, the crawlway out of the cell and
// the flight home.
struct Passagem {
    std::string_view de;
    std::string_view para;
};

constexpr Passagem semvolta[] = {
    {"c:\\velmora\\tut3.rpg", "C:\\VELMORA\\MAPA3.RPG"}, // stand-in for the flight maps
    {"c:\\velmora\\MAPA3.rpg", "C:\\VELMORA\\FASE1.RPG"},
    {"c:\\velmora\\FASE9.rpg", "C:\\VELMORA\\FASE10.RPG"},
    {"c:\\velmora\\FASE10.rpg", "C:\\VELMORA\\FASE11.RPG"},
    {"c:\\velmora\\FASE11.rpg", "C:\\VELMORA\\FASE12.RPG"},
    {"c:\\velmora\\laboratorio.rpg", "c:\\velmora\\tut1.rpg"},
};

bool passagemsemvolta(const std::string& de, const std::string& para) {
    for (const auto& passagem : semvolta) {
        if (platform::equalsIgnoringCase(de, std::string(passagem.de)) &&
            platform::equalsIgnoringCase(para, std::string(passagem.para))) {
            return true;
        }
    }
    return false;
}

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

} // namespace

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
        }
    }
    som.close();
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
        for (const auto& [saida, volta] : voltas) {
            if (*saida == nenhum || passagemsemvolta(caminho, *saida)) {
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
    struct Chegada {
        const char* mapa;
        std::int32_t x;
        std::int32_t y;
    };
    const Chegada chegadas[] = {
        {"C:\\VELMORA\\FASE1.RPG", 160, 120},  // the landing
        {"C:\\VELMORA\\FASE11.RPG", 160, 120}, // the faint in the cell
        {"C:\\VELMORA\\FASE12.RPG", 100, 100}, // himself again
    };
    for (const auto& chegada : chegadas) {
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

// Every weapon the battle knows lies somewhere in the world, along with the special mango (a
// strength item, so taking it from the ground or using it gives the accuracy) and a key that
// works on a map of the world.
TEST_F(DadosDoJogo, TheWorldHoldsEveryWeaponTheMangoAndAKey) {
    std::map<std::string, titem> itens;
    for (const auto& caminho : mapas()) {
        const tmapa mapa(caminho);
        itens[mapa.itemmapa.nome] = mapa.itemmapa;
    }
    for (const char* arma : {"Faca", "Revólver", "Bazuca Secreta"}) {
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
