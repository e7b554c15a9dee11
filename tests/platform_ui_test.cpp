#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/sdlmusicdevice.h"
#include "platform/terminationsignals.h"
#include "platform/timer.h"
#include "support/bytes.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

using namespace platform::literals;

namespace {

// A General MIDI file of one track at 96 ticks a quarter note and 120 beats a minute: middle C for
// a quarter of a second, then silence until the end of the first second.
const std::string toque("MThd\0\0\0\x06\0\0\0\x01\0\x60"
                        "MTrk\0\0\0\x0E"
                        "\x00\x90\x3C\x64"
                        "\x30\x80\x3C\x00"
                        "\x81\x10\xFF\x2F\x00",
                        36);

class Sdl : public ::testing::Test {
protected:
    TempDrive drive;
    platform::SdlMusicDevice som;
};

// The silent driver, whatever the machine has: it keeps time like a real one.
struct SilentDriver {
    SilentDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SilentDriver() { unsetenv("SDL_AUDIODRIVER"); }
    SilentDriver(const SilentDriver&) = delete;
    SilentDriver& operator=(const SilentDriver&) = delete;
};

class SilentSdl : public ::testing::Test {
protected:
    // Waits at most timeoutMs for the tune to stand at its end; the time it took, or -1.
    qint64 untilTheEnd(int timeoutMs) {
        QElapsedTimer relogio;
        relogio.start();
        while (som.position() != som.length()) {
            if (relogio.elapsed() > timeoutMs) {
                return -1;
            }
            QTest::qWait(10);
        }
        return relogio.elapsed();
    }

