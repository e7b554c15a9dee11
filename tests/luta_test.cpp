// The battle window: the blows, the count-down of the shown strengths, victory and its rewards,
// defeat, and what the main window does meanwhile.
#include "game/cena.h"
#include "platform/cp1252.h"
#include "platform/gamepath.h"
#include "platform/qttext.h"
#include "platform/random.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace platform::literals;

namespace {

// The shown strengths count down a point a tick, never more than a blow took.
constexpr int maisdoquequalquercontagem = 1'000'000;

// A seed whose first draw of 0 to 999, the precision attack's, is that one.
std::optional<std::uint32_t> sementecomprimeirosorteio(std::uint32_t sorteio) {
    // Roughly one seed in a thousand gives a wanted draw, so the search normally ends long before
    // its limit. The guard is made anew in each round, so what is compared is the first draw after
    // seeding and not a later one.
    for (std::uint32_t semente = 0; semente < 1'000'000; ++semente) {
        const platform::RandomSeedGuard guarda(semente);
        if (platform::randomBelow(1000) == sorteio) {
            return semente;
        }
    }
    // Reached for a draw that no seed in the range gives, such as 1000 or more; the caller must
    // test the result before using it.
    return std::nullopt;
}

// The last box of a defeat. It stands here because two tests compare with it, one as the end of
// the list of boxes and one to catch the moment it opens.
const std::string comof9 =
    "Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada deste mapa."_cp1252;

// Plays whole battles without real time or a user: conversa opens the battle window,
// janelas.whileOpen runs while it is open and presses Atacar, and caixas records each box. The
// tests then compare the boxes, the fighters in partida and the labels of the main window.
class Batalha : public Janela {
protected:
    // The boxes are cleared after the new game has begun, so that a test's list starts with the
    // battle's own talk.
    void SetUp() override {
        comecar();
        caixas.clear();
        // The enemy's line and the boxes of each turn are the talk of every battle; a test looks
        // at them where they are its subject. Any other box must be looked at.
        caixas.scenery = [](const ScriptedMessageBoxes::Shown& caixa) {
            // The blows and the prize are matched by their beginnings because the number in them
            // varies. The defeat box and the one about F9 are left out on purpose of this list, so
            // a battle lost by surprise does not pass as ordinary talk.
            const auto& t = caixa.text;
            return caixa.kind == ScriptedMessageBoxes::Shown::Kind::ok &&
                   (t == "Pessoa 1: Em guarda!" || t == "Ataque de precisão!!!"_cp1252 ||
                    t.starts_with("Você retirou "_cp1252) || t.starts_with("Ele retirou "_cp1252) ||
                    t.starts_with("Você ganhou "_cp1252));
        };
    }

    // Person 1 next to the player, hostile.
    tpessoa& inimigo(std::int32_t forca) {
        // The reference is to the person in the map itself, so a test can watch its strength
        // change during the battle. Calling this again revives the same person with a fresh
        // strength.
        auto& p = partida->mapa->pessoas[1];
        p.x = partida->jogador->x;
        p.y = partida->jogador->y + 10;
        p.ativo = true;
        p.fala = "Em guarda!";
        p.forca = forca;
        return p;
    }

    // The member hides the free function of the same name, hence the :: in the call. The list must
    // be filled again before the selection, which takes its last entry and so counts on the new
    // weapon standing there.
    void armar(const std::string& arma) {
        ::armar(*partida, arma);
        form->vista().mostrararmas();
        form->arma->setCurrentIndex(form->arma->count() - 1);
    }

    // One press of "Atacar", then the count-down's own timer ticking, as the window system would
    // tick it, until the button comes back (or the window has gone); answers how many ticks it
    // took, or nothing when the button stays off with no count-down running to bring it back, a
    // battle that could never go on.
    std::optional<int> atacar() {
        // The boxes of the turn open and are answered inside this click. After a turn that ends
        // the battle the window is already hidden, the loop does not run and the answer is 0
        // ticks, which is still a valid answer.
        luta->Atacar->click();
        int tiques = 0;
        while (luta->isVisible() && !luta->Atacar->isEnabled()) {
            // Checked before each tick: with the timer off nothing would enable the button again,
            // and the loop would go round until its limit.
            if (!luta->Timer1->Enabled()) {
                ADD_FAILURE() << "Atacar stays off and the count-down does not run";
                return std::nullopt;
            }
            // A count-down that keeps running without reaching its end fails the test here instead
            // of hanging it.
            if (tiques == maisdoquequalquercontagem) {
                ADD_FAILURE() << "the count-down does not end";
                return std::nullopt;
            }
            luta->Timer1->tick();
            ++tiques;
        }
        return tiques;
    }

    // A new game's battle with `arma` against an enemy of strength `forca`, fought to its end:
    // the boxes it showed.
    std::vector<std::string> lutaarmadacontra(const std::string& arma, std::int32_t forca) {
        // The new game puts strength, experience, weapons and accuracy back, so that cases run one
        // after another do not feed on each other's prizes.
        comecar();
        caixas.clear();
        armar(arma);
        inimigo(forca);
        // The turns are thrown away; what counts here is the boxes and the state left in partida.
        lutarate();
        return caixas.texts();
    }

    // Attacks until the window or the whole game closes, or the battle can go no further.
    void atacaraofim() {
        // The optional is tested for having a value, not for its number: a last turn of 0 ticks
        // counts as true, and only a stuck battle gives false.
        while (luta->isVisible() && form->isVisible() && atacar()) {
        }
    }

