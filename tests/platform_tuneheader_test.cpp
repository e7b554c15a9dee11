#include "platform/errors.h"
#include "platform/tuneheader.h"
#include "support/bytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The reason the check gives, or "" when it leaves the tune to the audio library.
std::string recusa(const std::string& bytes) {
    try {
        platform::checkTuneHeader(bytes);
    } catch (const platform::GameError& erro) {
        return erro.what();
    }
    return "";
}

// A WAV of the chunks given, in that order.
std::string riffwave(const std::string& pedacos) {
    return "RIFF" + littleendian(static_cast<std::uint32_t>(4 + pedacos.size()), 4) + "WAVE" +
           pedacos;
}

const std::string dados = "data" + littleendian(400, 4) + std::string(400, '\0');

// An AIFF with one more chunk of that name and body before the others.
std::string aiffcom(const std::string& nome, const std::string& corpo, std::uint16_t canais) {
    const auto resto = aiff(canais).substr(12);
    const std::string pedaco = nome + bigendian(static_cast<std::uint32_t>(corpo.size()), 4) +
                               corpo + (corpo.size() % 2 == 0 ? "" : std::string(1, '\0'));
    return "FORM" + bigendian(static_cast<std::uint32_t>(4 + pedaco.size() + resto.size()), 4) +
           "AIFF" + pedaco + resto;
}

} // namespace

// The audio library keeps a tune's channel count in one byte and divides by it while it opens the
// tune: 256 channels become none, and the program stops on the division.
TEST(TuneHeader, ChannelCountsTheAudioLibraryCannotHoldAreRefused) {
    struct Caso {
        const char* descricao;
        std::string bytes;
        std::string motivo;
    };
    const Caso casos[] = {
        {"a mono WAV", wav(20), ""},
        {"a stereo WAV", wav(20, 2), ""},
        {"a WAV of 255 channels, the most the library holds", wav(20, 255), ""},
        {"a WAV of no channels", wav(20, 0), "the tune's header claims 0 sound channels"},
        {"a WAV of 256 channels", wav(20, 256), "the tune's header claims 256 sound channels"},
        {"a WAV of 512 channels", wav(20, 512), "the tune's header claims 512 sound channels"},
        {"a WAV of 257 channels, which the library would take for one", wav(20, 257),
         "the tune's header claims 257 sound channels"},
        {"a WAV of 65535 channels", wav(20, 65535),
         "the tune's header claims 65535 sound channels"},
        {"a second format chunk, which the library reads over the first",
         riffwave(formatowav(1) + formatowav(0) + dados),
         "the tune's header claims 0 sound channels"},
        {"a format chunk after an odd chunk, where the library looks for it without padding",
         riffwave("junk" + littleendian(3, 4) + "abc" + formatowav(0) + dados),
         "the tune's header claims 0 sound channels"},
        {"a format chunk after a chunk of no length, where the library stops",
         riffwave(formatowav(1) + "junk" + littleendian(0, 4) + formatowav(0) + dados), ""},
        {"a format chunk cut short, which the library refuses by itself",
         riffwave(formatowav(0).substr(0, 14)), ""},
        {"a RIFF that is no WAV", "RIFF" + littleendian(28, 4) + "RMID" + formatowav(0), ""},
        {"a mono AIFF", aiff(1), ""},
        {"an AIFF of no channels", aiff(0), "the tune's header claims 0 sound channels"},
        {"an AIFF of 256 channels", aiff(256), "the tune's header claims 256 sound channels"},
        {"an AIFF's common chunk after an odd chunk and its padding", aiffcom("NAME", "abc", 0),
         "the tune's header claims 0 sound channels"},
        {"a second common chunk, which the library reads over the first",
         aiffcom("COMM", aiff(1).substr(20, 18), 0), "the tune's header claims 0 sound channels"},
        {"an AIFF-C of no channels", "FORM" + aiff(0).substr(4, 4) + "AIFC" + aiff(0).substr(12),
         "the tune's header claims 0 sound channels"},
        {"an empty file", "", ""},
        {"only the word RIFF", "RIFF", ""},
        {"noise", ruido(256, 5), ""},
        {"noise after a WAV's first twelve bytes", wav(20).substr(0, 12) + ruido(256, 6), ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(recusa(caso.bytes), caso.motivo) << caso.descricao;
    }
}
