// Feeds arbitrary bytes to the picture loading the scene uses: decoding, the transparent colour,
// and drawing the picture stretched over a picture control, plain and see-through. A file that is
// no picture is refused with GameError; any other way out is a finding.
#include "fuzzdrive.h"
#include "platform/errors.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int boxSide = 150;

// The decoders' complaints about a broken file are the expected outcome and would bury the
// fuzzer's own report; only a fatal message is worth seeing.
void dropWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// The picture cache knows a file by inode, size and modification time, and the file rewritten with
// the same size within one tick of the clock would read as unchanged: each input gets a time of its
// own, so each one is decoded.
void stampAsNewFile(const std::filesystem::path& file) {
    static time_t inputNumber = 0;
    const timespec times[2] = {{0, UTIME_OMIT}, {++inputNumber, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// The game decodes a picture by its name's suffix. Each input is named after the format its first
// bytes look like, so that every decoder a map could reach is reached; bytes like none go to the
// bitmap reader, which is what the game's own pictures use.
std::string fileNameFor(const std::uint8_t* data, std::size_t size) {
    auto bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const auto format = QImageReader::imageFormat(&buffer);
    return "figura." + (format.isEmpty() ? std::string("bmp") : format.toStdString());
}

void drawStretched(const std::string& gamePath, bool transparent) {
    platform::PictureBox box(nullptr);
    box.setStretch(true);
    box.setTransparent(transparent);
    box.resize(boxSide, boxSide);
    box.loadPicture(gamePath);
    QImage canvas(boxSide, boxSide, QImage::Format_ARGB32);
    box.render(&canvas);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(dropWarnings);
    static int argc = 1;
    static char name[] = "imagem_fuzz";
    static char* argv[] = {name, nullptr};
    // Lives as long as the process: Qt must not be torn down while the fuzzer still runs inputs.
    static const auto* application = new QApplication(argc, argv);
    static_cast<void>(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fileName = fileNameFor(data, size);
    writeInput(fileName.c_str(), data, size);
    stampAsNewFile(fuzzDrive() / fileName);
    const auto gamePath = "c:\\" + fileName;
    try {
        static_cast<void>(platform::loadPicture(gamePath));
        static_cast<void>(platform::loadTransparentPicture(gamePath));
        drawStretched(gamePath, false);
        drawStretched(gamePath, true);
    } catch (const platform::GameError&) {
    }
    return 0;
}