    SilentDriver silencio;
    TempDrive drive;
    platform::SdlMusicDevice som;
};

bool handledByDefault(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Runs the event loop until the count reaches at least one; false if it never does, in a while
// long enough for a loaded machine.
bool processEventsUntil(const int& count) {
    return QTest::qWaitFor([&count] { return count > 0; }, 30000);
}

TEST_F(Sdl, AFileThatCannotBeOpenedLeavesNothingOpen) {
    drive.write("velmora/quebrada.wav", "isto nao e som");
    for (const char* caminho : {"c:\\velmora\\nada.wav", "c:\\velmora\\quebrada.wav"}) {
        EXPECT_NE(erroda([&] { som.open(caminho); }), "") << caminho;
        EXPECT_FALSE(som.isOpen());
    }
}

TEST_F(Sdl, ATuneThatPlayedToItsEndStandsAtItsLengthAndPlaysAgain) {
    drive.write("velmora/curta.wav", wav(300));
    som.open("C:\\VELMORA\\CURTA.WAV");
    ASSERT_TRUE(som.isOpen());
    EXPECT_NEAR(static_cast<double>(som.length()), 300.0, 5.0);
    EXPECT_EQ(som.position(), 0);
    som.play();
    QElapsedTimer relogio;
    relogio.start();
    while (som.position() != som.length() && relogio.elapsed() < 30000) {
        QTest::qWait(10);
    }
    EXPECT_EQ(som.position(), som.length()) << "driver " << platform::SdlMusicDevice::driverName();
    som.play();
    EXPECT_LT(som.position(), som.length()) << "playing at the end starts from the beginning";
    som.stop();
    som.close();
    EXPECT_FALSE(som.isOpen());
}

TEST_F(Sdl, TheAudioLibraryLeavesTerminationSignalsToTheProgram) {
    EXPECT_TRUE(handledByDefault(SIGTERM));
    EXPECT_TRUE(handledByDefault(SIGINT));
}

TEST_F(Sdl, AMissingTuneIsNamedAsTheGameNamesItWithItsAccents) {
    EXPECT_EQ(erroda([&] { som.open("c:\\músicas\\nada.mid"_cp1252); }),
              "Não foi possível abrir a música \"c:\\músicas\\nada.mid\": File not found"_cp1252);
}

TEST_F(SilentSdl, ATuneOfUnknownLengthPlaysToItsEndBeforeItStandsThereAndPlaysAgain) {
    drive.write("velmora/toque.mid", toque);
    ASSERT_NO_THROW(som.open("c:\\velmora\\toque.mid"))
        << "MIDI needs a General MIDI sound font (timgm6mb-soundfont)";
    ASSERT_TRUE(som.isOpen());
    EXPECT_NE(som.position(), som.length()) << "not at its end before it plays";

    for (const char* vez : {"first run", "after play at the end"}) {
        int fins = 0;
        som.setNotices({.ended = [&fins] { ++fins; }, .failed = {}});
        QElapsedTimer relogio;
        relogio.start();
        som.play();
        // The game's loop asks 40 times a second whether the tune stands at its end: until the
        // tune's second has played, none of those asks may find it there.
        qint64 vistanofim = -1;
        const bool acabou = QTest::qWaitFor(
            [&] {
                if (vistanofim < 0 && som.position() == som.length()) {
                    vistanofim = relogio.elapsed();
                }
                return fins > 0;
            },
            30000);
        ASSERT_TRUE(acabou) << vez << ": no end notice";
        EXPECT_EQ(fins, 1) << vez;
        EXPECT_GE(vistanofim, 750) << vez << ": stood at its end before its second had played";
        EXPECT_EQ(som.position(), som.length()) << vez << ": stays at its end";
    }
}

// Tunes from a map somebody sent. Those the library cannot take are refused with its reason, at
// the open or at the first play, and leave the game silent; so are those whose header claims a
// channel count that would stop the library, before it sees them. A tune cut short in its sound
// plays what it holds and comes to its end like any other, so the game's loop goes on.
TEST_F(SilentSdl, HostileTunesAreRefusedOrPlayWhatTheyHold) {
    const auto nota = lerfixture("nota.ogg");
    ASSERT_FALSE(nota.empty());
    enum class Desfecho { recusadaaoabrir, recusadaaotocar, tocaateofim };
    struct Caso {
        const char* nome;
        std::string bytes;
        Desfecho desfecho;
    };
    const Caso casos[] = {
        {"inteira.ogg", nota, Desfecho::tocaateofim},
        {"cortadanosdados.ogg", nota.substr(0, nota.size() - 300), Desfecho::recusadaaotocar},
        {"cortadanoscabecalhos.ogg", nota.substr(0, nota.size() / 2), Desfecho::recusadaaoabrir},
        {"soocabecalho.ogg", nota.substr(0, 64), Desfecho::recusadaaoabrir},
        {"ruido.ogg", ruido(4096, 1), Desfecho::recusadaaoabrir},
        {"oggruido.ogg", "OggS" + ruido(4096, 2), Desfecho::recusadaaoabrir},
        {"vazia.ogg", "", Desfecho::recusadaaoabrir},
        {"cortada.wav", wav(500).substr(0, 44 + 1000), Desfecho::tocaateofim},
        {"soocabecalho.wav", wav(500).substr(0, 20), Desfecho::recusadaaoabrir},
        {"ruido.wav", ruido(4096, 3), Desfecho::recusadaaoabrir},
        {"riffruido.wav", "RIFF" + ruido(4096, 4), Desfecho::recusadaaoabrir},
        {"semcanais.wav", wav(100, 0), Desfecho::recusadaaoabrir},
        {"256canais.wav", wav(100, 256), Desfecho::recusadaaoabrir},
        {"semcanais.aif", aiff(0), Desfecho::recusadaaoabrir},
        {"estereo.wav", wav(100, 2), Desfecho::tocaateofim},
        {"mono.aif", aiff(1), Desfecho::tocaateofim},
        // Chunks whose readers in the library overran their buffers; the sound plays without them.
        {"100millacos.wav",
         riffwave(formatowav(1) +
                  pedacowav("smpl", std::string(28, '\0') + littleendian(100000, 4)) +
                  wav(100).substr(36)),
         Desfecho::tocaateofim},
        {"listacurta.wav", riffwave(formatowav(1) + pedacowav("LIST", "IN") + wav(100).substr(36)),
         Desfecho::tocaateofim},
        {"nomede4gb.aif", aiff(1) + pedacoaiff("NAME", ruido(4096, 5), 0xFFFFFFFF),
         Desfecho::tocaateofim},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        drive.write(caso.nome, caso.bytes);
        const auto caminho = std::string("c:\\") + caso.nome;
        const auto aoabrir = erroda([&] { som.open(caminho); });
        if (caso.desfecho == Desfecho::recusadaaoabrir) {
            EXPECT_TRUE(
                aoabrir.starts_with("Não foi possível abrir a música \""_cp1252 + caminho + "\": "))
                << aoabrir;
            EXPECT_FALSE(som.isOpen());
            continue;
        }
        ASSERT_EQ(aoabrir, "");
        const auto aotocar = erroda([&] { som.play(); });
        if (caso.desfecho == Desfecho::recusadaaotocar) {
            EXPECT_TRUE(
                aotocar.starts_with("Não foi possível tocar a música \""_cp1252 + caminho + "\": "))
                << aotocar;
        } else {
            ASSERT_EQ(aotocar, "");
            EXPECT_GE(untilTheEnd(30000), 0) << "never reached its end";
        }
        som.close();
    }
}

// An effect belongs to its moment: it sounds over the tune, which plays on under it, and a file
// that is missing or that the tunes' checks refuse goes unheard without a failure.
TEST_F(SilentSdl, EffectsSoundOverTheTuneAndABadOneGoesUnheard) {
    drive.write("musica.wav", wav(3000));
    som.open("c:\\musica.wav");
    som.play();
    struct Caso {
        const char* nome;
        std::string bytes; // none: no file at all
        bool soa;
    };
    const Caso casos[] = {
        {"curto.wav", wav(400), true},
        {"estereo.wav", wav(400, 2), true},
        {"ruido.wav", ruido(4096, 6), false},
        {"semcanais.wav", wav(100, 0), false},
        {"vazio.wav", "", false},
        {"nenhum.wav", {}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (std::string_view(caso.nome) != "nenhum.wav") {
            drive.write(caso.nome, caso.bytes);
        }
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_EQ(erroda([&] { som.playEffect(std::string("c:\\") + caso.nome); }), "");
            EXPECT_EQ(som.effectsSounding() > 0, caso.soa) << "time " << vez;
            ASSERT_TRUE(QTest::qWaitFor([this] { return som.effectsSounding() == 0; }, 30000));
        }
    }
    som.setEffectsVolume(40);
    EXPECT_TRUE(som.isOpen());
    EXPECT_LT(som.position(), som.length()) << "the tune plays on under the effects";
    som.close();
}

// A device started in the background reads the effects it was given ahead, on its own thread: one
// whose file is gone by the time it first sounds still sounds, and one given late is read then.
TEST(SilentSdlInTheBackground, EffectsGivenAheadAreReadAsTheDeviceStarts) {
    const SilentDriver silencio;
    const TempDrive drive;
    drive.write("primeiro.wav", wav(300));
    drive.write("adiantado.wav", wav(300));
    drive.write("tarde.wav", wav(300));
    platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
    som.prepareEffects({"c:\\primeiro.wav", "c:\\adiantado.wav", "c:\\ruim.wav"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&som] {
            som.playEffect("c:\\primeiro.wav");
            return som.effectsSounding() > 0;
        },
        30000))
        << "the device never started";
    ASSERT_TRUE(QTest::qWaitFor([&som] { return som.effectsSounding() == 0; }, 30000));
    std::filesystem::remove(drive.root() / "adiantado.wav");
    som.playEffect("c:\\adiantado.wav");
    EXPECT_GT(som.effectsSounding(), 0) << "read ahead, before its file went";
    som.prepareEffects({"c:\\tarde.wav"});
    std::filesystem::remove(drive.root() / "tarde.wav");
    ASSERT_TRUE(QTest::qWaitFor([&som] { return som.effectsSounding() == 0; }, 30000));
    som.playEffect("c:\\tarde.wav");
    EXPECT_GT(som.effectsSounding(), 0) << "given once the device was there, read at once";
    ASSERT_TRUE(QTest::qWaitFor([&som] { return som.effectsSounding() == 0; }, 30000));
    som.playEffect("c:\\ruim.wav");
    EXPECT_EQ(som.effectsSounding(), 0);
}

TEST_F(SilentSdl, AStoppedTuneOfUnknownLengthIsNotAtItsEnd) {
    drive.write("velmora/toque.mid", toque);
    som.open("c:\\velmora\\toque.mid");
    som.play();
    QTest::qWait(100);
    som.stop();
    QTest::qWait(300);
    EXPECT_NE(som.position(), som.length()) << "the loop check leaves a stopped tune alone";
    som.play();
    EXPECT_GE(untilTheEnd(30000), 0) << "play goes on to the end";
}

// Tests and the scripted players drive the game's timers through tick, which must act as the window
// system's ticks do: only while the timer is on.
TEST(Timer, TickRunsTheHandlerOnlyWhileTheTimerIsOn) {
    int tiques = 0;
    platform::Timer timer(nullptr, 100, [&] { ++tiques; });
    timer.tick();
    EXPECT_EQ(tiques, 0) << "off as it is made";
    timer.setEnabled(true);
    timer.tick();
    timer.tick();
    EXPECT_EQ(tiques, 2);
    timer.setEnabled(false);
    timer.tick();
    EXPECT_EQ(tiques, 2) << "switched off";
}

TEST(TerminationSignals, EachSignalRunsTheActionOnTheEventLoopAndTheOldHandlingComesBack) {
    for (const int signal : {SIGTERM, SIGINT}) {
        int vezes = 0;
        {
            platform::TerminationSignals sinais([&vezes] { ++vezes; });
            std::raise(signal);
            EXPECT_EQ(vezes, 0) << signal << ": nothing runs inside the handler";
            ASSERT_TRUE(processEventsUntil(vezes)) << signal;
            EXPECT_EQ(vezes, 1) << signal;
        }
        EXPECT_TRUE(handledByDefault(signal)) << signal;
    }
}

TEST(TerminationSignals, SignalsThatArriveTogetherRunTheActionOnce) {
    int vezes = 0;
    platform::TerminationSignals sinais([&vezes] { ++vezes; });
    std::raise(SIGTERM);
    std::raise(SIGINT);
    std::raise(SIGTERM);
    ASSERT_TRUE(processEventsUntil(vezes));
    QTest::qWait(50);
    EXPECT_EQ(vezes, 1);
}

TEST(TerminationSignals, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previous);
    int vezes = 0;
    {
        platform::TerminationSignals sinais([&vezes] { ++vezes; });
        std::raise(SIGINT);
        QTest::qWait(100);
        EXPECT_EQ(vezes, 0);
        struct sigaction current {};
        sigaction(SIGINT, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_IGN);
    }
    sigaction(SIGINT, &previous, nullptr);
}

