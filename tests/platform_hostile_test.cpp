#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/pictures.h"
#include "platform/sdlmusicdevice.h"
#include "support/bytes.h"
#include "support/erros.h"
#include "support/imagens.h"
#include "support/tempdrive.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform::literals;

namespace {

QImage checkerboard(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.setPixel(x, y, (x + y) % 2 == 0 ? 0xFF204080u : 0xFFFFFFFFu);
        }
    }
    return image;
}

void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A real bitmap whose header then claims another size, with only the first pixels behind it.
std::string bitmapClaiming(std::uint32_t width, std::uint32_t height) {
    auto bytes = encoded(checkerboard(8), "BMP");
    putLittleEndian(bytes, 18, width, 4);
    putLittleEndian(bytes, 22, height, 4);
    return bytes;
}

std::string cutInHalf(std::string bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::string withoutLastByte(std::string bytes) {
    bytes.pop_back();
    return bytes;
}

// The most memory this process has held so far, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string pictureError(std::string_view gamePath) {
    return erroda([gamePath] { platform::loadTransparentPicture(gamePath); });
}

} // namespace

// Pictures from a map somebody sent: each bad one is named with its reason, costs no more memory
// than a picture of the game does, and leaves nothing behind that a later load could pick up.
TEST(HostilePicture, EachIsRefusedWithItsReason) {
    TempDrive drive;
    const std::string tooLarge = "a imagem é maior do que qualquer uma que o jogo mostra"_cp1252;
    const std::string unreadable = "não é uma imagem que o jogo saiba ler"_cp1252;
    const std::string cut = "o arquivo da imagem está incompleto"_cp1252;
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"enorme.bmp", bitmapClaiming(60000, 60000), tooLarge},
        {"largo.bmp", bitmapClaiming(60000, 1), tooLarge},
        {"alto.bmp", bitmapClaiming(1, 60000), tooLarge},
        {"negativo.bmp", bitmapClaiming(8, static_cast<std::uint32_t>(-60000)), tooLarge},
        {"semdados.bmp", bitmapClaiming(2000, 2000), cut},
        {"cortado.bmp", cutInHalf(encoded(checkerboard(64), "BMP")), cut},
        {"semultimobyte.bmp", withoutLastByte(encoded(checkerboard(64), "BMP")), cut},
        {"cabecalho.bmp", encoded(checkerboard(64), "BMP").substr(0, 20), unreadable},
        {"png.bmp", encoded(checkerboard(8), "PNG"), unreadable},
        {"vazio.bmp", "", unreadable},
        {"ruido.bmp", ruido(4096, 1), unreadable},
        // Noise behind the mark: its headers happen to claim a width of millions.
        {"ruido2.bmp", "BM" + ruido(4096, 2), tooLarge},
        {"semnome", encoded(checkerboard(8), "BMP"), unreadable},
    };
    const auto before = peakKilobytes();
    for (const auto& c : cases) {
        drive.write(c.name, c.bytes);
        const auto gamePath = std::string("c:\\") + c.name;
        const auto expected =
            "Não foi possível abrir a imagem \""_cp1252 + gamePath + "\": " + c.reason;
        EXPECT_EQ(pictureError(gamePath), expected) << c.name;
        EXPECT_EQ(pictureError(gamePath), expected) << c.name << ", asked again";
    }
    EXPECT_LT(peakKilobytes() - before, 128 * 1024) << "kilobytes more at the peak";
}

TEST(HostilePicture, APictureReplacedByABadOneIsNotShownFromMemory) {
    TempDrive drive;
    drive.write("quadro.bmp", encoded(checkerboard(8), "BMP"));
    EXPECT_EQ(platform::loadPicture("c:\\quadro.bmp").size(), QSize(8, 8));
    drive.write("quadro.bmp", cutInHalf(encoded(checkerboard(64), "BMP")));
    platform::lookAtGameFilesAgain();
    EXPECT_THROW(platform::loadPicture("c:\\quadro.bmp"), platform::GameError);
}

