// Plays the mission on the ground with the real windows and the shipped maps: from the landing
// to the general and the flight home, by walking, "Usar", weapon choices and "Atacar" only, the
// way a careful player does: he talks to everyone, takes the items and fights with weapons. It
// checks each story beat as it comes.
#include "battle/luta.h"
#include "game/princ.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "support/mundo.h"
#include "support/scripted.h"
#include "support/tempdrive.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <queue>

using namespace platform::literals;

namespace {

struct Passo {
    void (TForm1::*curto)();
    void (TForm1::*grande)();
    std::uint8_t direcao;
};

const Passo passos[] = {
    {&TForm1::Cima2Click, &TForm1::Cima1Click, 1},
    {&TForm1::Direita2Click, &TForm1::Direita1Click, 2},
    {&TForm1::Baixo2Click, &TForm1::Baixo1Click, 3},
    {&TForm1::Esquerda2Click, &TForm1::Esquerda1Click, 4},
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

bool contem(const std::vector<std::string>& textos, const std::string& parte) {
    return std::any_of(textos.begin(), textos.end(),
                       [&](const std::string& t) { return t.find(parte) != std::string::npos; });
}

class Missao : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped world in a drive of its own. The fainted picture belongs to the flight's
        // chapter; until it is drawn, the standing picture lies in for it.
        std::filesystem::copy(VELMORA_DRIVE_DIR, drive.root(),
                              std::filesystem::copy_options::recursive);
        const auto graficos = drive.root() / "velmora" / "gráficos";
        if (!std::filesystem::exists(graficos / "desmaiado.bmp")) {
            std::filesystem::copy_file(graficos / "frente.bmp", graficos / "desmaiado.bmp");
        }
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, som});
        luta = std::make_unique<TForm2>(*form, janelas);
        form->luta = luta.get();
        form->timerjogo->setEnabled(false);
        form->Timermusica->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
        form->show();
        janelas.whileOpen = [this](QDialog&) {
            ++lutas;
            std::cout << "battle " << lutas << " on " << form->mapa->arquivo << " with "
                      << form->arma->currentText().toStdString() << ", strength "
                      << form->jogador->forca << '\n';
            while (luta->isVisible() && form->isVisible()) {
                luta->Atacar->click();
                for (int tiques = 0; luta->isVisible() && !luta->Atacar->isEnabled() &&
                                     tiques < 1000000;
                     ++tiques) {
                    luta->Timer1Timer();
                }
            }
        };
    }

    // The short steps, found breadth first, from where the player stands to a spot of this map
    // (destino empty) or into the map named destino.
    std::optional<std::vector<const Passo*>> caminho(const std::string& destino, std::int32_t ax,
                                                     std::int32_t ay) const {
        using Lugar = std::pair<std::int32_t, std::int32_t>;
        std::map<Lugar, std::pair<Lugar, const Passo*>> deonde;
        std::queue<Lugar> fila;
        const Lugar inicio{form->jogador->x, form->jogador->y};
        fila.push(inicio);
        deonde[inicio] = {inicio, nullptr};
        const auto refazer = [&](Lugar fim, const Passo* ultimo) {
            std::vector<const Passo*> passosate;
            if (ultimo != nullptr) {
                passosate.push_back(ultimo);
            }
            for (auto de = fim; de != inicio; de = deonde[de].first) {
                passosate.insert(passosate.begin(), deonde[de].second);
            }
            return passosate;
        };
        if (destino.empty() && inicio == Lugar{ax, ay}) {
            return std::vector<const Passo*>{};
        }
        while (!fila.empty()) {
            const auto lugar = fila.front();
            fila.pop();
            for (const auto& passo : passos) {
                auto [x, y] = lugar;
                const auto alem = mapaalem(*form->mapa, passo.direcao, x, y);
                if (!destino.empty() && alem == destino) {
                    return refazer(lugar, &passo);
                }
                if (alem.empty() && !deonde.contains({x, y})) {
                    deonde[{x, y}] = {lugar, &passo};
                    if (destino.empty() && Lugar{x, y} == Lugar{ax, ay}) {
                        return refazer({x, y}, nullptr);
                    }
                    fila.push({x, y});
                }
            }
        }
        return std::nullopt;
    }

    void andar(const std::vector<const Passo*>& passosate, bool grandenofim) {
        for (std::size_t i = 0; i < passosate.size(); ++i) {
            const bool grande = grandenofim && i + 1 == passosate.size();
            (form.get()->*(grande ? passosate[i]->grande : passosate[i]->curto))();
        }
    }

    void irpara(std::int32_t x, std::int32_t y) {
        const auto passosate = caminho({}, x, y);
        ASSERT_TRUE(passosate) << "no way to " << x << ", " << y << " on " << form->mapa->arquivo;
        andar(*passosate, false);
        ASSERT_EQ(form->jogador->x, x);
        ASSERT_EQ(form->jogador->y, y);
    }

    // The last step is a big one, as a player pressing the arrow key takes it.
    void viajarpara(const std::string& destino) {
        const auto passosate = caminho(destino, 0, 0);
        ASSERT_TRUE(passosate) << "no way from " << form->mapa->arquivo << " to " << destino;
        andar(*passosate, true);
        ASSERT_EQ(form->mapa->arquivo, destino);
        EXPECT_EQ(form->fundo->picturePath(), form->mapa->imgfundo);
        EXPECT_TRUE(std::find(som.calls.begin(), som.calls.end(),
                              "open " + form->mapa->arqmusica) != som.calls.end())
            << form->mapa->arqmusica << " never played";
        EXPECT_TRUE(caixas.errors().empty()) << caixas.errors().front();
    }

    void usar(const std::string& nome) {
        const auto achados = form->itens->findItems(platform::toQString(nome), Qt::MatchExactly);
        ASSERT_FALSE(achados.empty()) << nome << " is not carried";
        form->itens->setCurrentItem(achados.front());
        form->Usar->click();
    }

    void armar(const std::string& nome) {
        const int indice = form->arma->findText(platform::toQString(nome));
        ASSERT_GE(indice, 0) << nome << " is not among the weapons";
        form->arma->setCurrentIndex(indice);
    }

    bool carrega(const std::string& nome) const {
        return !form->itens->findItems(platform::toQString(nome), Qt::MatchExactly).empty();
    }

    // The flight is another chapter: the test puts him in the air as it leaves him, with his
    // walking pictures put aside by the helicopter, above the landing clearing, and lets him
    // come down.
    void pousar() {
        MapaDeTeste ceu;
        ceu.imgfundo = "c:\\velmora\\tut1.bmp";
        ceu.arqmusica = "c:\\velmora\\marcha.wav";
        ceu.saidabaixo = "C:\\VELMORA\\FASE1.RPG";
        drive.write("velmora/ceu.rpg", ceu.bytes());
        const auto& figuras = form->jogador->desenhos;
        form->desenhossalvos = {figuras[1].tras, figuras[1].frente, figuras[1].dir,
                                figuras[1].esq,  figuras[2].tras,   figuras[2].frente,
                                figuras[2].dir,  figuras[2].esq};
        form->mapa->carregar("c:\\velmora\\ceu.rpg");
        form->jogador->x = 150;
        form->jogador->y = 190;
        form->Baixo1Click();
    }

    TempDrive drive;
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    RecordingMusicDevice som;
    ScriptedModalWindows janelas;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> luta;
    int lutas = 0;
};

} // namespace

