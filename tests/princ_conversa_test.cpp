// Meeting the persons nearby: who is met, the three scripted conversations and their branches, the
// lines, and the order of talk, gift, battle and pickup.
#include "game/roteiro.h"
#include "platform/cp1252.h"
#include "platform/hostpath.h"
#include "support/janela.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace platform::literals;

namespace {

using Caixa = ScriptedMessageBoxes::Shown;

Caixa ok(std::string texto) {
    return {Caixa::Kind::ok, std::move(texto)};
}

Caixa ok(marca linha) {
    return ok(fala(linha));
}

Caixa simnao(marca linha) {
    return {Caixa::Kind::yesNo, fala(linha)};
}

// Fixture that places persons round the player and calls conversa on the running game. The tests
// read the outcome from the recorded boxes, the count of windows opened and the person's own
// fields.
class Conversa : public Janela {
protected:
    // After the start-up the player stands at (160, 130); nobody is near him and no box is left.
    void SetUp() override {
        comecar();
        caixas.clear();
    }

    // Puts person i at (dx, dy) from the player, active, with a line.
    tpessoa& junto(std::uint8_t i, std::int32_t dx, std::int32_t dy, std::string falada = "Oi") {
        // A reference into the loaded map, so a test can still set forca or ativo after placing
        // the person, and see afterwards what conversa did to them. The place is counted from
        // where the player stands at this moment and does not follow him.
        auto& p = partida->mapa->pessoas[i];
        p.x = partida->jogador->x + dx;
        p.y = partida->jogador->y + dy;
        p.ativo = true;
        p.fala = std::move(falada);
        // Zero means he only talks: -1 gives an item, a value below -1 gives and then fights, and
        // a positive one fights.
        p.forca = 0;
        return p;
    }

