/*
 * Checks where persons may stand on a map by writing small sprite sheets and maps as text, parsing
 * them and running checkPersonPlacement on the result. A table case gives a map name, the cells to
 * change in a field of grass and the persons on it; placementVerdict turns these into one string,
 * either the SourceError text or "accepted". The expected texts quote line numbers, so they rest
 * on how many lines fieldText and person write. Pictures are centred on the position and cells are
 * 10 pixels wide: the 30x30 body at x 110 starts at 95, so its drawn columns 10 to 19 fall on 105
 * to 114.
 */
#include "map_fixture.h"
#include "person_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace velmora::datatool {
namespace {

using fixtures::CellEdit;
using fixtures::kCanteen;
using fixtures::layoutWith;

// The pixels from (left, top) to (right, bottom) of a picture, both corners included.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// A picture of see-through pixels with `box` painted in `ink`; its bottom-left pixel stays
// see-through, as every sprite's must.
std::string pictureText(const std::string& name, int width, int height, Box box, char ink) {
    std::string text =
        "picture " + name + " " + std::to_string(width) + "x" + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both corners count, so the box {10, 5, 19, 24} paints 20 rows of 10 pixels, not 19
            // rows of 9.
            const bool inside = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
            text += inside ? ink : '.';
        }
        text += "\n";
    }
    return text + "end\n";
}

// Grass; a 20x20 tree whose drawn trunk fills its columns 4 to 14 and leaves the rest of it
// see-through; a crate drawn on the right half of its cell; a wall and a roof, solid.
Sheet fixtureTiles() {
    // The single palette at the top serves all five pictures: '.' is the see-through key, 'g' the
    // grass and 'o' the ink of every obstacle. An ink passed to pictureText has to be listed here,
    // or the sheet is refused as it is parsed.
    const std::string sheet = "palette\n. key\ng 5a8f3c\no 6b4a2a\nend\n" +
                              pictureText("grama", 10, 10, {0, 0, 9, 9}, 'g') +
                              pictureText("arvore", 20, 20, {4, 0, 14, 19}, 'o') +
                              pictureText("caixa", 10, 10, {5, 2, 8, 7}, 'o') +
                              pictureText("muro", 20, 10, {0, 0, 19, 9}, 'o') +
                              pictureText("telhado", 20, 10, {0, 0, 19, 9}, 'o');
    return parseSheet(sheet, "tiles.txt");
}

// Everyone wears one 30x30 body: standing, it is drawn from 5 left of where he stands to 4 right
// of it and from 10 above to 9 below; side on, it is a low wide shape, from 10 left to 9 right
// and from his height down to 9 below. The story's pictures of the player are the sheet given.
Looks looksWithStory(const std::string& story) {
    // Both boxes leave the same margin left and right (columns 10 to 19 and 5 to 24 of 30), so a
    // mirrored pose covers the same pixels as its original. The distances worked out for "frente"
    // and "dir" therefore hold for all eight poses; an uneven box would make the outcome depend on
    // which way a person faces.
    const std::string body = "palette\n. key\nk 1c1f1a\nend\n" +
                             pictureText("frente", 30, 30, {10, 5, 19, 24}, 'k') +
                             pictureText("dir", 30, 30, {5, 15, 24, 24}, 'k') +
                             "picture frente2 = mirror frente\npicture tras = mirror frente\n"
                             "picture tras2 = mirror frente\npicture dir2 = mirror dir\n"
                             "picture esq = mirror dir\npicture esq2 = mirror dir\n";
    const std::map<std::string, Sheet> bodies = {{"corpo", parseSheet(body, "corpo.txt")}};
    // The two characters share one body, so the player standing on his feet has the same outline
    // as the persons, who all use the sprite bruno.
    const std::vector<Character> characters = parseCharacters(
        "character heitor corpo player\nend\ncharacter bruno corpo\nend\n", "personagens.txt");
    return looksOf(bodies, characters, parseSheet(story, "graficos.txt"));
}

