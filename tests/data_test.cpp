// Reads every map that the build put in the drive folder with the game's own reader, and checks
// that each names only files that exist and can be used: pictures that decode, music that opens,
// maps that load.
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/pictures.h"
#include "platform/sdlmusicdevice.h"
#include "world/rpgeng.h"

#include <algorithm>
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
            EXPECT_NO_THROW(tmapa{mapa.itemmapa.ondeusar})
                << "where " << mapa.itemmapa.nome << " is used";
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
        const auto semvolta = saidassemvolta();
        for (const auto& [saida, volta] : voltas) {
            const char* borda = volta == &tmapa::saidabaixo      ? "top"
                                : volta == &tmapa::saidacima     ? "bottom"
                                : volta == &tmapa::saidaesquerda ? "right"
                                                                 : "left";
            if (*saida == nenhum || semvolta.contains({chave(caminho), borda})) {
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
