// Reads every map that the build put in the drive folder with the game's own reader, and checks
// that each names only files that exist and can be used: pictures that decode, music that opens,
// maps that load.
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/pictures.h"
#include "platform/sdlmusicdevice.h"
#include "world/rpgeng.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform::literals;

namespace {

constexpr std::string_view nenhum = "NENHUM";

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
            if (*saida == nenhum) {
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
