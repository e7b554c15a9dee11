/*
 * Tests the text format for pixel art and the recolouring of character bodies. Sheets are parsed
 * from short strings, then rendered and compared pixel by pixel, or refused with a message that
 * must match in full, file and line included. The character tests build on the same parser:
 * bodyText makes a body sheet, parseCharacters reads who wears it in which colours, and
 * renderPoses combines the two into one image for each pose.
 */
#include "characters.h"
#include "pixel_art.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::datatool {
namespace {

// The picture is uneven on purpose in both directions: its bottom-left pixel is the key and its
// bottom-right one is not, so the mirrored copy gives the opposite answer in the corner test.
constexpr const char* kSheet = "# a tiny sheet\n"
                               "palette\n"
                               ". key\n"
                               "g 5a8f3c\n"
                               "r ff0000\n"
                               "end\n"
                               "picture seta 3x2\n"
                               "gr.\n"
                               ".gg\n"
                               "end\n"
                               "picture seta_esq = mirror seta\n";

TEST(PixelArt_Sheet, PaletteCharacters_BecomeTheirColours) {
    const Sheet sheet = parseSheet(kSheet, "seta.txt");
    const QImage image = renderPixelArt(sheet.pictures.at("seta"), sheet.palette);

    // RGB888 has no alpha channel, so a see-through pixel has to be stored as a colour: the key
    // shows up as ff00ff.
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x5a, 0x8f, 0x3c));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0xff, 0x00, 0x00));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0xff, 0x00, 0xff)); // the key colour
}

TEST(PixelArt_Sheet, MirroredPicture_FlipsEachRow) {
    const Sheet sheet = parseSheet(kSheet, "seta.txt");

    // `cells` holds the rows one after another without line breaks: "gr." and ".gg" turn into
    // ".rg" and "gg.", joined as ".rggg.".
    EXPECT_EQ(sheet.pictures.at("seta_esq").cells, ".rggg.");
}

TEST(PixelArt_Sheet, KeyColourCorner_IsDetected) {
    const Sheet sheet = parseSheet(kSheet, "seta.txt");

    // The corner meant is the bottom-left one: '.' in "seta", but 'g' once the row ".gg" is
    // mirrored to "gg.".
    EXPECT_TRUE(hasKeyColourCorner(sheet.pictures.at("seta"), sheet.palette));
    EXPECT_FALSE(hasKeyColourCorner(sheet.pictures.at("seta_esq"), sheet.palette));
}

// `expectedMessage` is the full text of the error, starting with the name arte.txt that the test
// passes to the parser.
struct MalformedSheet {
    const char* description;
    std::string text;
    std::string expectedMessage;
};

class PixelArt_MalformedSheet : public ::testing::TestWithParam<MalformedSheet> {};

TEST_P(PixelArt_MalformedSheet, FailsWithFileAndLine) {
    try {
        parseSheet(GetParam().text, "arte.txt");
        // Reached only if the parser throws nothing. FAIL records the failure and returns, so a
        // sheet wrongly accepted is reported with its description.
        FAIL() << "accepted: " << GetParam().description;
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().expectedMessage);
    }
}