    // Wins every battle at the first blow.
    void vencerlutas() {
        armar(*partida, "Bazuca Secreta");
        form->vista().mostrararmas();
        form->arma->setCurrentIndex(form->arma->count() - 1);
        // The battle window is open while conversa is still running, so the attack has to come
        // from this hook. One click is enough: the weapon takes 100001 and no opponent in these
        // tests has more than 30.
        janelas.whileOpen = [this](QDialog&) { luta->Atacar->click(); };
    }
};

// The limit is taken on each axis by itself, not along the diagonal: (29, 29) is about 41 pixels
// away and still meets, while (30, 0) is nearer and does not.
TEST_F(Conversa, APersonIsMetOnlyWithinTwentyNinePixelsOnBothAxes) {
    struct Caso {
        std::int32_t dx, dy;
        bool encontra;
    };
    const Caso casos[] = {
        {0, 0, true},    {29, 29, true},  {-29, -29, true}, {29, -29, true},
        {30, 0, false},  {0, 30, false},  {-30, 0, false},  {0, -30, false},
        {30, 29, false}, {29, 30, false}, {-29, 30, false}, {200, 0, false},
    };
    for (const auto& caso : casos) {
        junto(1, caso.dx, caso.dy, "Alto!");
        caixas.clear();
        ::conversa(form->jogo());
        EXPECT_EQ(caixas.shown().size(), caso.encontra ? 1u : 0u) << caso.dx << ", " << caso.dy;
    }
}

TEST_F(Conversa, APositionAtTheEdgeOfTheIntegersIsFarAway) {
    // In 32-bit arithmetic that wraps, the minimum less the maximum is 1, which would count as
    // standing beside him. The y of both is left equal, so only x can keep them apart.
    junto(1, 0, 0).x = std::numeric_limits<std::int32_t>::min();
    partida->jogador->x = std::numeric_limits<std::int32_t>::max();
    ::conversa(form->jogo());
    EXPECT_TRUE(caixas.shown().empty()) << "the distance is not taken modulo 2^32";
}

TEST_F(Conversa, AnInactivePersonNeverTalksGivesOrFights) {
    // A giver, a talker and a fighter in turn; forca must come back as it was put in, since a gift
    // would have changed it.
    for (const std::int32_t forca : {-1, 0, 5}) {
        auto& p = junto(1, 0, 0);
        p.forca = forca;
        p.ativo = false;
        ::conversa(form->jogo());
        EXPECT_TRUE(caixas.shown().empty()) << forca;
        EXPECT_EQ(janelas.shownCount, 0) << forca;
        EXPECT_EQ(p.forca, forca);
    }
}

TEST_F(Conversa, TheOrdinaryLineIsTheNameAndTheLine) {
    // The keyword is recognised by its exact capital letters at the start of the line. Once it
    // matches, an unknown or missing number shows nothing, as in FALAESPECIAL9; one letter short
    // or in small letters it is an ordinary line. An empty line still shows the name.
    const std::pair<std::string, std::vector<Caixa>> casos[] = {
        {"Bom dia, recruta!", {ok("Pessoa 1: Bom dia, recruta!")}},
        {"", {ok("Pessoa 1: ")}},
        {"FALAESPECIAL", {}},
        {"FALAESPECIAL9", {}},
        {"FALAESPECIALX e mais", {}},
        {"FALAESPECIA", {ok("Pessoa 1: FALAESPECIA")}},
        {"falaespecial1", {ok("Pessoa 1: falaespecial1")}},
    };
    for (const auto& [linha, esperado] : casos) {
        junto(1, 0, 0, linha);
        caixas.clear();
        ::conversa(form->jogo());
        EXPECT_EQ(caixas.shown(), esperado) << linha;
    }
}

TEST_F(Conversa, ASilentSpecialPersonStillGivesAndFights) {
    auto& p = junto(1, 0, 0, "FALAESPECIAL7");
    p.forca = -1;
    ::conversa(form->jogo());
    EXPECT_EQ(caixas.texts(),
              std::vector<std::string>{"Você recebeu de Pessoa 1 um Cantil!"_cp1252});
    EXPECT_EQ(p.forca, 0);

    vencerlutas();
    p.forca = 3;
    caixas.clear();
    ::conversa(form->jogo());
    EXPECT_EQ(janelas.shownCount, 1);
    EXPECT_EQ(caixas.texts().front(), "Você ganhou 1 de força!"_cp1252) << "no line before it";
}

TEST_F(Conversa, ScriptedConversationsFollowTheAnswers) {
    const auto a6 = fala(marca::A6) + "Heitor Vaz" + fala(marca::A6pergunta);
    struct Caso {
        const char* palavra;
        // Answers to the yes/no boxes in the order they appear; there are as many as simnao
        // entries in the row.
        std::vector<bool> respostas;
        bool roboempe;
        std::vector<Caixa> caixas;
        // The line that replaces the keyword in p.fala. It is shown at the end of the same
        // meeting, and alone at the next.
        std::string depois;
    };
    // In FALAESPECIAL1 one answer decides: a no runs on to A9, a yes stops at A10. In
    // FALAESPECIAL2 a no at B2 ends with B3, while a yes leads to the second question, B5. After
    // that a standing robot brings R1 to R4 whatever the answer; with the robot beaten, a no gives
    // B7 and a yes the third question, B9. FALAESPECIAL3 asks nothing.
    const std::vector<Caso> casos = {
        {"FALAESPECIAL1",
         {false},
         true,
         {ok(marca::A1), ok(marca::A2), simnao(marca::A3), ok(marca::A4), ok(marca::A5), ok(a6),
          ok(marca::A7), ok(marca::A8), ok(marca::A9)},
         "Então está bem!!"_cp1252},
        {"FALAESPECIAL1",
         {true},
         true,
         {ok(marca::A1), ok(marca::A2), simnao(marca::A3), ok(marca::A10)},
         "Então está bem!!"_cp1252},
        {"FALAESPECIAL2",
         {false},
         true,
         {ok(marca::B1), simnao(marca::B2), ok(marca::B3)},
         "E pense na guerra que pode haver!!!"},
        {"FALAESPECIAL2",
         {true, false},
         true,
         {ok(marca::B1), simnao(marca::B2), ok(marca::B4), simnao(marca::B5), ok(marca::B6),
          ok(marca::R1), ok(marca::R2), ok(marca::R3), ok(marca::R4)},
         "E pense na guerra que pode haver!!!"},
        {"FALAESPECIAL2",
         {true, false},
         false,
         {ok(marca::B1), simnao(marca::B2), ok(marca::B4), simnao(marca::B5), ok(marca::B6),
          ok(marca::B7)},
         "E pense na guerra que pode haver!!!"},
        {"FALAESPECIAL2",
         {true, true},
         true,
         {ok(marca::B1), simnao(marca::B2), ok(marca::B4), simnao(marca::B5), ok(marca::B8),
          ok(marca::R1), ok(marca::R2), ok(marca::R3), ok(marca::R4)},
         "E pense na guerra que pode haver!!!"},
        {"FALAESPECIAL2",
         {true, true, false},
         false,
         {ok(marca::B1), simnao(marca::B2), ok(marca::B4), simnao(marca::B5), simnao(marca::B9)},
         "E pense na guerra que pode haver!!!"},
        {"FALAESPECIAL3",
         {},
         true,
         {ok(marca::C1), ok(marca::C2), ok(marca::C3), ok(marca::C4), ok(marca::C5), ok(marca::C6),
          ok(marca::C7), ok(marca::C8), ok(marca::C9), ok(marca::C10), ok(marca::C11),
          ok(marca::C12), ok(marca::C13), ok(marca::C14), ok(marca::C15)},
         "Vamos logo!!!"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.palavra) +
                     (caso.roboempe ? ", robot standing" : ", robot beaten"));
        // The robot is person 2, far off; the speaker is person 3.
        auto& robo = junto(2, 200, 0);
        // junto makes everyone active, so the beaten robot is switched off afterwards. At 200
        // pixels he does not join the talk, yet his ativo decides the branch.
        robo.ativo = caso.roboempe;
        auto& p = junto(3, 10, -10, caso.palavra);
        for (const bool resposta : caso.respostas) {
            caixas.answerYesNo(resposta);
        }
        // Only the record of boxes is to be emptied here; the answers queued above must outlast
        // it.
        caixas.clear();
        ::conversa(form->jogo());
        auto esperado = caso.caixas;
        esperado.push_back(ok("Pessoa 3: " + caso.depois));
        EXPECT_EQ(caixas.shown(), esperado);
        EXPECT_EQ(p.fala, caso.depois);

        caixas.clear();
        // Walking leads to the same meeting. The speaker is 10 pixels across and 10 above, so one
        // step down still leaves him within 29.
        form->Baixo2Click();
        EXPECT_EQ(caixas.shown(), std::vector<Caixa>{ok("Pessoa 3: " + caso.depois)})
            << "the second approach shows only the new line";
    }
}

