/*
 * Renders small emblem descriptions and reads single pixels back, then scales one emblem to each
 * zoom to check its size and the colour of its soft edge. The refusal tests feed descriptions that
 * must end in a SourceError.
 */
#include "emblem.h"
#include "source_text.h"

#include <gtest/gtest.h>

namespace velmora::datatool {
namespace {

TEST(Emblem_Render, ShapesArePaintedOnASeeThroughCanvas) {
    const QImage emblem = renderEmblem("canvas 40 60\n"
                                       "path 1f3350 none 0 M 0 0 L 40 0 L 40 30 L 0 30 Z\n"
                                       "star d4af37 none 0 20 45 12 5\n",
                                       "simbolo.txt");

    EXPECT_EQ(emblem.size(), QSize(40, 60));
    // The probes lie inside the rectangle, at the star's centre and near a corner that neither
    // shape covers.
    EXPECT_EQ(emblem.pixel(20, 15), qRgb(0x1f, 0x33, 0x50));
    EXPECT_EQ(emblem.pixel(20, 45), qRgb(0xd4, 0xaf, 0x37));
    EXPECT_EQ(qAlpha(emblem.pixel(2, 58)), 0);
}

TEST(Emblem_Render, ShapeBeforeTheCanvas_IsRefused) {
    EXPECT_THROW(
        {
            try {
                renderEmblem("# crest\nstar d4af37 none 0 20 45 12 5\n", "simbolo.txt");
            } catch (const SourceError& error) {
                EXPECT_STREQ(error.what(), "simbolo.txt:2: the \"canvas\" comes before any shape");
                throw;
            }
        },
        SourceError);
}

TEST(Emblem_Render, UnknownPathCommand_IsRefused) {
    EXPECT_THROW(renderEmblem("canvas 10 10\npath none 000000 1 M 0 0 A 5 5\n", "simbolo.txt"),
                 SourceError);
}

// The top half navy, the bottom half see-through: the edge between them falls inside a row at
// every zoom.
TEST(Emblem_Crest, EachZoomFillsTheWindowsBoxAndKeepsTheEdgesColour) {
    // Not premultiplied, as if read back from a file; its edge keeps its colour all the same.
    const QImage emblem =
        renderEmblem("canvas 463 661\npath 1f3350 none 0 M 0 0 L 463 0 L 463 330 L 0 330 Z\n",
                     "simbolo.txt")
            .convertToFormat(QImage::Format_ARGB32);
    const QColor navy(0x1f, 0x33, 0x50);
    // At zoom 1 the edge lies at 330 / 661 x 110 = 54.9, so row 54 is covered only in part.
    for (int zoom = 1; zoom <= kLargestZoom; ++zoom) {
        const QImage crest = crestAtZoom(emblem, zoom);
        ASSERT_EQ(crest.size(), QSize(77 * zoom, 110 * zoom)) << zoom;
        const int x = crest.width() / 2;
        EXPECT_EQ(crest.pixelColor(x, 0), navy) << zoom;
        EXPECT_EQ(crest.pixelColor(x, crest.height() - 1).alpha(), 0) << zoom;
        int edges = 0;
        for (int y = 0; y < crest.height(); ++y) {
            const QColor pixel = crest.pixelColor(x, y);
            // Averaging in the colour of see-through pixels would tint the edge; the margin of 2
            // leaves room for rounding.
            if (pixel.alpha() > 0 && pixel.alpha() < 255) {
                ++edges;
                EXPECT_NEAR(pixel.red(), navy.red(), 2) << zoom;
                EXPECT_NEAR(pixel.green(), navy.green(), 2) << zoom;
                EXPECT_NEAR(pixel.blue(), navy.blue(), 2) << zoom;
            }
        }
        // Without a partly covered pixel the colour checks in the loop would never have run.
        EXPECT_GE(edges, 1) << zoom;
    }
}

} // namespace
} // namespace velmora::datatool
