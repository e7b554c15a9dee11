#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/sdlmusicdevice.h"
#include "support/tempdrive.h"

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace platform::literals;

namespace {

// A short silent tune as a WAV file: 16-bit mono at 22050 Hz.
std::string wav(int milissegundos) {
    const std::uint32_t amostras = static_cast<std::uint32_t>(22050 * milissegundos / 1000);
    const std::uint32_t dados = amostras * 2;
    std::string bytes;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + dados);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dados);
    bytes += std::string(dados, '\0');
    return bytes;
}

class Sdl : public ::testing::Test {
protected:
    TempDrive drive;
    platform::SdlMusicDevice som;
};

} // namespace

TEST_F(Sdl, AFileThatCannotBeOpenedLeavesNothingOpen) {
    drive.write("velmora/quebrada.wav", "isto nao e som");
    for (const char* caminho : {"c:\\velmora\\nada.wav", "c:\\velmora\\quebrada.wav"}) {
        try {
            som.open(caminho);
            FAIL() << caminho;
        } catch (const platform::GameError& erro) {
            EXPECT_STRNE(erro.what(), "") << caminho;
        }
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
    while (som.position() != som.length() && relogio.elapsed() < 5000) {
        QTest::qWait(10);
    }
    EXPECT_EQ(som.position(), som.length()) << "driver " << platform::SdlMusicDevice::driverName();
    som.play();
    EXPECT_LT(som.position(), som.length()) << "playing at the end starts from the beginning";
    som.stop();
    som.close();
    EXPECT_FALSE(som.isOpen());
}

TEST_F(Sdl, AnAudioErrorShowsTheHostNameWithItsAccents) {
    const auto pasta = platform::utf8ToCp1252(drive.root().string());
    try {
        som.open("c:\\músicas\\nada.mid"_cp1252);
        FAIL() << "no error";
    } catch (const platform::GameError& erro) {
        EXPECT_EQ(erro.what(), "Couldn't open '" + pasta + "/músicas/nada.mid'"_cp1252);
    }
}