TEST(SdlInBackground, ATuneAskedForBeforeTheDeviceIsThereStartsOnceItIs) {
    TempDrive drive;
    drive.write("velmora/curta.wav", wav(300));
    platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
    int fins = 0;
    som.setNotices({.ended = [&] { ++fins; },
                    .failed = [](const std::exception& erro) { FAIL() << erro.what(); }});
    som.open("c:\\velmora\\curta.wav");
    som.play();
    ASSERT_TRUE(som.isOpen()) << "open, as far as the game can tell";
    EXPECT_NE(som.position(), som.length()) << "not at its end before it has begun";
    ASSERT_TRUE(processEventsUntil(fins)) << "no end notice";
    EXPECT_EQ(fins, 1) << "played to its end once the device was there";
    EXPECT_NEAR(static_cast<double>(som.length()), 300.0, 5.0);
    EXPECT_EQ(som.position(), som.length());
}

TEST(SdlInBackground, ATuneThatCannotBeOpenedIsToldByTheFailureNotice) {
    TempDrive drive;
    drive.write("velmora/quebrada.wav", "isto nao e som");
    platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
    int falhas = 0;
    som.setNotices({.ended = {}, .failed = [&](const std::exception&) { ++falhas; }});
    som.open("c:\\velmora\\quebrada.wav");
    som.play();
    ASSERT_TRUE(processEventsUntil(falhas)) << "no failure notice";
    EXPECT_EQ(falhas, 1);
    EXPECT_FALSE(som.isOpen()) << "nothing is left open";
}

} // namespace
