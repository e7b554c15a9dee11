/*
 * Checks squareIcon and writeIconTheme on crests of one flat, opaque colour, so whatever shows in
 * the result must come from the crest. A table of shapes and sides gives the rectangle the scaled
 * crest should cover, visiblePart measures it, and a last test reads written icons back from disk.
 */
#include "app_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRect>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace velmora::datatool {
namespace {

// qRgb sets the alpha to 255, so a pixel equal to this value is also fully opaque.
const QRgb kCrestColour = qRgb(0x1f, 0x33, 0x50);

QImage solidCrest(QSize size) {
    QImage crest(size, QImage::Format_ARGB32);
    crest.fill(kCrestColour);
    return crest;
}

// The smallest rectangle holding every pixel that is not fully see-through.
QRect visiblePart(const QImage& icon) {
    // A default QRect is null, and uniting it with another gives the other, so an icon with
    // nothing visible yields a null rectangle.
    QRect visible;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) != 0) {
                visible |= QRect(x, y, 1, 1);
            }
        }
    }
    return visible;
}

struct IconCase {
    const char* what;
    QSize crest;
    int side;
    QRect visible;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the one that declares
// IconCase; a failing case is then shown by its description.
void PrintTo(const IconCase& icon, std::ostream* out) {
    *out << icon.what;
}

class SquareIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(SquareIcon, FitsTheCrestWholeAndCentredOnSeeThroughGround) {
    const IconCase& icon = GetParam();
    const QImage square = squareIcon(solidCrest(icon.crest), icon.side);

    EXPECT_EQ(square.size(), QSize(icon.side, icon.side));
    EXPECT_TRUE(square.hasAlphaChannel());
    EXPECT_EQ(visiblePart(square), icon.visible);
    EXPECT_EQ(square.pixel(icon.side / 2, icon.side / 2), kCrestColour);
}

// Margins are cut down like sizes: 7 x 10 at side 48 scales to 33.6 columns, cut to 33, and half
// of the 15 left over, 7.5, puts 7 on the left.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SquareIcon,
    ::testing::Values(
        // 308 x 440 is the game's crest as built: 11.2 pixels wide at 16, 179.2 at 256, cut to
        // whole pixels.
        IconCase{"the tall crest at 16 keeps 11 columns, 2 clear on the left",
                 {308, 440},
                 16,
                 QRect(2, 0, 11, 16)},
        IconCase{"the tall crest at 256 keeps 179 columns, 38 clear on the left",
                 {308, 440},
                 256,
                 QRect(38, 0, 179, 256)},
        IconCase{"a wide crest is centred from top to bottom", {100, 50}, 32, QRect(0, 8, 32, 16)},
        IconCase{"a square crest fills the icon", {64, 64}, 24, QRect(0, 0, 24, 24)},
        IconCase{"a crest smaller than the icon grows to it", {7, 10}, 48, QRect(7, 0, 33, 48)}));

TEST(SquareIcon_Errors, AnEmptyCrestOrASideBelowOnePixelIsRefused) {
    EXPECT_THROW(squareIcon(QImage(), 16), std::invalid_argument);
    EXPECT_THROW(squareIcon(solidCrest({308, 440}), 0), std::invalid_argument);
}

TEST(IconTheme, EachSideGoesToItsOwnSizeFolder) {
    const std::filesystem::path theme =
        std::filesystem::temp_directory_path() / ("velmora_icons_" + std::to_string(getpid()));
    std::filesystem::remove_all(theme);

    const std::vector<std::filesystem::path> files =
        writeIconTheme(solidCrest({308, 440}), theme, "velmora", {16, 128});

    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], theme / "16x16" / "apps" / "velmora.png");
    EXPECT_EQ(files[1], theme / "128x128" / "apps" / "velmora.png");
    // An image that cannot be read is 0 x 0 and would pass as square, so the alpha check is what
    // catches it.
    for (const std::filesystem::path& file : files) {
        const QImage written(QString::fromStdString(file.string()));
        EXPECT_EQ(written.width(), written.height()) << file;
        EXPECT_TRUE(written.hasAlphaChannel()) << file;
    }
    EXPECT_EQ(QImage(QString::fromStdString(files[1].string())).width(), 128);
    std::filesystem::remove_all(theme);
}

} // namespace
} // namespace velmora::datatool
