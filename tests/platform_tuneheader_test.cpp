#include "platform/cp1252.h"
#include "platform/tunefile.h"
#include "platform/tuneheader.h"
#include "support/bytes.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

using namespace platform::literals;

namespace {

// A tune held whole in memory, as the checks read and change it.
class MusicaNaMemoria final : public platform::TuneBytes {
public:
    explicit MusicaNaMemoria(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t size() const override { return bytes_.size(); }
    std::string_view bytesAt(std::size_t offset, std::size_t count) override {
        return std::string_view(bytes_).substr(offset, count);
    }
    void rename(std::size_t offset, std::string_view name) override {
        bytes_.replace(offset, name.size(), name);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The reason the tune is refused for, or "" when it goes on to the audio library.
std::string recusa(std::string bytes) {
    MusicaNaMemoria musica(std::move(bytes));
    return erroda([&musica] { platform::readyTuneForTheLibrary(musica); });
}

// The tune as the audio library gets it.
std::string pronta(std::string bytes) {
    MusicaNaMemoria musica(std::move(bytes));
    platform::readyTuneForTheLibrary(musica);
    return musica.bytes();
}

const std::string dados = "data" + littleendian(400, 4) + std::string(400, '\0');

const char* const caminho = "c:\\velmora\\hino.wav";

// All of a tune opened from its file, read in small pieces as the audio library reads it.
std::string lida(const platform::TuneFile& musica) {
    std::string bytes;
    char pedaco[7];
    for (std::size_t lidos = 0; (lidos = musica.read(bytes.size(), pedaco, sizeof pedaco)) > 0;) {
        bytes.append(pedaco, lidos);
    }
    return bytes;
}

// The same two, with the tune opened from a file.
std::string recusadoarquivo(const std::string& bytes) {
    const TempDrive drive;
    drive.write("velmora/hino.wav", bytes);
    return erroda([] { platform::TuneFile musica(caminho); });
}

std::string prontadoarquivo(const std::string& bytes) {
    const TempDrive drive;
    drive.write("velmora/hino.wav", bytes);
    return lida(platform::TuneFile(caminho));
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
        {"a WAV of no channels", wav(20, 0),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"a WAV of 256 channels", wav(20, 256),
         "o cabeçalho da música diz ter 256 canais de som"_cp1252},
        {"a WAV of 512 channels", wav(20, 512),
         "o cabeçalho da música diz ter 512 canais de som"_cp1252},
        {"a WAV of 257 channels, which the library would take for one", wav(20, 257),
         "o cabeçalho da música diz ter 257 canais de som"_cp1252},
        {"a WAV of 65535 channels", wav(20, 65535),
         "o cabeçalho da música diz ter 65535 canais de som"_cp1252},
        {"a second format chunk, which the library reads over the first",
         riffwave(formatowav(1) + formatowav(0) + dados),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"a format chunk after an odd chunk, where the library looks for it without padding",
         riffwave("junk" + littleendian(3, 4) + "abc" + formatowav(0) + dados),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"a format chunk after a chunk of no length, where the library stops",
         riffwave(formatowav(1) + "junk" + littleendian(0, 4) + formatowav(0) + dados), ""},
        {"a format chunk cut short, which the library refuses by itself",
         riffwave(formatowav(0).substr(0, 14)), ""},
        {"a RIFF that is no WAV", "RIFF" + littleendian(28, 4) + "RMID" + formatowav(0), ""},
        {"a mono AIFF", aiff(1), ""},
        {"an AIFF of no channels", aiff(0), "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"an AIFF of 256 channels", aiff(256),
         "o cabeçalho da música diz ter 256 canais de som"_cp1252},
        {"an AIFF's common chunk after an odd chunk and its padding",
         aiffcom(pedacoaiff("MARK", "abc"), 0),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"a second common chunk, which the library reads over the first",
         aiffcom(pedacoaiff("COMM", aiff(1).substr(20, 18)), 0),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"an AIFF-C of no channels", "FORM" + aiff(0).substr(4, 4) + "AIFC" + aiff(0).substr(12),
         "o cabeçalho da música diz ter 0 canais de som"_cp1252},
        {"an empty file", "", ""},
        {"only the word RIFF", "RIFF", ""},
        {"noise", ruido(256, 5), ""},
        {"noise after a WAV's first twelve bytes", wav(20).substr(0, 12) + ruido(256, 6), ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(recusa(caso.bytes), caso.motivo) << caso.descricao;
        EXPECT_EQ(recusadoarquivo(caso.bytes), caso.motivo) << caso.descricao << ", from a file";
    }
}

// The audio library reads these chunks whole and then trusts what they say: an AIFF name that
// claims 4 GB overruns a buffer of none, a WAV's loop count runs past its chunk. The game never
// uses them, so the library is given a filler chunk of the same length in their place, which it
// skips; the sound is untouched.
TEST(TuneHeader, ChunksTheGameNeverReadsAreHiddenFromTheAudioLibrary) {
    const std::string lista = pedacowav("LIST", "INFOINAM" + littleendian(4, 4) + "Hino");
    const std::string laco = pedacowav("smpl", std::string(28, '\0') + littleendian(100000, 4));
    const std::string etiqueta = pedacowav("id3 ", "ID3\x04");
    const auto semeles = riffwave(formatowav(1) + dados);
    struct Caso {
        const char* descricao;
        std::string bytes;
        std::string esperado;
    };
    const Caso casos[] = {
        {"a WAV with only its format and sound", semeles, semeles},
        {"a WAV's title list", riffwave(lista + formatowav(1) + dados),
         riffwave("JUNK" + lista.substr(4) + formatowav(1) + dados)},
        {"a WAV's loop points claiming 100000 loops", riffwave(formatowav(1) + laco + dados),
         riffwave(formatowav(1) + "JUNK" + laco.substr(4) + dados)},
        {"a WAV's tags after its sound", riffwave(formatowav(1) + dados + etiqueta),
         riffwave(formatowav(1) + dados + "JUNK" + etiqueta.substr(4))},
        {"a WAV's title list claiming 4 GB",
         riffwave(formatowav(1) + dados + "LIST" + littleendian(0xFFFFFFFF, 4) + "INFO"),
         riffwave(formatowav(1) + dados + "JUNK" + littleendian(0xFFFFFFFF, 4) + "INFO")},
        {"a title list after a chunk of no length, where the library stops",
         riffwave(formatowav(1) + dados + "junk" + littleendian(0, 4) + lista),
         riffwave(formatowav(1) + dados + "junk" + littleendian(0, 4) + lista)},
        {"the letters LIST inside the sound",
         riffwave(formatowav(1) + pedacowav("data", "LIST" + littleendian(2, 4) + "IN")),
         riffwave(formatowav(1) + pedacowav("data", "LIST" + littleendian(2, 4) + "IN"))},
        {"an AIFF's name claiming 4 GB", aiffcom(pedacoaiff("NAME", "Hino", 0xFFFFFFFF), 1),
         aiffcom(pedacoaiff("JUNK", "Hino", 0xFFFFFFFF), 1)},
        {"an AIFF's author, copyright and tags",
         aiffcom(pedacoaiff("AUTH", "Eu") + pedacoaiff("(c) ", "2026") + pedacoaiff("ID3 ", "ID3"),
                 1),
         aiffcom(pedacoaiff("JUNK", "Eu") + pedacoaiff("JUNK", "2026") + pedacoaiff("JUNK", "ID3"),
                 1)},
        {"an AIFF chunk after an odd one and its padding",
         aiffcom(pedacoaiff("MARK", "abc") + pedacoaiff("NAME", "Hino"), 1),
         aiffcom(pedacoaiff("MARK", "abc") + pedacoaiff("JUNK", "Hino"), 1)},
        {"a RIFF that is no WAV", "RIFF" + littleendian(16, 4) + "RMID" + lista,
         "RIFF" + littleendian(16, 4) + "RMID" + lista},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(pronta(caso.bytes), caso.esperado) << caso.descricao;
        if (recusadoarquivo(caso.bytes).empty()) {
            EXPECT_EQ(prontadoarquivo(caso.bytes), caso.esperado)
                << caso.descricao << ", from a file";
        }
    }
}

// The library reads the sound from the file as it plays, long after the checks. Whatever the file
// becomes meanwhile, it gets the headers that were checked, and no more bytes than there were.
TEST(TuneHeader, ATuneReadAsItPlaysKeepsTheHeadersThatWereChecked) {
    const std::string som(400, '\x11');
    const std::string outrosom(400, '\x22');
    const std::string lista = pedacowav("LIST", "INFOINAM" + littleendian(4, 4) + "Hino");
    const auto original = riffwave(formatowav(1) + pedacowav("data", som) + lista);
    const auto pronto = riffwave(formatowav(1) + pedacowav("data", som) + "JUNK" + lista.substr(4));
    // The list's header was checked, its body was not.
    const auto listaapagada = "JUNK" + littleendian(16, 4) + std::string(16, '\0');
    struct Caso {
        const char* descricao;
        std::string depois;
        std::string lido;
    };
    const Caso casos[] = {
        {"left as it was", original, pronto},
        {"rewritten to claim no channels, with other sound",
         riffwave(formatowav(0) + pedacowav("data", outrosom) + lista),
         riffwave(formatowav(1) + pedacowav("data", outrosom) + "JUNK" + lista.substr(4))},
        {"grown by a second format chunk", original + formatowav(0), pronto},
        {"cut inside its sound, the rest of which reads as silence", original.substr(0, 144),
         riffwave(formatowav(1) + pedacowav("data", som.substr(0, 100) + std::string(300, '\0')) +
                  listaapagada)},
        {"emptied", "",
         riffwave(formatowav(1) + pedacowav("data", std::string(400, '\0')) + listaapagada)},
    };
    for (const auto& caso : casos) {
        const TempDrive drive;
        const auto arquivo = drive.write("velmora/hino.wav", original);
        const platform::TuneFile musica(caminho);
        escrever(arquivo, caso.depois);
        EXPECT_EQ(lida(musica), caso.lido) << caso.descricao;
    }
}
