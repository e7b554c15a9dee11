/*
 * Calls the window's three timer handlers directly, so that clock, wandering, life and music can
 * be checked without waiting for real time. The clock and life tests put their starting values
 * into partida->contadores as text, bring them to the labels with mostrarcontadores, run a tick
 * and read the labels back. The music tests clear som.calls after comecar, so that the start-up's
 * own open and play do not count.
 */
#include "platform/random.h"
#include "support/janela.h"

namespace {

struct Relogio {
    const char* hora;
    const char* minuto;
    const char* segundo;
};

} // namespace

// A tick adds one, and a value that reaches 60 or more falls to 0 and carries one on, so 75
// seconds become 0 and a minute, not 16. Negative seconds just count up, text that is no number
// reads as 0, and the hours do not turn over at 24.
TEST_F(Janela, TheClockCountsTicksOfTheGameTimer) {
    struct Caso {
        Relogio antes;
        Relogio depois;
    };
    const Caso casos[] = {
        {{"0", "0", "0"}, {"0", "0", "1"}},
        {{"0", "0", "58"}, {"0", "0", "59"}},
        {{"0", "0", "59"}, {"0", "1", "0"}},
        {{"0", "59", "59"}, {"1", "0", "0"}},
        {{"41", "59", "59"}, {"42", "0", "0"}},
        {{"0", "0", "75"}, {"0", "1", "0"}},
        {{"0", "0", "-3"}, {"0", "0", "-2"}},
        {{"0", "75", "59"}, {"1", "0", "0"}},
        {{"0", "0", "abc"}, {"0", "0", "1"}},
        // The hours wrap like the 32-bit integer they are read as, the way the life label does.
        {{"2147483647", "59", "59"}, {"-2147483648", "0", "0"}},
    };
    comecar();
    for (const auto& [antes, depois] : casos) {
        partida->contadores.hora = antes.hora;
        partida->contadores.minuto = antes.minuto;
        partida->contadores.segundo = antes.segundo;
        form->vista().mostrarcontadores();
        form->timerjogoTimer();
        EXPECT_EQ(rotulo(form->hora), depois.hora)
            << antes.hora << ":" << antes.minuto << ":" << antes.segundo;
        EXPECT_EQ(rotulo(form->minuto), depois.minuto);
        EXPECT_EQ(rotulo(form->segundo), depois.segundo);
    }
}

TEST_F(Janela, SixtyTicksMakeAMinute) {
    comecar();
    for (int i = 0; i < 3600; ++i) {
        form->timerjogoTimer();
        if (i == 59) {
            EXPECT_EQ(rotulo(form->minuto), "1");
            EXPECT_EQ(rotulo(form->segundo), "0");
        }
    }
    EXPECT_EQ(rotulo(form->hora), "1");
    EXPECT_EQ(rotulo(form->minuto), "0");
    EXPECT_EQ(rotulo(form->segundo), "0");
}

TEST_F(Janela, TheGameTickMovesWanderersAndRedraws) {
    tut1.pessoas[0].ativo = true;
    tut1.pessoas[0].anda = true;
    tut1.pessoas[0].x = 100;
    tut1.pessoas[0].y = 100;
    comecar();
    // Seeded after comecar, so that the tick's own draw is the first one from this seed.
    platform::RandomSeedGuard pinned(0);
    form->timerjogoTimer();
    // The first draw from seed 0 is 0: up.
    EXPECT_EQ(partida->mapa->pessoas[1].y, 90);
    EXPECT_EQ(form->in1->pos(), QPoint(100 - 15, 90 - 15));
    EXPECT_EQ(partida->mapa->pessoas[2].quadro, 2) << "standing persons change frame too";
}

// The label's number is compared with the strength itself, not with a fixed maximum. With 90 shown
// and strength 100, the strength becomes 101 and the label takes it over, so the next tick
// compares 101 with 101 and stops.
TEST_F(Janela, LifeGrowsOnlyWhileTheLabelShowsLessThanTheStrength) {
    struct Caso {
        const char* rotulo;
        std::int32_t forca;
        std::int32_t forcaDepois;
        const char* rotuloDepois;
    };
    const Caso casos[] = {
        {"90", 100, 101, "101"},
        {"100", 100, 100, "100"},
        {"120", 100, 100, "120"},
        {"101", 101, 101, "101"},
    };
    comecar();
    for (const auto& caso : casos) {
        partida->contadores.vida = caso.rotulo;
        form->vista().mostrarcontadores();
        partida->jogador->forca = caso.forca;
        form->timervidaTimer();
        EXPECT_EQ(partida->jogador->forca, caso.forcaDepois) << caso.rotulo;
        EXPECT_EQ(rotulo(form->vida), caso.rotuloDepois) << caso.rotulo;
    }
    partida->contadores.vida = "90";
    form->vista().mostrarcontadores();
    partida->jogador->forca = 100;
    form->timervidaTimer();
    form->timervidaTimer();
    EXPECT_EQ(partida->jogador->forca, 101) << "after another 5 s nothing changes";
}

// A finished tune is played again from position 0 without being opened again, hence three plays
// and no open.
TEST_F(Janela, MusicThatPlayedToItsEndStartsAgain) {
    comecar();
    som.calls.clear();
    form->TimermusicaTimer();
    EXPECT_TRUE(som.calls.empty()) << "still playing";
    for (int volta = 0; volta < 3; ++volta) {
        som.playToTheEnd();
        form->TimermusicaTimer();
        EXPECT_EQ(som.position(), 0);
    }
    EXPECT_EQ(som.calls, (std::vector<std::string>{"play", "play", "play"}));
}

TEST_F(Janela, TheEndOfATuneWakesTheMusicCheckAtOnce) {
    comecar();
    form->Timermusica->setEnabled(true);
    som.calls.clear();
    som.playToTheEnd();
    EXPECT_EQ(som.calls, std::vector<std::string>{"play"}) << "no waiting for the next tick";
    // The restart at the end of a tune depends on the timer being enabled, so switching it off
    // also silences the end notice.
    form->Timermusica->setEnabled(false);
    som.playToTheEnd();
    EXPECT_EQ(som.calls, std::vector<std::string>{"play"}) << "a stopped check stays stopped";
}

TEST_F(Janela, IniciamusicaAlwaysStartsFromTheBeginning) {
    comecar();
    som.calls.clear();
    // iniciamusica opens and plays even though the same tune is already on. trocamusica then finds
    // the file name unchanged and adds no call, which leaves one open and one play.
    form->vista().iniciamusica();
    form->vista().trocamusica();
    EXPECT_EQ(som.calls, (std::vector<std::string>{"open c:\\velmora\\musica.wav", "play"}));
}