    // Presses "Atacar" until the battle ends, writing down each turn.
    struct Turno {
        // The real strengths after the turn, taken from partida and not from the labels. On a
        // winning turn the enemy's can be below 0.
        std::int32_t inimigo;
        std::int32_t jogador;
        int tiques;
    };
    // Sets janelas.whileOpen itself, so a test that uses it cannot keep a script of its own there;
    // caixas.whileOpen stays free for the test. The turn that ends the battle is recorded too.
    std::vector<Turno> lutarate() {
        std::vector<Turno> turnos;
        janelas.whileOpen = [&](QDialog&) {
            while (luta->isVisible() && form->isVisible()) {
                const auto tiques = atacar();
                // The failure is already reported by atacar; returning leaves the turns so far for
                // the test to compare.
                if (!tiques) {
                    return;
                }
                // partida->inimigo is the index of the person being fought, so the strength read
                // is that of the fighter in this battle.
                turnos.push_back({partida->mapa->pessoas[partida->inimigo].forca,
                                  partida->jogador->forca, *tiques});
            }
        };
        // The loop above also asks whether the main window is visible, since a defeat closes it.
        // Without this show no turn would be played.
        form->show();
        form->guardado([&] { ::conversa(form->jogo()); });
        return turnos;
    }
};

// The enemy goes 30, 19, 8, -3 under blows of 11. Its counter-blow fits what it has left div 10
// plus 1: 19 gives 2, 8 gives 1, and -3 gives 1 as well, because the division drops the fraction
// towards zero.
TEST_F(Batalha, TheKnifeBeatsAnEnemyOfThirtyInThreeTurns) {
    platform::RandomSeedGuard sorteio(0);
    armar("Faca");
    inimigo(30);
    const auto turnos = lutarate();
    ASSERT_EQ(turnos.size(), 3u);
    EXPECT_EQ(turnos[0].inimigo, 19);
    EXPECT_EQ(turnos[0].jogador, 98);
    EXPECT_EQ(turnos[0].tiques, 11) << "the larger of the two blows, a point each 100 ms";
    EXPECT_EQ(turnos[1].inimigo, 8);
    EXPECT_EQ(turnos[1].jogador, 97);
    EXPECT_EQ(turnos[1].tiques, 11);
    EXPECT_EQ(partida->jogador->experiencia, 104);
    // 97 after the second turn, plus the prize of 4, less the last counter-blow of 1.
    EXPECT_EQ(partida->jogador->forca, 100);
    // The prize fits the enemy's strength at the start, 30 div 10 plus 1.
    EXPECT_EQ(partida->premio, 4);
    EXPECT_EQ(rotulo(form->nivel), "0,1");
    EXPECT_EQ(rotulo(form->exp), "104");
    EXPECT_EQ(rotulo(form->vida), "100") << "what the counter-blow after the victory left";
    // On the winning turn the prize box comes before the box of the blow that won, and the beaten
    // enemy's counter-blow comes last.
    EXPECT_EQ(caixas.texts(), (std::vector<std::string>{
                                  "Pessoa 1: Em guarda!",
                                  "Você retirou 11 da força do inimigo"_cp1252,
                                  "Ele retirou 2 da sua força"_cp1252,
                                  "Você retirou 11 da força do inimigo"_cp1252,
                                  "Ele retirou 1 da sua força"_cp1252,
                                  "Você ganhou 4 de força!"_cp1252,
                                  "Você retirou 11 da força do inimigo"_cp1252,
                                  "Ele retirou 1 da sua força"_cp1252,
                              }));
    EXPECT_FALSE(partida->mapa->pessoas[1].ativo);
    EXPECT_FALSE(luta->isVisible());
    EXPECT_FALSE(luta->Timer1->Enabled()) << "stopped once the window has closed";
    // The four long-step buttons are disabled for the length of the battle and must come back with
    // its end, or the player could not walk on.
    for (auto* comando : {form->Cima1, form->Baixo1, form->Direita1, form->Esquerda1}) {
        EXPECT_TRUE(comando->isEnabled()) << comando->objectName().toStdString();
    }
    EXPECT_TRUE(form->timerjogo->Enabled());
}

// Each blow, the victory and the defeat sound on the device as their box opens, over the music,
// which plays on untouched.
TEST_F(Batalha, TheBattlesEffectsSoundWithTheirBoxes) {
    struct Caso {
        const char* nome;
        std::int32_t forcadojogador;
        std::vector<std::string> ouvido;
    };
    const std::string golpe = "effect c:\\velmora\\efeitos\\golpe.wav";
    const std::string ferido = "effect c:\\velmora\\efeitos\\ferido.wav";
    // In the second case the player has 2 and the counter-blow takes 2, so exactly 0 is already a
    // defeat. The defeat's sound and box then take the place of the wound's, and the battle ends
    // after one turn.
    const Caso casos[] = {
        {"won in three turns",
         100,
         {golpe, "box Você retirou 11 da força do inimigo"_cp1252, ferido,
          "box Ele retirou 2 da sua força"_cp1252, golpe,
          "box Você retirou 11 da força do inimigo"_cp1252, ferido,
          "box Ele retirou 1 da sua força"_cp1252, "effect c:\\velmora\\efeitos\\vitoria.wav",
          "box Você ganhou 4 de força!"_cp1252, golpe,
          "box Você retirou 11 da força do inimigo"_cp1252, ferido,
          "box Ele retirou 1 da sua força"_cp1252}},
        {"lost at the first turn",
         2,
         {golpe, "box Você retirou 11 da força do inimigo"_cp1252,
          "effect c:\\velmora\\efeitos\\derrota.wav", "box JOGO ACABADO: VOCÊ PERDEU"_cp1252,
          "box Da próxima vez que abrir o jogo, aperte F9 para continuar da entrada deste "
          "mapa."_cp1252}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        comecar();
        // Seeded after the new game and anew for each case, so both battles start from the same
        // draws.
        platform::RandomSeedGuard sorteio(0);
        armar("Faca");
        inimigo(30);
        partida->jogador->forca = caso.forcadojogador;
        // The boxes are written into the sound device's own list of calls, which gives one
        // sequence where the order of a sound and its box can be compared.
        caixas.whileOpen = [this](const ScriptedMessageBoxes::Shown& caixa) {
            som.calls.push_back("box " + caixa.text);
        };
        // Only the length of this copy is used: it marks where the calls of the battle begin,
        // after what the new game has already played.
        const auto musica = som.calls;
        lutarate();
        // Taken off so that boxes of the next case's new game are not written among the sounds
        // before its own mark is set.
        caixas.whileOpen = nullptr;
        std::vector<std::string> ouvido(
            som.calls.begin() + static_cast<std::ptrdiff_t>(musica.size()), som.calls.end());
        ouvido.erase(ouvido.begin()); // the enemy's line, before the battle
        EXPECT_EQ(ouvido, caso.ouvido);
        caixas.clear();
    }
}

// The winning turn's boxes come up over the battle window, which closes once they are read.
TEST_F(Batalha, TheBattleWindowStaysShownUnderTheBoxesOfTheWinningTurn) {
    platform::RandomSeedGuard sorteio(0);
    armar("Faca");
    inimigo(30);
    // Each box with whether the battle window was visible at the moment it opened; looking after
    // the battle would come too late.
    std::vector<std::pair<std::string, bool>> vistas;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        vistas.emplace_back(caixa.text, luta->isVisible());
    };
    lutarate();
    // Stops the test before the subtraction below could step back past the beginning of a shorter
    // list.
    ASSERT_GE(vistas.size(), 3u);
    const std::vector<std::pair<std::string, bool>> ultimas(vistas.end() - 3, vistas.end());
    EXPECT_EQ(ultimas, (std::vector<std::pair<std::string, bool>>{
                           {"Você ganhou 4 de força!"_cp1252, true},
                           {"Você retirou 11 da força do inimigo"_cp1252, true},
                           {"Ele retirou 1 da sua força"_cp1252, true},
                       }));
    EXPECT_FALSE(luta->isVisible()) << "closed once the handler returned";
}

TEST_F(Batalha, WhileTheWindowIsOpenTheMainWindowStandsStill) {
    // The bazooka takes 100001, so the single Enter at the end of the script wins the battle and
    // lets conversa return.
    armar("Bazuca Secreta");
    inimigo(50);
    // Shows that the script ran at all; if the window never opened, none of the expectations
    // inside it would be checked and the test would pass empty.
    bool olhou = false;
    janelas.whileOpen = [&](QDialog&) {
        olhou = true;
        EXPECT_FALSE(form->timerjogo->Enabled());
        EXPECT_TRUE(form->timervida->Enabled());
        EXPECT_TRUE(form->Timermusica->Enabled());
        for (auto* comando : {form->Cima1, form->Baixo1, form->Direita1, form->Esquerda1}) {
            EXPECT_FALSE(comando->isEnabled()) << comando->objectName().toStdString();
        }
        EXPECT_TRUE(form->Baixo2->isEnabled()) << "the short steps are left alone";
        EXPECT_TRUE(luta->isModal());
        EXPECT_EQ(luta->jogs1->title(), QStringLiteral("Heitor Vaz"));
        EXPECT_EQ(luta->jogs2->title(), QStringLiteral("Pessoa 1"));
        // Before the first turn the shown strengths equal the real ones; they part only when a
        // blow falls and the count-down has to catch up.
        EXPECT_EQ(luta->forca1->text(), QStringLiteral("100"));
        EXPECT_EQ(luta->forca2->text(), QStringLiteral("50"));
        EXPECT_EQ(luta->im1->picturePath(), "c:\\velmora\\gráficos\\frente.bmp"_cp1252);
        EXPECT_EQ(luta->im2->picturePath(), figuradapessoa(1, "frente", 1));
        EXPECT_TRUE(luta->Atacar->isEnabled());
        QTest::keyClick(luta.get(), Qt::Key_Return);
    };
    // Both timers are switched on first, so that finding them on during the battle means the
    // battle left them alone. Only the game's own timer is stopped.
    form->timervida->setEnabled(true);
    form->Timermusica->setEnabled(true);
    ::conversa(form->jogo());
    EXPECT_TRUE(olhou);
    EXPECT_FALSE(partida->mapa->pessoas[1].ativo) << "Enter pressed Atacar";
    EXPECT_EQ(luta->size(), QSize(348, 244));
    EXPECT_TRUE(luta->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Calls dano directly, without a window or turns, so each row shows one blow's size alone.
TEST_F(Batalha, TheBlowDependsOnTheNameTheExperienceAndTheWeapon) {
    struct Caso {
        const char* nome;
        std::int32_t experiencia;
        std::string arma;
        std::int32_t dano;
    };
    // With experience e the knife fits e div 10 plus 1: 100 gives 11, 47 gives 5, -15 gives -1 + 1
    // = 0. The revolver fits e div 5 plus 1, the bazooka e times 1000 plus 1. At the largest
    // experience that product wraps in 32 bits to -1000, hence -999. Names count by case and
    // accent, but a longer name beginning with "Metralhadora" still counts as one.
    const Caso casos[] = {
        {"Heitor Vaz", 100, "Murro e chute", 1},
        {"Heitor Vaz", 100, "", 1},
        {"Heitor", 100, "Murro e chute", 100},
        {"Heitor Vaz", 100, "Faca", 11},
        {"Heitor", 100, "Faca", 11},
        {"Heitor Vaz", 100, "Revólver"_cp1252, 21},
        {"Heitor Vaz", 100, "Revolver", 1},
        {"Heitor Vaz", 100, "Metralhadora", 11},
        {"Heitor Vaz", 100, "Metralhadora .50", 11},
        {"Heitor Vaz", 100, "Metralhador", 1},
        {"Heitor Vaz", 100, "metralhadora", 1},
        {"Heitor Vaz", 100, "Bazuca Secreta", 100001},
        {"Heitor Vaz", 47, "Faca", 5},
        {"Heitor Vaz", -15, "Faca", 0},
        {"Heitor Vaz", 2147483647, "Bazuca Secreta", -999},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.nome) + " with \"" + platform::cp1252ToUtf8(caso.arma) +
                     "\"");
        partida->jogador->nome = caso.nome;
        partida->jogador->experiencia = caso.experiencia;
        // An empty name stands for no weapon selected at all, which must strike like the bare
        // fists and not fail on the missing entry.
        if (caso.arma.empty()) {
            form->arma->setCurrentIndex(-1);
        } else {
            armar(caso.arma);
        }
        EXPECT_EQ(dano(form->jogo(), inimigo(30)), caso.dano);
    }
    // A precision attack would have shown its box, so the blows above are all plain ones and no
    // draw has altered their figures.
    EXPECT_TRUE(caixas.shown().empty());
}

TEST_F(Batalha, APrecisionAttackNeedsTheAccuracyLevel) {
    struct Caso {
        const char* nivel;
        int precisos; // of 200 blows
    };
    // These ends do not depend on the seed: no draw from 0 to 999 lies below 0, and every one lies
    // below 1000 or 1500.
    const Caso casos[] = {{"0", 0}, {"-5", 0}, {"100", 200}, {"150", 200}};
    for (const auto& caso : casos) {
        platform::RandomSeedGuard sorteio(7);
        partida->contadores.nivel = caso.nivel;
        // Changing the counter alone is not enough; the level must also be written to its label,
        // since the label's text is what is read as a number.
        form->vista().mostrarcontadores();
        caixas.clear();
        int precisos = 0;
        for (int i = 0; i < 200; ++i) {
            // 290 tells a precision attack apart: it fits (30 - 1) times 10, while the plain blow
            // of this fighter is 1. The enemy is set to 30 again each time to keep that figure.
            precisos += dano(form->jogo(), inimigo(30)) == 290 ? 1 : 0;
        }
        EXPECT_EQ(precisos, caso.precisos) << caso.nivel;
        EXPECT_EQ(caixas.shown().size(), static_cast<std::size_t>(caso.precisos)) << caso.nivel;
    }
    partida->contadores.nivel = "50";
    form->vista().mostrarcontadores();
    platform::RandomSeedGuard sorteio(7);
    int precisos = 0;
    for (int i = 0; i < 1000; ++i) {
        precisos += dano(form->jogo(), inimigo(30)) == 290 ? 1 : 0;
    }
    // Around 500 are expected of 1000 blows. The limits are wide, and the fixed seed gives the
    // same count on each run, so the test does not fail by chance.
    EXPECT_GT(precisos, 400);
    EXPECT_LT(precisos, 600);
}

// The draw of 0 to 999 must lie strictly below ten times the accuracy: at "0,1" only a draw of 0
// makes a precision attack, one draw in a thousand.
TEST_F(Batalha, APrecisionAttackNeedsADrawStrictlyBelowTenTimesTheAccuracy) {
    struct Caso {
        const char* nivel;
        std::uint32_t sorteio;
        bool preciso;
    };
    // The pairs sit on both sides of each limit: "1" gives 10, so 9 passes and 10 does not; "100"
    // gives 1000, so even the highest draw, 999, passes; "0" gives 0, which not even a draw of 0
    // is below.
    const Caso casos[] = {
        {"0,1", 0, true},  {"0,1", 1, false},  {"1", 9, true},     {"1", 10, false},
        {"50", 499, true}, {"50", 500, false}, {"100", 999, true}, {"0", 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.nivel) + ", draw " + std::to_string(caso.sorteio));
        // The chosen seed fixes only the first draw, so the test also depends on dano drawing for
        // precision before anything else.
        const auto semente = sementecomprimeirosorteio(caso.sorteio);
        ASSERT_TRUE(semente);
        partida->contadores.nivel = caso.nivel;
        form->vista().mostrarcontadores();
        caixas.clear();
        // Made last, right before the blow, so that neither the search above nor the refreshed
        // labels can use up the draw it prepares.
        platform::RandomSeedGuard sorteio(*semente);
        EXPECT_EQ(dano(form->jogo(), inimigo(30)), caso.preciso ? 290 : 1);
        EXPECT_EQ(caixas.texts(), caso.preciso
                                      ? std::vector<std::string>{"Ataque de precisão!!!"_cp1252}
                                      : std::vector<std::string>{});
    }
}