// The first soldier of the bet asks the player by the name of the character he plays: here one
// opened from a character file, as a player opens his own.
TEST_F(Conversa, TheBetAsksThePlayerByTheNameOfTheCharacterHePlays) {
    auto outro = jogadorinicial();
    outro->nome = "Ângela Brandão"_cp1252;
    const auto arquivo = mundo.root() / "angela.per";
    outro->gravar(platform::HostPath{arquivo});
    dialogos.answers.push_back(arquivo);
    form->AbRiR2Click();
    ASSERT_EQ(partida->jogador->nome, outro->nome);
    junto(3, 10, -10, "FALAESPECIAL1");
    caixas.answerYesNo(false);
    caixas.clear();
    ::conversa(form->jogo());
    const auto textos = caixas.texts();
    // A6 lies on the branch after a no, where A1 to A5 come first: it is the sixth box, index 5.
    ASSERT_GE(textos.size(), 6u);
    EXPECT_EQ(textos[5], fala(marca::A6) + outro->nome + fala(marca::A6pergunta));
}

TEST_F(Conversa, TheKeywordComesBackWhenTheMapIsReadAgain) {
    // The test map counts its persons from 0 and the loaded one from 1, so this is pessoas[1]
    // below.
    tut1.pessoas[0].fala = "FALAESPECIAL3";
    mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
    partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    const auto aproximar = [this] {
        auto& p = partida->mapa->pessoas[1];
        p.x = partida->jogador->x;
        p.y = partida->jogador->y;
        p.ativo = true;
        caixas.clear();
        ::conversa(form->jogo());
    };
    aproximar();
    // Fifteen lines C1 to C15 and the new line after them; the second approach shows that last one
    // alone.
    EXPECT_EQ(caixas.shown().size(), 16u);
    aproximar();
    EXPECT_EQ(caixas.shown().size(), 1u);
    partida->mapa->carregar("c:\\velmora\\tut1.rpg");
    aproximar();
    EXPECT_EQ(caixas.shown().size(), 16u) << "the briefing runs once per reading of the map";
}

