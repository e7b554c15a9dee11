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

} // namespace
} // namespace velmora::datatool