// The blow fits (1 - 1) times 10, which is 0, so the enemy keeps its 1 and strikes back with 1 div
// 10 plus 1, taking the player from 100 to 99.
TEST_F(Batalha, APrecisionAttackOnAnEnemyOfOneTakesNothingAndTheCounterBlowComes) {
    partida->contadores.nivel = "100";
    form->vista().mostrarcontadores();
    auto& p = inimigo(1);
    janelas.whileOpen = [&](QDialog&) {
        atacar();
        EXPECT_EQ(p.forca, 1);
        // Ends the battle by hand: at this accuracy each turn would take 0 again, and the enemy
        // could never be beaten.
        luta->hide();
    };
    ::conversa(form->jogo());
    EXPECT_EQ(caixas.texts(), (std::vector<std::string>{
                                  "Pessoa 1: Em guarda!",
                                  "Ataque de precisão!!!"_cp1252,
                                  "Você retirou 0 da força do inimigo"_cp1252,
                                  "Ele retirou 1 da sua força"_cp1252,
                              }));
    EXPECT_EQ(partida->jogador->forca, 99);
}

TEST_F(Batalha, AVictoryCloseToZeroStillCostsAPoint) {
    struct Caso {
        std::int32_t forca;
        std::string arma;
        bool contragolpe;
    };
    // The limit follows from what is left div 10 plus 1, with the fraction dropped towards zero:
    // -9 gives 0 + 1 = 1, while -10 gives -1 + 1 = 0. A counter-blow of 0 or less shows no box and
    // takes nothing.
    const Caso casos[] = {
        {1, "Murro e chute", true},    // 0 left
        {11, "Faca", true},            // 0 left
        {2, "Faca", true},             // -9 left
        {1, "Faca", false},            // -10 left
        {30, "Bazuca Secreta", false}, // far below
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.forca) + " against " + caso.arma);
        const auto textos = lutaarmadacontra(caso.arma, caso.forca);
        // The boxes read below by position are the enemy's line at 0, the prize at 1, the winning
        // blow at 2 and, if there is one, the counter-blow at 3.
        ASSERT_GE(textos.size(), 3u);
        EXPECT_TRUE(textos[1].starts_with("Você ganhou "_cp1252));
        EXPECT_TRUE(textos[2].starts_with("Você retirou "_cp1252));
        EXPECT_EQ(textos.size(), caso.contragolpe ? 4u : 3u);
        // An enemy of 1 gives 1, one of 11 gives 2 and one of 30 gives 4. The player of 100 who
        // beats the 11 with the knife thus ends at 100 + 2 - 1 = 101.
        const auto premio = caso.forca / 10 + 1;
        EXPECT_EQ(partida->jogador->forca, 100 + premio - (caso.contragolpe ? 1 : 0));
        if (caso.contragolpe) {
            EXPECT_EQ(textos[3], "Ele retirou 1 da sua força"_cp1252);
        }
    }
}