TEST_F(Conversa, TwoPersonsMeetInTurnAndThePickupComesLast) {
    vencerlutas();
    auto& primeiro = junto(1, 5, 5, "Em guarda!");
    primeiro.forca = 1;
    junto(3, -5, 5, "Cuidado com ele.");
    partida->mapa->itemmapa.x = partida->jogador->x;
    partida->mapa->itemmapa.y = partida->jogador->y + 20;
    ::conversa(form->jogo());
    EXPECT_EQ(caixas.texts(), (std::vector<std::string>{
                                  "Pessoa 1: Em guarda!",
                                  "Você ganhou 1 de força!"_cp1252,
                                  "Você retirou 100001 da força do inimigo"_cp1252,
                                  "Pessoa 3: Cuidado com ele.",
                                  "Você pegou um Cantil!"_cp1252,
                              }));
    EXPECT_FALSE(primeiro.ativo);
}

TEST_F(Conversa, AHostileLineComesBeforeTheBattle) {
    std::vector<std::string> antesdaluta;
    // Takes the place of vencerlutas, which would overwrite this hook: the boxes are copied at the
    // moment the battle opens, and that copy is what proves the order.
    janelas.whileOpen = [&](QDialog&) {
        antesdaluta = caixas.texts();
        luta->Atacar->click();
    };
    armar(*partida, "Bazuca Secreta");
    form->vista().mostrararmas();
    form->arma->setCurrentIndex(1);
    junto(1, 0, 0, "Você não passa!"_cp1252).forca = 4;
    ::conversa(form->jogo());
    EXPECT_EQ(antesdaluta, std::vector<std::string>{"Pessoa 1: Você não passa!"_cp1252});
    EXPECT_EQ(janelas.shownCount, 1);
    EXPECT_EQ(caixas.texts(),
              (std::vector<std::string>{"Pessoa 1: Você não passa!"_cp1252,
                                        "Você ganhou 1 de força!"_cp1252,
                                        "Você retirou 100001 da força do inimigo"_cp1252}))
        << "the battle's own boxes come after the line";
}

TEST_F(Conversa, AGiftTurnsTheGiverNeutralOrHostile) {
    struct Caso {
        std::int32_t antes;
        std::int32_t depois;
        int lutas;
    };
    const Caso casos[] = {{-1, 0, 0}, {-11, 0, 1}, {-2, 0, 1}};
    for (const auto& caso : casos) {
        // A new game for each row, as the beaten person and the received item of the last row
        // would carry over. The window count belongs to the test support and is set back
        // separately.
        comecar();
        caixas.clear();
        janelas.shownCount = 0;
        vencerlutas();
        auto& p = junto(1, 0, 0);
        p.forca = caso.antes;
        ::conversa(form->jogo());
        EXPECT_EQ(janelas.shownCount, caso.lutas) << caso.antes;
        // Box 0 is his line, so the gift comes second and ahead of any battle box.
        EXPECT_EQ(caixas.texts().at(1), "Você recebeu de Pessoa 1 um Cantil!"_cp1252) << caso.antes;
        if (caso.lutas == 0) {
            EXPECT_EQ(p.forca, caso.depois);
            EXPECT_TRUE(p.ativo);
        } else {
            EXPECT_FALSE(p.ativo) << "fought and beaten in the same pass";
        }
    }
}

