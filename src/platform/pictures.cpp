#include "platform/pictures.h"

#include "platform/byteorder.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/hostfile.h"
#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace platform {

using namespace literals;

namespace {

struct FileStamp {
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct CachedPicture {
    std::filesystem::path host;
    FileStamp stamp;
    // The look at the game files that last found the file as it was when decoded.
    std::uint64_t look = 0;
    QImage image;
    QPixmap opaque;
    QPixmap transparent;
};

// By game path: within one look at the files, a picture asked for again costs no path resolution
// and no file status.
std::map<std::string, CachedPicture, std::less<>>& cache() {
    static std::map<std::string, CachedPicture, std::less<>> pictures;
    return pictures;
}

HintTiming& currentHintTiming() {
    static HintTiming timing;
    return timing;
}

GameError cannotOpen(std::string_view gamePath, const std::string& reason) {
    return GameError("Não foi possível abrir a imagem \""_cp1252 + std::string(gamePath) +
                     "\": " + reason);
}

QPixmap withTransparentColour(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    auto argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = argb.pixel(0, argb.height() - 1) | 0xFF000000u;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) {
                line[x] = 0;
            }
        }
    }
    return QPixmap::fromImage(argb);
}

// The scene is 320 x 240 pixels and the largest portrait 150 x 150; a picture that claims to be
// larger than this was not made for the game, and decoding it could take gigabytes.
constexpr int largestPictureSide = 2048;
constexpr int decodingLimitMegabytes = 32;
GameError largerThanTheGameShows() {
    return GameError("a imagem é maior do que qualquer uma que o jogo mostra"_cp1252);
}

bool withinLargestSide(QSize size) {
    return std::abs(size.width()) <= largestPictureSide &&
           std::abs(size.height()) <= largestPictureSide;
}

QByteArray formatNamedBy(const std::filesystem::path& host) {
    const auto suffix = host.extension().string();
    return QByteArray::fromStdString(suffix.empty() ? suffix : suffix.substr(1)).toLower();
}

// What a bitmap's headers claim, read before the decoder is trusted with it.
struct BitmapHeader {
    std::int64_t width = 0;
    // Negative where the rows run from the top down.
    std::int64_t height = 0;
    std::uint64_t bitsPerPixel = 0;
    std::uint64_t compression = 0;
    std::uint64_t headersEnd = 0;
    std::uint64_t pixelsAt = 0;
};

constexpr std::uint64_t uncompressed = 0;

std::optional<BitmapHeader> bitmapHeader(const std::string& bytes) {
    constexpr std::size_t smallestHeaders = 54;
    constexpr std::uint64_t fileHeader = 14;
    constexpr std::uint64_t smallestInfoHeader = 40;
    if (bytes.size() < smallestHeaders || bytes.compare(0, 2, "BM") != 0 ||
        littleEndian(bytes, 14, 4) < smallestInfoHeader) {
        return std::nullopt;
    }
    return BitmapHeader{
        .width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4)),
        .height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4)),
        .bitsPerPixel = littleEndian(bytes, 28, 2),
        .compression = littleEndian(bytes, 30, 4),
        .headersEnd = fileHeader + littleEndian(bytes, 14, 4),
        .pixelsAt = littleEndian(bytes, 10, 4),
    };
}

// Each row of pixels is padded to whole four bytes.
std::uint64_t rowBytes(const BitmapHeader& header) {
    return (static_cast<std::uint64_t>(std::abs(header.width)) * header.bitsPerPixel + 31) / 32 * 4;
}

// The decoder fills the rows a cut bitmap lacks with black and calls it read. An uncompressed
// bitmap, which is what the game's pictures are, tells by its header how long it must be.
bool isCut(const BitmapHeader& header, std::size_t fileSize) {
    constexpr std::uint64_t bitFields = 3;
    if (header.compression != uncompressed && header.compression != bitFields) {
        return false;
    }
    return fileSize <
           header.pixelsAt + rowBytes(header) * static_cast<std::uint64_t>(std::abs(header.height));
}

std::optional<BitmapHeader> checkedBitmapHeader(const std::string& bytes) {
    const auto header = bitmapHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    if (std::abs(header->width) > largestPictureSide ||
        std::abs(header->height) > largestPictureSide) {
        throw largerThanTheGameShows();
    }
    if (isCut(*header, bytes.size())) {
        throw GameError("o arquivo da imagem está incompleto"_cp1252);
    }
    return header;
}