// The scene asks for every picture at every step. Until the game looks at its files again (on
// entering a map) the answer comes from memory, whatever happened on disk; from then on, from
// the file as it now is, or from memory again when the file is as it was.
TEST(PictureMemory, APictureIsReadOnceALookAndAnewAtTheNextLook) {
    TempDrive drive;
    drive.write("quadro.bmp", encoded(checkerboard(8), "BMP"));
    EXPECT_EQ(platform::loadTransparentPicture("c:\\quadro.bmp").size(), QSize(8, 8));
    drive.write("quadro.bmp", encoded(checkerboard(16), "BMP"));
    EXPECT_EQ(platform::loadTransparentPicture("c:\\quadro.bmp").size(), QSize(8, 8));
    std::filesystem::remove(drive.root() / "quadro.bmp");
    EXPECT_THROW(platform::loadPicture("c:\\QUADRO.BMP"), platform::GameError)
        << "another spelling is asked of the disk";
    EXPECT_EQ(platform::loadPicture("c:\\quadro.bmp").size(), QSize(8, 8));

    drive.write("quadro.bmp", encoded(checkerboard(16), "BMP"));
    platform::lookAtGameFilesAgain();
    EXPECT_EQ(platform::loadTransparentPicture("c:\\quadro.bmp").size(), QSize(16, 16));
}

TEST(HostilePicture, ThePictureControlKeepsWhatItShowedWhenTheNextLoadFails) {
    TempDrive drive;
    drive.write("bom.bmp", encoded(checkerboard(8), "BMP"));
    drive.write("ruim.bmp", bitmapClaiming(60000, 60000));
    platform::PictureBox box(nullptr);
    box.setAutoSize(true);
    box.loadPicture("c:\\bom.bmp");
    EXPECT_THROW(box.loadPicture("c:\\ruim.bmp"), platform::GameError);
    EXPECT_EQ(box.picturePath(), "c:\\bom.bmp");
    EXPECT_EQ(box.size(), QSize(8, 8));
}

// A map may name anything on the drive as its picture or its tune: what is no ordinary file is
// refused before it is opened for reading, so nothing waits for a writer that never comes.
TEST(HostileFile, APictureOrATuneThatIsNoFileIsRefusedAtOnce) {
    TempDrive drive;
    ASSERT_EQ(::mkfifo((drive.root() / "fila.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((drive.root() / "fila.wav").c_str(), 0600), 0);
    std::filesystem::create_directories(drive.root() / "pasta.bmp");
    std::ofstream(drive.root() / "enorme.wav").close();
    std::filesystem::resize_file(drive.root() / "enorme.wav", 17 * 1024 * 1024);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SdlMusicDevice som;
    unsetenv("SDL_AUDIODRIVER");
    const auto tuneError = [&](std::string_view gamePath) {
        return erroda([&] { som.open(gamePath); });
    };
    const std::string notAFile = "File access denied: não é um arquivo comum"_cp1252;
    EXPECT_EQ(pictureError("c:\\fila.bmp"),
              "Não foi possível abrir a imagem \"c:\\fila.bmp\": "_cp1252 + notAFile);
    EXPECT_EQ(pictureError("c:\\pasta.bmp"),
              "Não foi possível abrir a imagem \"c:\\pasta.bmp\": "_cp1252 + notAFile);
    EXPECT_EQ(tuneError("c:\\fila.wav"),
              "Não foi possível abrir a música \"c:\\fila.wav\": "_cp1252 + notAFile);
    EXPECT_EQ(tuneError("c:\\enorme.wav"),
              "Não foi possível abrir a música \"c:\\enorme.wav\": File access denied: maior do "
              "que qualquer arquivo do jogo"_cp1252);
    EXPECT_FALSE(som.isOpen());
}