// The story draws the player fainted as a 30x20 body lying across its middle rows, and in the
// helicopter as a 20x20 block.
Looks fixtureLooks() {
    // The centre of "desmaiado" is 15 across and 10 down, so at (160, 120) its body covers 145 to
    // 174 across and 115 to 124 down. A person at (160, 110) reaches down to 119 and overlaps it;
    // at (160, 100) he ends at 109 and is clear. The helicopter at (70, 20) covers 60 to 79 across
    // and 10 to 29 down, which meets a person at (80, 10), drawn from 75 to 84 and from 0 to 19.
    return looksWithStory("palette\n. key\nh 333333\nend\n" +
                          pictureText("desmaiado", 30, 20, {0, 5, 29, 14}, 'h') +
                          pictureText("helifrente", 30, 30, {5, 5, 24, 24}, 'h') +
                          pictureText("helifrente2", 30, 30, {5, 5, 24, 24}, 'h'));
}

// A field of grass with `cells` changed; its first person stands on line 35, and each one
// after on the sixth line below the one before.
std::string fieldText(const std::vector<CellEdit>& cells, const std::string& persons) {
    std::string text = "music marcha\n"
                       "legend\n"
                       ". A grama\n"
                       "T N grama + arvore\n"
                       "C N grama + caixa\n"
                       "M N muro\n"
                       "R N telhado\n"
                       "end\n"
                       "layout\n";
    for (const std::string& row : layoutWith(cells)) {
        text += row + "\n";
    }
    // The persons come before kCanteen, so the length of that block has no effect on their line
    // numbers.
    return text + "end\n" + persons + kCanteen;
}

std::string person(const std::string& name, int x, int y, bool wanders = false) {
    return "person " + name + "\nsprite bruno\nat " + std::to_string(x) + " " + std::to_string(y) +
           "\nsays Bom dia!\nwanders " + (wanders ? "yes" : "no") + "\nend\n";
}

// Gives the whole message of the SourceError, or "accepted" if none is thrown. The exception ends
// the check, so a case can expect one complaint only, even if its map would earn several.
std::string placementVerdict(const std::string& mapName, const std::vector<CellEdit>& cells,
                             const std::string& persons) {
    std::map<std::string, MapSource> maps;
    // Parsing stays outside the try, so a mistake in the field text escapes and fails the test as
    // an exception instead of being taken for a verdict. The map name is also the key in `maps`,
    // and the story's arrivals depend on it: the same person is refused on FASE11 and accepted on
    // tut1.
    maps[mapName] = parseMapSource(fieldText(cells, persons), mapName + ".txt", mapName);
    try {
        // The fixture sheets are parsed inside the try, so an error in one of them comes back as
        // the verdict, recognisable by a file name such as tiles.txt.
        checkPersonPlacement(maps, fixtureTiles(), fixtureLooks());
    } catch (const SourceError& error) {
        return error.what();
    }
    return "accepted";
}

// One row of the tables below. `sentence` becomes the test's name through caseName, `mapName`
// without its extension selects the story's arrivals, and `expected` is compared with the verdict
// character for character.
struct PlacementCase {
    const char* sentence;
    const char* mapName;
    std::vector<CellEdit> cells;
    std::string persons;
    std::string expected;
};

class PersonPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PersonPlacement, APersonIsDrawnOnOpenGroundClearOfEveryoneElse) {
    EXPECT_EQ(placementVerdict(GetParam().mapName, GetParam().cells, GetParam().persons),
              GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so "the
// map's outer frame" becomes "the_map_s_outer_frame". Names must also be unique within a suite:
// two sentences that differ in punctuation alone would clash.
std::string caseName(const ::testing::TestParamInfo<PlacementCase>& caseInfo) {
    std::string name;
    for (const char c : std::string(caseInfo.param.sentence)) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// The tree stands on [4, 2] to [5, 3], pixels 40 to 59 across: drawn from 44 to 54, see-through
// from 55 on.
const std::vector<CellEdit> kTree = {{4, 2, 'T'}, {5, 2, 'T'}, {4, 3, 'T'}, {5, 3, 'T'}};

// Walls the whole of column 0, pixels 0 to 9 across. A person at (10, 100) is drawn from 5 to 14
// across and from 90 to 109 down, so he covers the wall in rows 9 and 10 only.
std::vector<CellEdit> frameWall() {
    std::vector<CellEdit> cells;
    for (int row = 0; row < kLayoutRows; ++row) {
        cells.push_back({0, row, 'M'});
    }
    return cells;
}

// Most pairs here sit one pixel either side of the limit. A wall in row 4 takes up 40 to 49 down:
// a person at y 60 starts at 50 and one at y 30 ends at 39, so both are clear, while y 50 covers
// 40 to 59. Beside the tree, a person at x 60 starts at 55, just past the trunk's last column 54;
// a wanderer there reaches left to 50 when side on, and is refused for cell [5, 3] alone, as that
// pose is drawn only from 30 to 39 down.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, PersonPlacement,
    ::testing::Values(
        PlacementCase{"standing over the roof covers both its cells",
                      "tut1",
                      {{10, 4, 'R'}, {11, 4, 'R'}},
                      person("Cabo Lúcia", 110, 50),
                      "tut1.txt:35: Cabo Lúcia's picture covers the obstacles of cells [10, 4] "
                      "(telhado), [11, 4] (telhado); place him on open ground"},
        PlacementCase{"standing one row under the wall covers its bottom",
                      "tut1",
                      {{10, 4, 'M'}},
                      person("Carcereiro Brutus", 110, 50),
                      "tut1.txt:35: Carcereiro Brutus's picture covers the obstacle of cell "
                      "[10, 4] (muro); place him on open ground"},
        PlacementCase{"standing right below the wall is drawn just under it",
                      "tut1",
                      {{10, 4, 'M'}},
                      person("Carcereiro Brutus", 110, 60),
                      "accepted"},
        PlacementCase{"standing right above the wall, his feet just clear of it",
                      "tut1",
                      {{10, 4, 'M'}},
                      person("Carcereiro Brutus", 110, 30),
                      "accepted"},
        PlacementCase{"the map's outer frame is a wall like any other", "tut1", frameWall(),
                      person("Sargento Bruno", 10, 100),
                      "tut1.txt:35: Sargento Bruno's picture covers the obstacles of cells "
                      "[0, 9] (muro), [0, 10] (muro); place him on open ground"},
        PlacementCase{"standing beside the crate covers its side",
                      "tut1",
                      {{19, 10, 'C'}},
                      person("Jonas", 200, 100),
                      "tut1.txt:35: Jonas's picture covers the obstacle of cell [19, 10] "
                      "(caixa); place him on open ground"},
        PlacementCase{"standing under the crate, his picture ending where its drawing begins",
                      "tut1",
                      {{20, 9, 'C'}},
                      person("Jonas", 200, 100),
                      "accepted"},
        PlacementCase{"standing under the tree covers its trunk", "tut1", kTree,
                      person("Batedora Iara", 50, 40),
                      "tut1.txt:35: Batedora Iara's picture covers the obstacles of cells "
                      "[4, 3] (arvore), [5, 3] (arvore); place him on open ground"},
        PlacementCase{"beside the tree reaching only its see-through side", "tut1", kTree,
                      person("Batedora Iara", 60, 30), "accepted"},
        PlacementCase{"a wanderer beside the tree may turn his wide side to it", "tut1", kTree,
                      person("Rex", 60, 30, true),
                      "tut1.txt:35: Rex's picture covers the obstacle of cell [5, 3] (arvore); "
                      "place him on open ground"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    OtherPersons, PersonPlacement,
    ::testing::Values(
        PlacementCase{"two persons side by side, their pictures just touching",
                      "tut1",
                      {},
                      person("Sargento Bruno", 160, 80) + person("Jonas", 170, 80),
                      "accepted"},
        PlacementCase{"one standing a row below another covers his legs",
                      "tut1",
                      {},
                      person("Sargento Bruno", 160, 80) + person("Jonas", 160, 90),
                      "tut1.txt:41: Jonas's picture overlaps the picture of Sargento Bruno, who "
                      "stands at (160, 80); place him clear of it"},
        PlacementCase{"a wanderer starting beside another may turn his wide side to him",
                      "tut1",
                      {},
                      person("Sargento Bruno", 160, 80) + person("Rex", 170, 80, true),
                      "tut1.txt:41: Rex's picture overlaps the picture of Sargento Bruno, who "
                      "stands at (160, 80); place him clear of it"}),
    caseName);

// The story puts the player at (160, 120) on FASE11 and at (100, 100) on FASE12, and brings the
// helicopter in at (70, 20) on MAPA1.
INSTANTIATE_TEST_SUITE_P(
    StoryArrivals, PersonPlacement,
    ::testing::Values(
        PlacementCase{"standing over the fainted player",
                      "FASE11",
                      {},
                      person("Lauro", 160, 110),
                      "FASE11.txt:35: Lauro's picture overlaps the player's picture "
                      "\"desmaiado\", where the story puts the player down at (160, 120); place "
                      "him clear of it"},
        PlacementCase{"standing over the fainted player's head, clear of his lying body",
                      "FASE11",
                      {},
                      person("Lauro", 160, 100),
                      "accepted"},
        PlacementCase{"standing where the helicopter comes in",
                      "MAPA1",
                      {},
                      person("Pescador", 80, 10),
                      "MAPA1.txt:35: Pescador's picture overlaps the player's picture "
                      "\"helifrente\", where the story puts the player down at (70, 20); place "
                      "him clear of it"},
        PlacementCase{"standing in front of the player as he comes to himself",
                      "FASE12",
                      {},
                      person("Lauro", 100, 110),
                      "FASE12.txt:35: Lauro's picture overlaps the player's picture \"frente\", "
                      "where the story puts the player down at (100, 100); place him clear of "
                      "it"},
        PlacementCase{"standing beside the player as he comes to himself",
                      "FASE12",
                      {},
                      person("Lauro", 110, 100),
                      "accepted"},
        PlacementCase{"the same place on a map the story puts nobody on",
                      "tut1",
                      {},
                      person("Lauro", 160, 110),
                      "accepted"}),
    caseName);

// The game brings the helicopter in at (70, 20) on MAPA1: a picture reaching more than 20 pixels
// above its centre would run off the top of the scene there.
TEST(ArrivalPicture, TheHelicopterShowsWholeWhereTheStoryBringsItIn) {
    struct Caso {
        const char* sentence;
        int height;
        std::string expected;
    };
    const Caso casos[] = {
        {"drawn to its top row, 40 high: it just fits", 40, "accepted"},
        {"drawn to its top row, 42 high: its top row is off the scene", 42,
         "MAPA1.txt:1: the story puts the player down at (70, 20), where the scene's edge cuts "
         "his picture \"helifrente\"; bring him further in"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sentence);
        // Two columns of ink from the very top row, so that the drawn pixels themselves reach the
        // edge being tested; the last row stays see-through.
        const Box rotor{14, 0, 15, caso.height - 2};
        const Looks looks = looksWithStory("palette\n. key\nh 333333\nend\n" +
                                           pictureText("helifrente", 30, caso.height, rotor, 'h') +
                                           pictureText("helifrente2", 30, caso.height, rotor, 'h'));
        std::map<std::string, MapSource> maps;
        // The one person stands at (250, 150), far from the helicopter, so no overlap can be
        // reported in place of the cut picture.
        maps["MAPA1"] =
            parseMapSource(fieldText({}, person("Seu Zeca", 250, 150)), "MAPA1.txt", "MAPA1");
        std::string verdict = "accepted";
        try {
            checkPersonPlacement(maps, fixtureTiles(), looks);
        } catch (const SourceError& error) {
            verdict = error.what();
        }
        EXPECT_EQ(verdict, caso.expected);
    }
}

} // namespace
} // namespace velmora::datatool