TEST_F(Missao, ACarefulPlayerRescuesTheGeneralAndFliesHome) {
    // The knife from the training field, as the tutorial gives it.
    viajarpara("c:\\velmora\\tut2.rpg");
    for (int i = 0; i < 4; ++i) {
        caixas.answerYesNo(true);
    }
    irpara(220, 90);
    ASSERT_TRUE(carrega("Faca"));
    usar("Faca");

    pousar();

    // FASE1: the landing.
    ASSERT_EQ(form->mapa->arquivo, "C:\\VELMORA\\FASE1.RPG");
    EXPECT_EQ(form->jogador->x, 160);
    EXPECT_EQ(form->jogador->y, 120);
    irpara(80, 60);
    EXPECT_TRUE(contem(caixas.texts(), "Batedora Iara: "));
    irpara(50, 170);
    ASSERT_TRUE(carrega("Kit de campanha"));
    viajarpara("C:\\VELMORA\\FASE2.RPG");

    // FASE2: the shepherd, a ration and the first legionário, fought with the knife.
    irpara(120, 170);
    irpara(40, 180);
    armar("Faca");
    irpara(230, 60);
    EXPECT_EQ(lutas, 1);
    EXPECT_FALSE(form->mapa->pessoas[2].ativo);
    caixas.clear();
    viajarpara("C:\\VELMORA\\FASE3.RPG");
    EXPECT_TRUE(contem(caixas.texts(), "-Ei, isso é um dragão?!?"_cp1252));

    // FASE3: the wild apple, then the dragon, with the knife.
    irpara(60, 40);
    usar("Kit de campanha");
    irpara(230, 100);
    EXPECT_EQ(lutas, 2);
    viajarpara("C:\\VELMORA\\FASE4.RPG");

    // FASE4: the deserter's revolver, then the sentry in the narrows, with the knife.
    irpara(50, 160);
    ASSERT_TRUE(carrega("Revólver"_cp1252));
    usar("Revólver"_cp1252);
    armar("Faca");
    viajarpara("C:\\VELMORA\\FASE5.RPG");
    EXPECT_EQ(lutas, 3);

    // FASE5 and the hermit's cave: the bazooka stays in the pack; the sentry of the depot, then
    // the light machine gun.
    viajarpara("c:\\velmora\\gruta.rpg");
    irpara(150, 110);
    irpara(80, 140);
    ASSERT_TRUE(carrega("Bazuca Secreta"));
    viajarpara("C:\\VELMORA\\FASE5.RPG");
    usar("Ração de combate"_cp1252);
    irpara(240, 150);
    EXPECT_EQ(lutas, 4);
    irpara(260, 180);
    usar("Metralhadora leve");
    viajarpara("C:\\VELMORA\\FASE6.RPG");

    // FASE6: the fisherman, then the sergeant's card and his fight, with the revolver.
    irpara(60, 160);
    armar("Revólver"_cp1252);
    irpara(150, 50);
    EXPECT_EQ(lutas, 5);
    ASSERT_TRUE(carrega("Cartão de acesso"_cp1252));
    EXPECT_EQ(form->arma->findText(platform::toQString("Revólver"_cp1252)), -1);
    viajarpara("C:\\VELMORA\\FASE7.RPG");

    // FASE7: the card opens the gate where he stands.
    irpara(60, 150);
    irpara(250, 170);
    usar("Cartão de acesso"_cp1252);
    EXPECT_EQ(form->mapa->arquivo, "c:\\velmora\\muralha.rpg");
    irpara(60, 140);
    ASSERT_TRUE(carrega("Cantil da Iara"));
    viajarpara("C:\\VELMORA\\FASE8.RPG");

    // FASE8: the crate carrier, the kit, and the corporal at the keep's door, with the machine
    // gun, which wears out.
    armar("Metralhadora leve");
    irpara(50, 40);
    EXPECT_EQ(lutas, 6);
    irpara(250, 40);
    usar("Kit médico da Legião"_cp1252);
    viajarpara("C:\\VELMORA\\FASE9.RPG");
    EXPECT_EQ(form->arma->findText(QStringLiteral("Metralhadora leve")), -1);

    // FASE9: the legionária's advice, the canteen, the guard of the east room, and the false
    // floor at the top of the corridor.
    irpara(60, 150);
    irpara(40, 30);
    armar("Faca");
    irpara(240, 40);
    EXPECT_EQ(lutas, 7);
    caixas.clear();
    viajarpara("C:\\VELMORA\\FASE10.RPG");
    EXPECT_TRUE(contem(caixas.texts(), "-Ahhhh!!!!! Aquilo era um chão falso!!!!"_cp1252));

    // FASE10 and FASE11: the jailer's club, and the cell, without weapons.
    irpara(70, 120);
    caixas.clear();
    viajarpara("C:\\VELMORA\\FASE11.RPG");
    EXPECT_TRUE(contem(caixas.texts(), "Carcereiro Brutus: "));
    EXPECT_TRUE(contem(caixas.texts(), "Alguém: Acorde!!!"_cp1252));
    EXPECT_EQ(form->jogador->x, 160);
    EXPECT_EQ(form->jogador->y, 120);
    ASSERT_EQ(form->arma->count(), 1);
    EXPECT_EQ(form->arma->itemText(0), QStringLiteral("Murro e chute"));
    ASSERT_TRUE(carrega("Manga especial"));
    usar("Manga especial");
    EXPECT_EQ(form->nivel->text(), QStringLiteral("50"));
    EXPECT_TRUE(carrega("Bazuca Secreta"));

    // FASE12: himself again in the armoury; the heavy machine gun.
    viajarpara("C:\\VELMORA\\FASE12.RPG");
    EXPECT_EQ(form->jogador->x, 100);
    EXPECT_EQ(form->jogador->y, 100);
    irpara(50, 170);
    irpara(50, 30);
    usar("Metralhadora pesada");
    usar("Cantil da Iara");
    viajarpara("c:\\velmora\\laboratorio.rpg");

    // The laboratory: the kit, the commander (the heavy machine gun and the mango's aim), the
    // general, and the flight home.
    irpara(60, 180);
    usar("Kit do laboratório"_cp1252);
    armar("Metralhadora pesada");
    irpara(150, 140);
    EXPECT_EQ(lutas, 8);
    EXPECT_FALSE(form->mapa->pessoas[1].ativo);
    caixas.clear();
    irpara(150, 40);
    EXPECT_TRUE(contem(caixas.texts(), "General Otávio Brandão: "_cp1252));
    viajarpara("c:\\velmora\\tut1.rpg");
    EXPECT_EQ(form->jogador->x, 280);
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(form->jogador->forca, 100);
    std::cout << "strength " << form->jogador->forca << ", experience "
              << form->jogador->experiencia << ", battles " << lutas << '\n';
}

TEST_F(Missao, APlayerWhoRushesBareHandedAtTheFirstLegionarioLoses) {
    pousar();
    viajarpara("C:\\VELMORA\\FASE2.RPG");
    ASSERT_EQ(form->arma->currentText(), QStringLiteral("Murro e chute"));
    caixas.clear();
    form->guardado([&] { irpara(230, 60); });
    EXPECT_EQ(lutas, 1);
    ASSERT_FALSE(caixas.texts().empty());
    EXPECT_EQ(caixas.texts().back(), "JOGO ACABADO: VOCÊ PERDEU"_cp1252);
    EXPECT_FALSE(form->isVisible()) << "the main window closed";
}