TEST_F(Conversa, BeatingTheRobotChangesTheThirdSoldiersStory) {
    vencerlutas();
    // The robot is beaten in a real battle here, not switched off by the test, to tie the battle's
    // result to the flag that FALAESPECIAL2 reads.
    junto(2, 0, 0, "BZZT!").forca = 30;
    ::conversa(form->jogo());
    ASSERT_FALSE(partida->mapa->pessoas[2].ativo);

    junto(3, 0, 0, "FALAESPECIAL2");
    caixas.answerYesNo(true);
    caixas.answerYesNo(false);
    caixas.clear();
    ::conversa(form->jogo());
    // After yes and no the boxes are B1, B2, B4, B5, B6 and then index 5: B7 because the robot is
    // down, R1 if he stood.
    EXPECT_EQ(caixas.shown().at(5), ok(marca::B7)) << "he saw the player fighting the robot";
}

// Each line begins with the speaker that its place in the conversation gives it: a soldier's or
// the lieutenant's rank and name, or "-" for the recruit's own words.
TEST(Roteiro, EveryLineHasTheSpeakerItsPlaceInTheConversationGivesIt) {
    const std::string beto = "Soldado Beto: ";
    const std::string guto = "Soldado Guto: ";
    const std::string tonho = "Soldado Tonho: ";
    const std::string caio = "Soldado Caio: ";
    const std::string marta = "Tenente Marta: ";
    const std::string recruta = "-";
    // The question after the player's name in A6 goes on Beto's sentence.
    const std::string continuacao = ", ";
    // Kept in the order of the marks, since the row's index is compared with the mark's value. A
    // new mark needs its row at the same place.
    const std::vector<std::pair<marca, std::string>> falantes = {
        {marca::A1, beto},
        {marca::A2, guto},
        {marca::A3, beto},
        {marca::A4, recruta},
        {marca::A5, guto},
        {marca::A6, beto},
        {marca::A6pergunta, continuacao},
        {marca::A7, recruta},
        {marca::A8, beto},
        {marca::A9, recruta},
        {marca::A10, beto},
        {marca::B1, recruta},
        {marca::B2, tonho},
        {marca::B3, tonho},
        {marca::B4, recruta},
        {marca::B5, tonho},
        {marca::B6, recruta},
        {marca::B7, tonho},
        {marca::B8, tonho},
        {marca::B9, tonho},
        {marca::R1, tonho},
        {marca::R2, recruta},
        {marca::R3, tonho},
        {marca::R4, tonho},
        {marca::C1, marta},
        {marca::C2, tonho},
        {marca::C3, marta},
        {marca::C4, recruta},
        {marca::C5, marta},
        {marca::C6, beto},
        {marca::C7, marta},
        {marca::C8, caio},
        {marca::C9, marta},
        {marca::C10, recruta},
        {marca::C11, marta},
        {marca::C12, tonho},
        {marca::C13, marta},
        {marca::C14, beto},
        {marca::C15, marta},
    };
    // Equal length here and equal index in the loop together prove that each mark has exactly one
    // row; C15 has to stay the last mark for that.
    ASSERT_EQ(falantes.size(), static_cast<std::size_t>(marca::C15) + 1) << "one row a mark";
    for (std::size_t i = 0; i < falantes.size(); ++i) {
        const auto& [linha, falante] = falantes[i];
        ASSERT_EQ(static_cast<std::size_t>(linha), i) << "the rows follow the marks";
        const auto texto = fala(linha);
        EXPECT_TRUE(texto.starts_with(falante) && texto.size() > falante.size())
            << "mark " << i << " should be \"" << falante
            << "...\": " << platform::cp1252ToUtf8(texto);
    }
}

// The script is written in UTF-8; every line is there and holds only what a Windows-1252 box can
// show, since a character it cannot would quietly turn into "?".
TEST(Roteiro, EveryLineIsWrittenAndConvertsToWindows1252Exactly) {
    for (int i = static_cast<int>(marca::A1); i <= static_cast<int>(marca::C15); ++i) {
        const auto linha = static_cast<marca>(i);
        const auto escrita = roteiro(linha);
        EXPECT_FALSE(escrita.empty()) << "mark " << i << " is missing from the script";
        // Gives nothing when a character has no Windows-1252 form, so it tells a lost character
        // from a question mark the script really contains.
        const auto exata = platform::utf8ToCp1252Exact(escrita);
        ASSERT_TRUE(exata) << "mark " << i << ": " << escrita;
        EXPECT_EQ(fala(linha), *exata) << "mark " << i;
    }
}

} // namespace