// The beaten enemy's last blow comes after the victory has shown the strength; once the battle's
// boxes are read, the life label shows what that blow left, and with no such blow what the
// victory gave.
TEST_F(Batalha, AfterAWonBattleTheLifeLabelShowsTheStrengthAsItStands) {
    struct Caso {
        const char* como;
        std::int32_t forca;
        std::string arma;
        std::vector<std::string> ultimascaixas;
        const char* vida;
    };
    // The first two cases both end at 101 by different ways, 100 + 2 - 1 and 100 + 1, so the boxes
    // are compared too. The label alone would not tell them apart.
    const Caso casos[] = {
        {"the enemy left at 0 takes a point",
         11,
         "Faca",
         {"Você ganhou 2 de força!"_cp1252, "Você retirou 11 da força do inimigo"_cp1252,
          "Ele retirou 1 da sua força"_cp1252},
         "101"},
        {"the enemy left at -10 takes none",
         1,
         "Faca",
         {"Você ganhou 1 de força!"_cp1252, "Você retirou 11 da força do inimigo"_cp1252},
         "101"},
        {"the bazooka leaves the enemy far below 0",
         30,
         "Bazuca Secreta",
         {"Você ganhou 4 de força!"_cp1252, "Você retirou 100001 da força do inimigo"_cp1252},
         "104"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        const auto textos = lutaarmadacontra(caso.arma, caso.forca);
        const auto ultimas = static_cast<std::ptrdiff_t>(caso.ultimascaixas.size());
        // Compared as signed numbers, and asserted first, because the next step goes back that
        // many places from the end.
        ASSERT_GE(std::ssize(textos), ultimas);
        EXPECT_EQ(std::vector<std::string>(textos.end() - ultimas, textos.end()),
                  caso.ultimascaixas)
            << "the same boxes in the same order";
        EXPECT_EQ(rotulo(form->vida), caso.vida);
        // The label is also held against the real strength, so the two cannot drift apart even if
        // the expected text were changed.
        EXPECT_EQ(rotulo(form->vida), std::to_string(partida->jogador->forca));
    }
}

// The count-down goes on while the boxes of a turn are open, as a modal box lets timers tick: the
// strength a turn pushed below 0 is raised to 0 under the next box, and the shown one follows it.
TEST_F(Batalha, UnderTheCounterBlowBoxOfAVictoryTheCountDownRaisesTheEnemyToZero) {
    platform::RandomSeedGuard sorteio(0);
    armar("Faca");
    auto& p = inimigo(30);
    // Stays empty if the box looked for never comes, which the comparison at the end then reports.
    std::optional<std::int32_t> antes;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        // The second turn shows the very same text, as an enemy of 8 also takes 1. The person is
        // inactive only after the victory, and that picks out the last box.
        if (caixa.text != "Ele retirou 1 da sua força"_cp1252 || p.ativo) {
            return;
        }
        antes = p.forca;
        EXPECT_TRUE(luta->Timer1->Enabled()) << "the counter-blow started the count-down again";
        // More ticks than the 8 the shown strength needs, so the test also sees that it stops at 0
        // and does not go below.
        for (int i = 0; i < 20; ++i) {
            luta->Timer1->tick();
        }
    };
    lutarate();
    EXPECT_EQ(antes, std::optional<std::int32_t>(-3)) << "the third blow of 11 left 8 - 11";
    EXPECT_EQ(p.forca, 0);
    EXPECT_EQ(luta->forca2->text(), QStringLiteral("0")) << "counted down from 8";
}

