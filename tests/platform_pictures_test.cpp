#include "platform/pictures.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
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

} // namespace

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