// Every picture of the game is an uncompressed bitmap of 24 bits a pixel. Qt's bitmap reader
// spends some forty instructions on each of its pixels, three quarters of laying out the first
// scene; this loop spends about fourteen. Nothing for a bitmap of any other kind, which Qt reads.
// The header has been checked: the rows are all there, and no side is larger than the game shows.
std::optional<QImage> trueColourBitmap(const BitmapHeader& header, const std::string& bytes) {
    if (header.bitsPerPixel != 24 || header.compression != uncompressed || header.width <= 0 ||
        header.height == 0 || header.pixelsAt < header.headersEnd) {
        return std::nullopt;
    }
    const auto width = static_cast<int>(header.width);
    const auto height = static_cast<int>(std::abs(header.height));
    const auto bytesPerRow = static_cast<std::size_t>(rowBytes(header));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    const auto* pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + header.pixelsAt;
    for (int y = 0; y < height; ++y) {
        // From the bottom up, unless the height is negative.
        const int row = header.height > 0 ? height - 1 - y : y;
        const auto* from = pixels + static_cast<std::size_t>(row) * bytesPerRow;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, from += 3) {
            to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

// The name's suffix says what the picture is, as it always has for the game's files: a ".bmp"
// holds a bitmap, and bytes of any other kind are not taken for one.
QImage decodePicture(const std::filesystem::path& host, const std::string& bytes) {
    QImageReader::setAllocationLimit(decodingLimitMegabytes);
    auto data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, formatNamedBy(host));
    reader.setAutoDetectImageFormat(false);
    if (!withinLargestSide(reader.size())) {
        throw largerThanTheGameShows();
    }
    if (reader.format() == "bmp") {
        const auto header = checkedBitmapHeader(bytes);
        if (auto image = header ? trueColourBitmap(*header, bytes) : std::nullopt) {
            return *std::move(image);
        }
    }
    auto image = reader.read();
    if (image.isNull()) {
        throw GameError("não é uma imagem que o jogo saiba ler"_cp1252);
    }
    if (!withinLargestSide(image.size())) {
        throw largerThanTheGameShows();
    }
    return image;
}

// The status that tells whether the kept picture still stands also serves the read when it does
// not.
CachedPicture& freshPicture(std::string_view gamePath) {
    auto host = resolveGamePath(gamePath);
    struct stat status {};
    if (::stat(host.c_str(), &status) != 0) {
        throw IoError::fromErrno(errno);
    }
    const FileStamp stamp{status.st_ino, status.st_size, status.st_mtim};
    auto cached = cache().find(gamePath);
    if (cached == cache().end() || cached->second.host != host ||
        !(cached->second.stamp == stamp)) {
        auto image = decodePicture(host, readGameFile(host, status));
        CachedPicture fresh;
        fresh.host = std::move(host);
        fresh.stamp = stamp;
        fresh.image = std::move(image);
        cached = cache().insert_or_assign(std::string(gamePath), std::move(fresh)).first;
    }
    cached->second.look = gameFilesLook();
    return cached->second;
}

CachedPicture& cachedPicture(std::string_view gamePath) {
    if (const auto cached = cache().find(gamePath);
        cached != cache().end() && cached->second.look == gameFilesLook()) {
        return cached->second;
    }
    try {
        return freshPicture(gamePath);
    } catch (const GameError& error) {
        if (const auto cached = cache().find(gamePath); cached != cache().end()) {
            cache().erase(cached);
        }
        throw cannotOpen(gamePath, error.what());
    }
}

} // namespace

QImage loadPicture(std::string_view gamePath) {
    return cachedPicture(gamePath).image;
}

// On the window system's raster the pixmap's own picture is the image, so once the pixmap is made
// both share one copy of the pixels.
QPixmap loadOpaquePicture(std::string_view gamePath) {
    auto& entry = cachedPicture(gamePath);
    if (entry.opaque.isNull()) {
        entry.opaque = QPixmap::fromImage(entry.image);
        if (auto shared = entry.opaque.toImage(); shared.format() == entry.image.format()) {
            entry.image = std::move(shared);
        }
    }
    return entry.opaque;
}

QPixmap loadTransparentPicture(std::string_view gamePath) {
    auto& entry = cachedPicture(gamePath);
    if (entry.transparent.isNull()) {
        entry.transparent = withTransparentColour(entry.image);
    }
    return entry.transparent;
}

void setHintTiming(HintTiming timing) {
    currentHintTiming() = timing;
}

HintTiming hintTiming() {
    return currentHintTiming();
}

// A picture that sizes its box takes its size again at another factor.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    whenZoomChanges(*this, [this] { fitPicture(); });
}

void PictureBox::fitPicture() {
    if (autoSize_ && !pixmap_.isNull()) {
        resize(zoomed(pixmap_.size()));
    }
}

// The scene asks every control for its picture at every step; one already showing it since the
// last look at the files has nothing to redo.
void PictureBox::loadPicture(std::string_view gamePath) {
    if (gamePath == path_ && shownLook_ == gameFilesLook()) {
        return;
    }
    show(transparent_ ? loadTransparentPicture(gamePath) : loadOpaquePicture(gamePath));
    path_ = std::string(gamePath);
    shownLook_ = gameFilesLook();
}

void PictureBox::setPicture(const QImage& picture) {
    show(transparent_ ? withTransparentColour(picture) : QPixmap::fromImage(picture));
    path_.clear();
    shownLook_ = 0;
}

void PictureBox::setTransparent(bool transparent) {
    transparent_ = transparent;
    shownLook_ = 0;
}

void PictureBox::show(QPixmap pixmap) {
    pixmap_ = std::move(pixmap);
    fitPicture();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (pixmap_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (!stretch_) {
        // Each of the picture's pixels a block of the factor's size, never smoothed.
        painter.drawPixmap(QRect(QPoint(0, 0), zoomed(pixmap_.size())), pixmap_);
        return;
    }
    // A rectangle at a time of what was uncovered: the people walking over the scene uncover a
    // few small pieces of it, and the whole stretched scene clipped to them costs as much as the
    // box around them all, which Qt shares out to threads of its own once it is tall enough.
    const qreal across = pixmap_.width() / static_cast<qreal>(width());
    const qreal down = pixmap_.height() / static_cast<qreal>(height());
    for (const QRect& uncovered : event->region()) {
        const QRectF from(uncovered.x() * across, uncovered.y() * down, uncovered.width() * across,
                          uncovered.height() * down);
        painter.drawPixmap(QRectF(uncovered), pixmap_, from);
    }
}

bool PictureBox::event(QEvent* event) {
    if (!hint_.isEmpty()) {
        if (event->type() == QEvent::Enter) {
            QTimer::singleShot(hintTiming().delayMs, this, [this] { showHint(); });
        } else if (event->type() == QEvent::Leave) {
            QToolTip::hideText();
        } else if (event->type() == QEvent::ToolTip) {
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureBox::showHint() {
    if (underMouse()) {
        QToolTip::showText(QCursor::pos(), hint_, this, {}, hintTiming().showMs);
    }
}

} // namespace platform