// With the fists the player takes 1 from the 200, and the 199 left strike back with 20, far more
// than the player's 5.
TEST_F(Batalha, UnderTheDefeatBoxTheCountDownRaisesThePlayerToZero) {
    partida->jogador->forca = 5;
    inimigo(200);
    std::vector<std::pair<std::int32_t, std::string>> vistos;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        if (caixa.text != "JOGO ACABADO: VOCÊ PERDEU"_cp1252) {
            return;
        }
        // The first pair is taken before any tick: the real strength is already below 0 while the
        // label still shows the 5 from before the blow.
        vistos.emplace_back(partida->jogador->forca, luta->forca1->text().toStdString());
        // One tick raises the real strength to 0 at once, while the shown one needs five to come
        // down from 5. The sixth shows that it then rests at 0.
        for (int i = 0; i < 6; ++i) {
            luta->Timer1->tick();
            vistos.emplace_back(partida->jogador->forca, luta->forca1->text().toStdString());
        }
    };
    lutarate();
    EXPECT_EQ(vistos, (std::vector<std::pair<std::int32_t, std::string>>{
                          {-15, "5"}, // 5 - (199 div 10 + 1)
                          {0, "4"},
                          {0, "3"},
                          {0, "2"},
                          {0, "1"},
                          {0, "0"},
                          {0, "0"},
                      }));
}

