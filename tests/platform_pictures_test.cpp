#include "platform/pictures.h"
#include "support/bytes.h"
#include "support/imagens.h"
#include "support/tempdrive.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// A picture whose every pixel differs from its neighbours, so that a pixel taken from the wrong
// place shows.
QImage speckled(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 37 % 256, y * 59 % 256, (x + 3) * (y + 5) * 13 % 256));
        }
    }
    return picture;
}

constexpr QRgb unpainted = 0xFFFF00FF;

// What the control paints of the region, in place, at the zoom, over a colour it never shows.
QImage rendered(platform::PictureBox& box, int zoom, const QRegion& region) {
    QImage image(box.size() * zoom, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(zoom);
    image.fill(unpainted);
    box.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    return image;
}

// The picture stretched over the whole box by Qt itself, at the zoom.
QImage stretchedByQt(const QImage& picture, QSize box, int zoom) {
    QImage image(box * zoom, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(zoom);
    image.fill(unpainted);
    QPainter painter(&image);
    painter.drawImage(QRect(QPoint(), box), picture);
    return image;
}

struct BitmapLayout {
    bool topDown = false;
    std::uint32_t infoHeaderSize = 40;
    // Bytes between the headers and the pixels.
    std::uint32_t gap = 0;
};

// An uncompressed bitmap of 24 bits a pixel, laid out by hand: blue, green and red for each pixel,
// each row padded to four bytes.
std::string trueColourBitmap(const QImage& picture, BitmapLayout layout = {}) {
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    std::string pixels;
    for (int k = 0; k < picture.height(); ++k) {
        const int y = layout.topDown ? k : picture.height() - 1 - k;
        std::string row;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            row += {static_cast<char>(qBlue(pixel)), static_cast<char>(qGreen(pixel)),
                    static_cast<char>(qRed(pixel))};
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        pixels += row;
    }
    const std::uint32_t pixelsAt = 14 + layout.infoHeaderSize + layout.gap;
    const std::string infoHeader = littleendian(layout.infoHeaderSize, 4) + littleendian(width, 4) +
                                   littleendian(layout.topDown ? 0u - height : height, 4) +
                                   littleendian(1, 2) + littleendian(24, 2);
    return "BM" + littleendian(pixelsAt + static_cast<std::uint32_t>(pixels.size()), 4) +
           littleendian(0, 4) + littleendian(pixelsAt, 4) + infoHeader +
           std::string(pixelsAt - 14 - infoHeader.size(), '\0') + pixels;
}

// Qt's own bitmap reader, as the yardstick.
QImage readByQt(const std::string& bytes) {
    auto data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The game's pictures are uncompressed bitmaps of 24 bits a pixel, of any width, so each row ends
// in its own padding; bitmaps of other kinds come from elsewhere. Each shows every pixel where Qt's
// own reader puts it.
TEST(PictureLoading, EachKindOfBitmapShowsItsPixelsWhereQtsReaderPutsThem) {
    auto indexed = speckled({6, 5}).convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char* name;
        QImage picture;
        std::string bytes;
    };
    const auto widthOf = [](int width) { return speckled({width, 3}); };
    const Case cases[] = {
        {"largura1.bmp", widthOf(1), trueColourBitmap(widthOf(1))},
        {"largura2.bmp", widthOf(2), trueColourBitmap(widthOf(2))},
        {"largura3.bmp", widthOf(3), trueColourBitmap(widthOf(3))},
        {"largura4.bmp", widthOf(4), trueColourBitmap(widthOf(4))},
        {"largura5.bmp", widthOf(5), trueColourBitmap(widthOf(5))},
        {"cena.bmp", speckled({320, 240}), trueColourBitmap(speckled({320, 240}))},
        {"decimaparabaixo.bmp", speckled({5, 4}),
         trueColourBitmap(speckled({5, 4}), {.topDown = true})},
        {"cabecalholongo.bmp", speckled({3, 2}),
         trueColourBitmap(speckled({3, 2}), {.infoHeaderSize = 124})},
        {"comintervalo.bmp", speckled({3, 2}), trueColourBitmap(speckled({3, 2}), {.gap = 6})},
        {"gravadopeloqt.bmp", speckled({7, 3}), encoded(speckled({7, 3}), "BMP")},
        {"paleta.bmp", indexed.convertToFormat(QImage::Format_RGB32), encoded(indexed, "BMP")},
    };
    TempDrive drive;
    for (const auto& c : cases) {
        ASSERT_EQ(readByQt(c.bytes), c.picture) << c.name << ": the case itself is no bitmap";
        drive.write(c.name, c.bytes);
        EXPECT_EQ(platform::loadPicture(std::string("c:\\") + c.name)
                      .convertToFormat(QImage::Format_RGB32),
                  c.picture)
            << c.name;
    }
}

// The people walking over the scene uncover it a few pieces at a time, which the control paints
// one by one. Whatever the stretch and the zoom, each piece shows what the picture stretched over
// the whole box shows there, and so does the whole box painted at once.
TEST(PictureBoxPainting, EachUncoveredPieceOfAStretchedPictureShowsWhatTheWholeShowsThere) {
    struct Case {
        const char* name;
        QSize picture;
        QSize box;
        int zoom;
    };
    const Case cases[] = {
        {"as large as its box", {16, 12}, {16, 12}, 1},
        {"as large as its box, at zoom 2, as the scene", {16, 12}, {16, 12}, 2},
        {"stretched three times across and twice down", {8, 6}, {24, 12}, 1},
        {"stretched by no whole number, at zoom 3", {7, 5}, {20, 13}, 3},
        {"shrunk, at zoom 2", {40, 30}, {16, 12}, 2},
    };
    const QRegion pieces = QRegion(1, 1, 4, 3) + QRegion(9, 5, 5, 6) + QRegion(0, 10, 16, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PictureBox box(nullptr);
        box.setStretch(true);
        box.resize(c.box);
        const auto picture = speckled(c.picture);
        box.setPicture(picture);
        const QImage expected = stretchedByQt(picture, c.box, c.zoom);
        EXPECT_EQ(rendered(box, c.zoom, QRegion(box.rect())), expected) << "painted whole";
        const QImage inPieces = rendered(box, c.zoom, pieces & box.rect());
        int shown = 0;
        for (int y = 0; y < inPieces.height(); ++y) {
            for (int x = 0; x < inPieces.width(); ++x) {
                if (pieces.contains(QPoint(x / c.zoom, y / c.zoom))) {
                    ASSERT_EQ(inPieces.pixel(x, y), expected.pixel(x, y))
                        << "at " << x << ", " << y;
                    ++shown;
                }
            }
        }
        EXPECT_GT(shown, 0);
    }
}