const std::string kPalette = "palette\n. key\ng 5a8f3c\nend\n"; // lines 1-4

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelArt_MalformedSheet,
    ::testing::Values(
        MalformedSheet{"pixel outside the palette", kPalette + "picture a 2x1\ngx\nend\n",
                       "arte.txt:6: pixel 'x' at column 2 is not in the palette"},
        MalformedSheet{"row too short", kPalette + "picture a 3x2\nggg\ngg\nend\n",
                       "arte.txt:7: row has 2 pixels, expected 3"},
        MalformedSheet{"missing row", kPalette + "picture a 2x2\ngg\nend\n",
                       "arte.txt:5: picture \"a\" has 1 rows, expected 2"},
        MalformedSheet{"unterminated picture", kPalette + "picture a 1x1\ng\n",
                       "arte.txt:5: block \"picture a 1x1\" has no closing \"end\""},
        MalformedSheet{"magenta used as a colour", "palette\nm ff00ff\nend\n",
                       "arte.txt:2: ff00ff is the see-through key colour; write \"key\" instead"},
        MalformedSheet{"a later palette recolouring a character the pictures above use",
                       kPalette + "picture a 1x1\ng\nend\npalette\nh 3f6b2a\ng 4c7d32\nend\n",
                       "arte.txt:10: palette character 'g' already has a colour; palettes only "
                       "add colours"},
        MalformedSheet{"a character twice in one palette", "palette\ng 5a8f3c\ng 5a8f3c\nend\n",
                       "arte.txt:3: palette character 'g' already has a colour; palettes only "
                       "add colours"},
        MalformedSheet{"bad colour", "palette\ng 5a8f3\nend\n",
                       "arte.txt:2: \"5a8f3\" is not a colour like 5a8f3c"},
        MalformedSheet{"mirror of a missing picture", kPalette + "picture b = mirror a\n",
                       "arte.txt:5: picture \"a\" must be drawn before it is mirrored"},
        MalformedSheet{"bad size", kPalette + "picture a 2by2\nend\n",
                       "arte.txt:5: picture size \"2by2\" should look like 30x30"},
        MalformedSheet{"unknown statement", "colours\n",
                       "arte.txt:1: unknown statement \"colours\""}));

// A two-pose body is enough to show recolouring; the real bodies have all eight poses.
std::string bodyText(const std::string& corner) {
    std::string text = "palette\n. key\nu 5b7a3a\nend\n";
    // Draws one 2x2 picture for each entry of kPoses, so the body stays complete if that list
    // changes. `corner` lands in the bottom-left pixel: "." makes a valid pose, "u" one without
    // the key there.
    for (const std::string_view pose : kPoses) {
        text += "picture " + std::string(pose) + " 2x2\nuu\n" + corner + "u\nend\n";
    }
    return text;
}

TEST(Characters_Poses, CharacterColours_ReplaceTheBodyDefaults) {
    const Sheet body = parseSheet(bodyText("."), "soldado.txt");
    const std::vector<Character> characters = parseCharacters(
        "character bruno soldado\nu 44602c\nend\ncharacter heitor soldado player\nend\n",
        "personagens.txt");

    // An ASSERT, because the next line reads the second element and must not run on a shorter
    // vector.
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_TRUE(characters[1].isPlayer);
    const std::map<std::string, QImage> poses = renderPoses(characters[0], body);
    ASSERT_EQ(poses.size(), kPoses.size());
    // The top-left pixel is 'u', 5b7a3a in the body and 44602c for bruno; the one below it is the
    // key, which recolouring leaves alone.
    EXPECT_EQ(poses.at("esq2").pixel(0, 0), qRgb(0x44, 0x60, 0x2c));
    EXPECT_EQ(poses.at("esq2").pixel(0, 1), qRgb(0xff, 0x00, 0xff));
}

TEST(Characters_Poses, PoseWithoutKeyCorner_IsRefused) {
    const Sheet body = parseSheet(bodyText("u"), "soldado.txt");
    // front() refers into a temporary vector, so the character is copied out before that vector is
    // destroyed.
    const Character bruno = parseCharacters("character bruno soldado\nend\n", "p.txt").front();

    EXPECT_THROW(
        {
            try {
                renderPoses(bruno, body);
            } catch (const SourceError& error) {
                EXPECT_STREQ(error.what(), "p.txt:1: character \"bruno\": pose \"frente\" must "
                                           "have the key colour in its bottom-left pixel");
                // Thrown again after the text is compared, so that EXPECT_THROW still sees the
                // exception and its type. The message points to the character's line in p.txt, not
                // to the body sheet.
                throw;
            }
        },
        SourceError);
}

TEST(Characters_Poses, ColourTheBodyLacks_IsRefused) {
    const Sheet body = parseSheet(bodyText("."), "soldado.txt");
    // The body's palette has only '.' and 'u', so a colour for 'z' has nothing to replace. The
    // refusal comes from renderPoses, where character and body first meet; parsing the character
    // alone succeeds.
    const Character bruno =
        parseCharacters("character bruno soldado\nz 101010\nend\n", "p.txt").front();

    EXPECT_THROW(renderPoses(bruno, body), SourceError);
}

} // namespace
} // namespace velmora::datatool