// The count-down's handler on its own, called by hand: in play the timer is already off once a
// bazooka victory is over, since no counter-blow starts it again. It pins the handler's rule that
// the two tests above meet in play: a real strength below 0 counts as 0, and the shown one walks
// down to it a point a tick.
TEST_F(Batalha, Timer1TimerRaisesANegativeStrengthToZeroAndCountsTheShownOneDownToIt) {
    armar("Bazuca Secreta");
    auto& p = inimigo(30);
    std::vector<std::string> mostrados;
    janelas.whileOpen = [&](QDialog&) {
        luta->Atacar->click();
        // 30 - 100001. The shown strength still stands at 30, so the walk down takes 30 calls and
        // not a hundred thousand.
        EXPECT_EQ(p.forca, -99971);
        for (int i = 0; i < 40; ++i) {
            luta->Timer1Timer();
            mostrados.push_back(luta->forca2->text().toStdString());
        }
    };
    ::conversa(form->jogo());
    EXPECT_EQ(p.forca, 0) << "the count-down raises a negative strength to 0";
    EXPECT_EQ(mostrados.front(), "29");
    // Index 29 is the thirtieth call, the first to show 0; the ten after it must leave it there.
    EXPECT_EQ(mostrados[29], "0");
    EXPECT_EQ(mostrados.back(), "0");
}

// Every turn that does not end the game writes the two fighters' names over their sides again.
TEST_F(Batalha, EachTurnWritesTheFightersNamesOverTheirSidesAgain) {
    armar("Faca");
    // Strong enough to last both turns: blows of 11 leave 189 and then 178. The player, losing 19
    // and 18, still has 63.
    inimigo(200);
    std::vector<std::pair<QString, QString>> titulos;
    janelas.whileOpen = [&](QDialog&) {
        for (int turno = 0; turno < 2; ++turno) {
            // The titles are spoiled before each turn, because names still standing from the
            // opening of the window would prove nothing.
            luta->jogs1->setTitle(QString());
            luta->jogs2->setTitle(QStringLiteral("jogs2"));
            atacar();
            titulos.emplace_back(luta->jogs1->title(), luta->jogs2->title());
        }
        // Closes the window with both fighters standing, since only two turns are wanted here.
        luta->hide();
    };
    ::conversa(form->jogo());
    const std::pair<QString, QString> nomes{QStringLiteral("Heitor Vaz"),
                                            QStringLiteral("Pessoa 1")};
    EXPECT_EQ(titulos, (std::vector<std::pair<QString, QString>>{nomes, nomes}));
}

