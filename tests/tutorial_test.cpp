// Plays the shipped tutorial maps with the real window: walks from map to map through every exit
// and the portal, finding the way with the game's own step rules, and checks that the scene and
// the music follow.
#include "battle/luta.h"
#include "game/princ.h"
#include "platform/gamepath.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>

namespace {

struct Passo {
    void (TForm1::*comando)();
    std::uint8_t direcao;
};

const Passo passos[] = {
    {&TForm1::Cima2Click, 1},
    {&TForm1::Direita2Click, 2},
    {&TForm1::Baixo2Click, 3},
    {&TForm1::Esquerda2Click, 4},
};

// Where a short step from (x, y) leads on this map, and the map it enters there, if any.
std::string mapaalem(const tmapa& mapa, std::uint8_t direcao, std::int32_t& x, std::int32_t& y) {
    if (limitepermite(direcao, x, y) && !celulaadiantebloqueada(mapa.grade, direcao, x, y)) {
        deslocar(direcao, x, y, 10);
    }
    if (saidaaberta(mapa, direcao, x, y)) {
        return saidapara(mapa, direcao);
    }
    if (noportal(mapa, x, y)) {
        return mapa.portal;
    }
    return {};
}

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setDriveFolder(VELMORA_DRIVE_DIR);
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, som});
        luta = std::make_unique<TForm2>(*form, janelas);
        form->luta = luta.get();
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
    }

    // The short steps, found breadth first, that take the player from where he stands into the
    // map named destino; nothing when no way leads there.
    std::optional<std::vector<const Passo*>> caminhopara(const std::string& destino) const {
        using Lugar = std::pair<std::int32_t, std::int32_t>;
        std::map<Lugar, std::pair<Lugar, const Passo*>> deonde;
        std::queue<Lugar> fila;
        const Lugar inicio{form->jogador->x, form->jogador->y};
        fila.push(inicio);
        deonde[inicio] = {inicio, nullptr};
        while (!fila.empty()) {
            const auto lugar = fila.front();
            fila.pop();
            for (const auto& passo : passos) {
                auto [x, y] = lugar;
                const auto alem = mapaalem(*form->mapa, passo.direcao, x, y);
                if (alem == destino) {
                    std::vector<const Passo*> caminho{&passo};
                    for (auto de = lugar; de != inicio; de = deonde[de].first) {
                        caminho.insert(caminho.begin(), deonde[de].second);
                    }
                    return caminho;
                }
                if (alem.empty() && !deonde.contains({x, y})) {
                    deonde[{x, y}] = {lugar, &passo};
                    fila.push({x, y});
                }
            }
        }
        return std::nullopt;
    }

    void viajarpara(const std::string& destino) {
        const auto caminho = caminhopara(destino);
        ASSERT_TRUE(caminho) << "no way from " << form->mapa->arquivo << " to " << destino;
        for (const auto* passo : *caminho) {
            (form.get()->*passo->comando)();
        }
        ASSERT_EQ(form->mapa->arquivo, destino);
        EXPECT_EQ(form->fundo->picturePath(), form->mapa->imgfundo);
        EXPECT_EQ(som.calls.back(), "play");
        EXPECT_EQ(som.calls[som.calls.size() - 2], "open " + form->mapa->arqmusica);
        EXPECT_TRUE(caixas.errors().empty());
    }

    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    RecordingMusicDevice som;
    ScriptedModalWindows janelas;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> luta;
};

} // namespace

TEST_F(Tutorial, ThePlayerCanWalkThroughEveryExitAndThePortalAndBack) {
    const char* const roteiro[] = {
        "c:\\velmora\\tut2.rpg", "c:\\velmora\\tut1.rpg", "c:\\velmora\\tut3.rpg",
        "c:\\velmora\\tut1.rpg", "c:\\velmora\\tut4.rpg", "c:\\velmora\\tut1.rpg",
    };
    for (const char* destino : roteiro) {
        SCOPED_TRACE(destino);
        viajarpara(destino);
    }
}

TEST_F(Tutorial, EveryMapHasItsOwnMusic) {
    std::set<std::string> musicas;
    for (const char* mapa : {"c:\\velmora\\tut1.rpg", "c:\\velmora\\tut2.rpg",
                             "c:\\velmora\\tut3.rpg", "c:\\velmora\\tut4.rpg"}) {
        musicas.insert(tmapa(mapa).arqmusica);
    }
    EXPECT_EQ(musicas.size(), 4u);
}