TEST_F(Batalha, AWeaponOtherThanTheKnifeTheFistsAndTheBazookaWearsOut) {
    struct Caso {
        std::string arma;
        bool fica;
    };
    // Only the exact spelling spares a weapon: "faca" in small letters is used up, although "Faca"
    // is kept.
    const Caso casos[] = {
        {"Faca", true},
        {"Murro e chute", true},
        {"Bazuca Secreta", true},
        {"Revólver"_cp1252, false},
        {"Metralhadora .50", false},
        {"Estilingue", false},
        {"faca", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(platform::cp1252ToUtf8(caso.arma));
        comecar();
        caixas.clear();
        // A new game already has the fists, as the last entry and selected, so adding them would
        // only make a second one.
        if (caso.arma != "Murro e chute") {
            armar(caso.arma);
        }
        // Counted after the weapon was added and before the battle, so one entry fewer means that
        // this weapon is gone. A kept one stays selected at the last place, antes - 1.
        const int antes = form->arma->count();
        inimigo(1);
        partida->jogador->nome = "Outro";
        lutarate();
        EXPECT_FALSE(partida->mapa->pessoas[1].ativo);
        EXPECT_EQ(form->arma->count(), caso.fica ? antes : antes - 1);
        EXPECT_EQ(form->arma->currentIndex(), caso.fica ? antes - 1 : -1)
            << "a worn-out weapon leaves nothing selected";
    }
    // Goes on with the game of the last case and takes the selection away, to reach the path where
    // there is no entry to remove.
    form->arma->setCurrentIndex(-1);
    inimigo(1);
    partida->jogador->nome = "Outro";
    const int antes = form->arma->count();
    lutarate();
    EXPECT_EQ(form->arma->count(), antes) << "with nothing selected nothing wears out";
}

TEST_F(Batalha, AccuracyGrowsByATenthUpToOneHundred) {
    // The limit is tested on the level before it grows, not on the result: 99,95 is below 100 and
    // so becomes 100,05, while 100 itself no longer moves. The decimal sign is a comma both when
    // read and when written.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "0,1"},
        {"50", "50,1"},
        {"99,9", "100"},
        {"99,95", "100,05"},
        {"100", "100"},
        {"150", "150"},
        // A label that is no number reads as a very large one.
        {"abc", "abc"},
    };
    for (const auto& [antes, depois] : casos) {
        comecar();
        armar("Bazuca Secreta");
        partida->contadores.nivel = antes;
        form->vista().mostrarcontadores();
        // Strong enough that a precision attack beats it as well as the bazooka does.
        inimigo(2);
        lutarate();
        EXPECT_EQ(rotulo(form->nivel), depois) << antes;
    }
}

// The window has no control to close it; Escape and the window system's close, which a dialog
// takes as a cancel, end no battle either.
TEST_F(Batalha, NeitherEscapeNorClosingTheWindowLeavesTheBattle) {
    // Switched on beforehand so that finding it on at the end shows that the battle gave it back.
    form->timerjogo->setEnabled(true);
    auto& p = inimigo(30);
    janelas.whileOpen = [&](QDialog&) {
        QTest::keyClick(luta.get(), Qt::Key_Escape);
        EXPECT_TRUE(luta->isVisible()) << "Escape";
        luta->close();
        EXPECT_TRUE(luta->isVisible()) << "the window system's close";
        // The window is still fit to fight in after both attempts, and the battle has to be won
        // for conversa to return.
        atacaraofim();
    };
    form->show();
    form->guardado([&] { ::conversa(form->jogo()); });
    EXPECT_FALSE(p.ativo) << "fought to the victory";
    for (auto* comando : {form->Cima1, form->Baixo1, form->Direita1, form->Esquerda1}) {
        EXPECT_TRUE(comando->isEnabled()) << comando->objectName().toStdString();
    }
    EXPECT_TRUE(form->timerjogo->Enabled());
    EXPECT_TRUE(caixas.errors().empty());
}

TEST_F(Batalha, ADefeatShowsItsBoxAndTheWayBackWithF9AndEndsTheProgram) {
    partida->jogador->forca = 5;
    inimigo(200);
    // The map's item and another active person are laid on the player's own spot. After a defeat
    // neither may be dealt with any more, so the list below must end with the box about F9 and not
    // hold this person's line.
    partida->mapa->itemmapa.x = partida->jogador->x;
    partida->mapa->itemmapa.y = partida->jogador->y;
    auto& outro = partida->mapa->pessoas[3];
    outro.x = partida->jogador->x;
    outro.y = partida->jogador->y;
    outro.ativo = true;
    outro.fala = "Eu não devia aparecer.";
    lutarate();
    EXPECT_EQ(caixas.texts(), (std::vector<std::string>{
                                  "Pessoa 1: Em guarda!",
                                  "Você retirou 1 da força do inimigo"_cp1252,
                                  "JOGO ACABADO: VOCÊ PERDEU"_cp1252,
                                  comof9,
                              }));
    EXPECT_FALSE(form->isVisible()) << "the main window closed";
    EXPECT_FALSE(luta->isVisible());
    EXPECT_TRUE(caixas.errors().empty());
}

// The program returns what its event loop returns; a defeat ends that loop as the menu's "Sair"
// does, with code 0, once the last box has been read.
TEST_F(Batalha, ADefeatEndsTheEventLoopWithCodeZero) {
    partida->jogador->forca = 5;
    inimigo(200);
    janelas.whileOpen = [&](QDialog&) { atacaraofim(); };
    form->show();
    // Empty until the last box opens, so a box that never came is told apart from a main window
    // that had already closed.
    std::optional<bool> janelaaberta;
    caixas.whileOpen = [&](const ScriptedMessageBoxes::Shown& caixa) {
        if (caixa.text == comof9) {
            janelaaberta = form->isVisible();
        }
    };
    // Starts the battle from inside the event loop. Begun before exec, the defeat would ask a loop
    // to end that is not running yet, and exec would then go on waiting.
    QTimer::singleShot(0, form.get(), [&] { form->guardado([&] { ::conversa(form->jogo()); }); });
    QTimer seguranca;
    seguranca.setSingleShot(true);
    // If the defeat does not end the loop, this does so after 30 seconds with a code other than 0,
    // and the test fails instead of hanging.
    QObject::connect(&seguranca, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    seguranca.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(janelaaberta, std::optional<bool>(true)) << "the window waits for the last box";
    EXPECT_EQ(caixas.texts().back(), comof9);
}

TEST_F(Batalha, AFighterWhosePictureCannotBeReadLeavesTheMainWindowAsItWas) {
    form->timerjogo->setEnabled(true);
    // The picture im2 shows when a battle opens with person 1. It has to be changed before the
    // battle, as it is loaded on the way to opening the window.
    partida->mapa->pessoas[1].desenhos[1].frente = "c:\\velmora\\sumiu.bmp";
    auto& p = inimigo(10);
    // Starts from a step button, as in play, so that button's own state is covered by the checks
    // below as well. guardado turns the failed load into the error box compared next.
    form->guardado([&] { form->Baixo2Click(); });
    EXPECT_EQ(
        caixas.errors(),
        std::vector<std::string>{
            "Não foi possível abrir a imagem \"c:\\velmora\\sumiu.bmp\": File not found."_cp1252});
    // The failure comes before the window is shown, so no battle was begun and the person stays
    // active to be met again.
    EXPECT_EQ(janelas.shownCount, 0);
    EXPECT_FALSE(luta->isVisible());
    EXPECT_TRUE(p.ativo);
    for (auto* comando :
         {form->Cima1, form->Baixo1, form->Direita1, form->Esquerda1, form->Baixo2}) {
        EXPECT_TRUE(comando->isEnabled()) << comando->objectName().toStdString();
    }
    EXPECT_TRUE(form->timerjogo->Enabled());
}

TEST_F(Batalha, TheFightersArePaintedLargeWithCrispPixels) {
    // Ten pixels a side become 150, so each one covers 15. The change from red to blue at x = 5
    // must fall exactly between columns 74 and 75, and a smoothing scale would mix the two there.
    QImage retrato(10, 10, QImage::Format_RGB888);
    retrato.fill(Qt::red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 5; x < 10; ++x) {
            retrato.setPixelColor(x, y, Qt::blue);
        }
    }
    // The bottom left pixel, enlarged, covers columns 0 to 14 and rows 135 to 149; the point (3,
    // 147) looked at below lies inside it.
    retrato.setPixelColor(0, 9, QColor(255, 0, 255));
    const auto caminho = platform::resolveGamePath("c:\\velmora\\robo.bmp");
    ASSERT_TRUE(retrato.save(QString::fromStdString(caminho.string()), "BMP"));
    luta->im2->loadPicture("c:\\velmora\\robo.bmp");
    const auto imagem = luta->im2->grab().toImage();
    ASSERT_EQ(imagem.size(), QSize(150, 150));
    EXPECT_EQ(imagem.pixelColor(74, 20), QColor(Qt::red));
    EXPECT_EQ(imagem.pixelColor(75, 20), QColor(Qt::blue)) << "no blended column between them";
    EXPECT_NE(imagem.pixelColor(3, 147), QColor(255, 0, 255)) << "the key colour is see-through";
}

// The program makes the battle window when the first battle begins, not at its start, and fights
// every later battle in that same window.
TEST_F(Batalha, TheProgramMakesTheBattleWindowAtTheFirstBattleAndKeepsIt) {
    // The fixture's own battle window has to go first, or the search for a TForm2 under the main
    // window could find it. From here on luta is null, so atacar and lutarate cannot be used.
    luta.reset();
    LutaSobDemanda batalhas(*form, form->jogo(), janelas);
    form->registrarluta(batalhas);
    EXPECT_TRUE(form->findChildren<TForm2*>().isEmpty()) << "nothing made before a battle";
    platform::RandomSeedGuard sorteio(0);
    armar("Faca");
    std::vector<QDialog*> mostradas;
    janelas.whileOpen = [&mostradas](QDialog& janela) {
        mostradas.push_back(&janela);
        // The window comes only through the script's argument, so the fight is written out here
        // with that reference. A dialog of another type would throw at the cast.
        auto& batalha = dynamic_cast<TForm2&>(janela);
        while (batalha.isVisible()) {
            batalha.Atacar->click();
            while (batalha.isVisible() && !batalha.Atacar->isEnabled()) {
                batalha.Timer1->tick();
            }
        }
    };
    form->show();
    for (int vez = 0; vez < 2; ++vez) {
        // Revives the same person, whom the first battle left beaten and inactive; otherwise the
        // second round would have nobody to fight.
        inimigo(30);
        form->guardado([this] { ::conversa(form->jogo()); });
        EXPECT_FALSE(partida->mapa->pessoas[1].ativo) << "battle " << vez << " was won";
    }
    ASSERT_EQ(mostradas.size(), 2u);
    // The same address both times means the second battle opened the window of the first.
    EXPECT_EQ(mostradas[1], mostradas[0]);
    // Exactly one battle window belongs to the main window after two battles, so no second one was
    // made and left hidden.
    EXPECT_EQ(form->findChildren<TForm2*>(), QList<TForm2*>{dynamic_cast<TForm2*>(mostradas[0])});
}

} // namespace
