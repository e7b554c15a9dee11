#include "map_fixture.h"
#include "map_source.h"
#include "rpg_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::datatool {
namespace {

using fixtures::layoutWith;
using fixtures::mapText;

// Splits on CR LF; a line left without one is kept as it is, so a broken ending shows up.
std::vector<std::string> rpgLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // Only the pair ends a line, so a bare LF stays inside its line. An empty line is kept as
        // an empty string, which unused person slots rely on to hold their places.
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The last argument is the map's own name, from which the background path in the first line is
// made; the file name before it shows up in error messages.
std::string rpgFor(const std::string& source) {
    return encodeRpg(parseMapSource(source, "tut1.txt", "tut1"));
}

// 113 is 2 header lines, 24 grid rows, 5 ways out, 5 x 15 person lines and 7 item lines. Line ends
// are counted on the raw bytes, because rpgLines would also accept a last line without one.
TEST(MapSource_Rpg, HasExactly113LinesEachEndingInCrLf) {
    const std::string bytes = rpgFor(mapText(layoutWith({})));

    ASSERT_TRUE(bytes.ends_with("\r\n"));
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lineEnds;
            EXPECT_EQ(bytes[i - 1], '\r') << "bare LF at byte " << i;
        }
    }
    EXPECT_EQ(lineEnds, 113u);
}

TEST(MapSource_Rpg, HeaderNamesBackgroundAndMusicOnDriveC) {
    const std::vector<std::string> lines = rpgLines(rpgFor(mapText(layoutWith({}))));

    EXPECT_EQ(lines[0], "c:\\velmora\\tut1.bmp");
    EXPECT_EQ(lines[1], "c:\\velmora\\marcha.wav");
}

// The portal statement is needed for the source to parse at all: a layout with door cells and no
// portal map is refused.
TEST(MapSource_TreeTile, BecomesBlockedCell) {
    // Layout character (column, row) is grid cell [column, row]: line 2 + row, char column.
    const std::vector<std::string> lines =
        rpgLines(rpgFor(mapText(layoutWith({{5, 3, 'T'}, {6, 3, 'D'}}), "portal tut4\n")));

    // The grid is numbered from 1 and follows two header lines, so row 3 is at index 2 + 3 - 1 = 4
    // and column 5 is character 4 of it.
    const std::string& row3 = lines[2 + 3 - 1];
    EXPECT_EQ(row3[5 - 1], 'N');
    EXPECT_EQ(row3[6 - 1], 'P');
    // The untouched neighbour shows that the two edits did not shift the row.
    EXPECT_EQ(row3[7 - 1], 'A');
}

// The layout counts from 0 and the grid from 1 with the same numbers, so layout row 0 and column 0
// have no cell in the file, while grid column 32 and row 24 have no layout character and are
// filled with N.
TEST(MapSource_Grid, RowsAre32CellsAndCellsBeyondThePictureAreBlocked) {
    const std::vector<std::string> lines = rpgLines(rpgFor(mapText(layoutWith({}))));

    for (int row = 1; row <= 24; ++row) {
        const std::string& cells = lines[static_cast<std::size_t>(2 + row - 1)];
        ASSERT_EQ(cells.size(), 32u) << "row " << row;
        EXPECT_EQ(cells.back(), 'N') << "column 32 lies past x = 319";
    }
    EXPECT_EQ(lines[2 + 24 - 1], std::string(32, 'N')) << "row 24 lies past y = 239";
    // This is grid row 1: 31 free cells from layout columns 1 to 31, then the blocked column 32.
    EXPECT_EQ(lines[2], std::string(31, 'A') + "N");
}

// The order in the file is top, right, left, bottom, portal, whatever the order of the statements
// in the source. A missing way out still takes its line, or the persons after it would move up.
TEST(MapSource_Exits, MissingEdgesReadNenhumAndOthersNameTheMap) {
    const std::vector<std::string> lines =
        rpgLines(rpgFor(mapText(layoutWith({}), "exit top tut2\nexit left tut3\n")));

    EXPECT_EQ(lines[26], "c:\\velmora\\tut2.rpg"); // top
    EXPECT_EQ(lines[27], "NENHUM");                // right
    EXPECT_EQ(lines[28], "c:\\velmora\\tut3.rpg"); // left
    EXPECT_EQ(lines[29], "NENHUM");                // bottom
    EXPECT_EQ(lines[30], "NENHUM");                // portal
}

TEST(MapSource_Exits, StoryMapsAreNamedInCapitalsAsTheGameComparesThem) {
    const std::pair<std::string, std::string> casos[] = {
        {"tut2", "c:\\velmora\\tut2.rpg"},
        {"FASE11", "C:\\VELMORA\\FASE11.RPG"},
        {"MAPA1", "C:\\VELMORA\\MAPA1.RPG"},
    };
    // Each name is tried twice, straight through mapPath and as an exit in an encoded map, so the
    // two cannot drift apart. For the story maps the capitals cover the whole path, drive letter
    // and extension included.
    for (const auto& [nome, caminho] : casos) {
        EXPECT_EQ(mapPath(nome), caminho);
        const std::vector<std::string> lines =
            rpgLines(rpgFor(mapText(layoutWith({}), "exit bottom " + nome + "\n")));
        EXPECT_EQ(lines[29], caminho) << nome;
    }
}

TEST(MapSource_Persons, ActivePersonThenEmptySlotsBorrowingItsPictures) {
    const std::vector<std::string> lines = rpgLines(rpgFor(mapText(layoutWith({}))));

    const std::vector<std::string> bruno(lines.begin() + 31, lines.begin() + 46);
    EXPECT_EQ(bruno[0], "0");
    EXPECT_EQ(bruno[1], "160");
    EXPECT_EQ(bruno[2], "80");
    EXPECT_EQ(bruno[3], "Bem-vindo!");
    EXPECT_EQ(bruno[7], "c:\\velmora\\bruno_frente.bmp");
    EXPECT_EQ(bruno[11], "c:\\velmora\\bruno_frente2.bmp");
    EXPECT_EQ(bruno[12], "F");
    EXPECT_EQ(bruno[13], "V");
    EXPECT_EQ(bruno[14], "Sargento Bruno");

    // The fifth slot starts at 31 + 4 x 15 = 91. Its picture paths are Bruno's, but with the back
    // view in the first and fifth places, which one who stands still does not get in his own slot.
    const std::vector<std::string> lastSlot(lines.begin() + 91, lines.begin() + 106);
    const std::vector<std::string> expected = {"0",
                                               "0",
                                               "0",
                                               "",
                                               "c:\\velmora\\bruno_tras.bmp",
                                               "c:\\velmora\\bruno_dir.bmp",
                                               "c:\\velmora\\bruno_esq.bmp",
                                               "c:\\velmora\\bruno_frente.bmp",
                                               "c:\\velmora\\bruno_tras2.bmp",
                                               "c:\\velmora\\bruno_dir2.bmp",
                                               "c:\\velmora\\bruno_esq2.bmp",
                                               "c:\\velmora\\bruno_frente2.bmp",
                                               "F",
                                               "F",
                                               ""};
    EXPECT_EQ(lastSlot, expected);
}

// The wanders text is pasted into the person's block as a whole line, so it must end in a line
// break or be empty.
struct StandingCase {
    const char* description;
    std::string wanders;
    std::vector<std::string> poses; // the eight picture slots, in the game's order
};

class MapSource_PersonPictures : public ::testing::TestWithParam<StandingCase> {};

// The front view takes the places of both back views, the first and the fifth of the eight, unless
// the person wanders.
TEST_P(MapSource_PersonPictures, OneWhoStandsStillFacesThePlayerWhereTheGameDrawsHisBack) {
    const std::string person =
        "person Cabo Lia\nsprite lia\nat 60 60\nsays Oi!\n" + GetParam().wanders + "end\n";
    const std::vector<std::string> lines = rpgLines(rpgFor(mapText(layoutWith({}), person)));

    // The size and the name are asserted first: the reads below would run past the end of a short
    // file, and without Lia in the second slot they would compare someone else's pictures.
    ASSERT_EQ(lines.size(), 113u);
    ASSERT_EQ(lines[46 + 14], "Cabo Lia");
    std::vector<std::string> expected;
    for (const std::string& pose : GetParam().poses) {
        expected.push_back("c:\\velmora\\lia_" + pose + ".bmp");
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 46 + 4, lines.begin() + 46 + 12), expected);
}

// The first two cases expect the same pictures, which fixes standing still as the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapSource_PersonPictures,
    ::testing::Values(
        StandingCase{"standing by default",
                     "",
                     {"frente", "dir", "esq", "frente", "frente2", "dir2", "esq2", "frente2"}},
        StandingCase{"told not to wander",
                     "wanders no\n",
                     {"frente", "dir", "esq", "frente", "frente2", "dir2", "esq2", "frente2"}},
        StandingCase{"a wanderer turns, so he keeps his back",
                     "wanders yes\n",
                     {"tras", "dir", "esq", "frente", "tras2", "dir2", "esq2", "frente2"}}));

// The item comes last, at 31 + 5 x 15 = 106, and its seven lines close the file at index 112.
// Comparing up to the end also catches a stray extra line.
TEST(MapSource_Item, HealingItemBlockCloses113Lines) {
    const std::vector<std::string> lines = rpgLines(rpgFor(mapText(layoutWith({}))));

    const std::vector<std::string> item(lines.begin() + 106, lines.end());
    const std::vector<std::string> expected = {"Cantil", "5",   "NENHUM", "c:\\velmora\\cantil.bmp",
                                               "V",      "200", "150"};
    EXPECT_EQ(item, expected);
}

// The item text replaces the fixture's canteen, while the statements follow it; only the given
// item needs any, for the person who hands it over.
struct ItemKindCase {
    const char* description;
    std::string item;
    std::string statements;
    std::vector<std::string> expectedBlock; // name, ondeusar, ondeir, picture, presente, x, y
};

class MapSource_ItemKinds : public ::testing::TestWithParam<ItemKindCase> {};

// The second line holds the life points, 0 for a weapon, or the path of the map where a key works.
// The third is NENHUM unless the item is a key, which names there the map it opens. The fifth is V
// for an item on the ground and F for one that is given.
TEST_P(MapSource_ItemKinds, SecondAndThirdLinesTellTheGameWhatTheItemDoes) {
    const std::vector<std::string> lines =
        rpgLines(rpgFor(mapText(layoutWith({}), GetParam().statements, GetParam().item)));

    ASSERT_EQ(lines.size(), 113u);
    const std::vector<std::string> item(lines.begin() + 106, lines.end());
    EXPECT_EQ(item, GetParam().expectedBlock);
}

// The negative strength is what marks him as one who hands something over; without such a person a
// given item is refused.
const std::string kGiver = "person Soldado Tonho\nsprite tonho\nat 60 60\nsays Tome!\n"
                           "strength -1\nend\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MapSource_ItemKinds,
    ::testing::Values(
        ItemKindCase{"a first-aid kit adds its life points",
                     "item Kit de primeiros socorros\npicture kit\nat 200 150\nheals 30\nend\n",
                     "",
                     {"Kit de primeiros socorros", "30", "NENHUM", "c:\\velmora\\kit.bmp", "V",
                      "200", "150"}},
        ItemKindCase{"a weapon is written as 0",
                     "item Faca\npicture faca\nat 200 150\nweapon\nend\n",
                     "",
                     {"Faca", "0", "NENHUM", "c:\\velmora\\faca.bmp", "V", "200", "150"}},
        ItemKindCase{"a key names the map where it works and the map it opens",
                     "item Chave\npicture chave\nat 200 150\nkey tut5 tut6\nend\n",
                     "",
                     {"Chave", "c:\\velmora\\tut5.rpg", "c:\\velmora\\tut6.rpg",
                      "c:\\velmora\\chave.bmp", "V", "200", "150"}},
        ItemKindCase{
            "a weapon with an accent in its name",
            "item Revólver\npicture revolver\nat 200 150\nweapon\nend\n",
            "",
            {"Rev\xF3lver", "0", "NENHUM", "c:\\velmora\\revolver.bmp", "V", "200", "150"}},
        ItemKindCase{"a given item does not lie on the ground",
                     "item Faca\npicture faca\nat 60 60\nweapon\ngiven yes\nend\n",
                     kGiver,
                     {"Faca", "0", "NENHUM", "c:\\velmora\\faca.bmp", "F", "60", "60"}}));

// The order of the two added persons matters. Bruno is the first, so the robot comes second with a
// positive strength, as FALAESPECIAL2 requires; with the two swapped the source would be refused.
TEST(MapSource_Persons, StrengthAndScriptKeywordAreWrittenAsTheGameReadsThem) {
    const std::string source =
        mapText(layoutWith({}),
                "person Robô de treino\nsprite robo\nat 240 160\nsays Bip!\nstrength 30\nend\n"
                "person Soldado Tonho\nsprite tonho\nat 60 60\nsays FALAESPECIAL2\n"
                "strength -1\nend\n");
    const std::vector<std::string> lines = rpgLines(rpgFor(source));

    // Bruno's source has no strength line, so this is the default value.
    EXPECT_EQ(lines[31], "0") << "a person without strength only talks";
    EXPECT_EQ(lines[46], "30");
    EXPECT_EQ(lines[46 + 14], "Rob\xF4 de treino");
    EXPECT_EQ(lines[61], "-1");
    EXPECT_EQ(lines[61 + 3], "FALAESPECIAL2");
}

// Speech and name are both converted, so an accented letter takes one byte: the ç of Ração is two
// bytes in the source and the single byte E7 here.
TEST(MapSource_Texts, AccentsAreWrittenAsWindows1252Bytes) {
    const std::string source = mapText(layoutWith({})) +
                               "person Dona Conceição\nsprite cida\nat 60 60\n"
                               "says Ração no refeitório, já!\nwanders yes\nend\n";
    const std::vector<std::string> lines = rpgLines(rpgFor(source));

    EXPECT_EQ(lines[46 + 3], "Ra\xE7\xE3o no refeit\xF3rio, j\xE1!");
    EXPECT_EQ(lines[46 + 12], "V");
    EXPECT_EQ(lines[46 + 14], "Dona Concei\xE7\xE3o");
}

struct MalformedMap {
    const char* description;
    std::string text;
    std::string expectedMessage;
};

class MapSource_Malformed : public ::testing::TestWithParam<MalformedMap> {};

// FAIL ends the test by returning, not by throwing, so the catch does not take it for a refusal.
// An exception of another type is not caught here and fails the test as well.
TEST_P(MapSource_Malformed, FailsWithFileAndLine) {
    try {
        parseMapSource(GetParam().text, "tut1.txt", "tut1");
        FAIL() << "accepted: " << GetParam().description;
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().expectedMessage);
    }
}

std::string withLayoutRow(int row, const std::string& replacement) {
    std::vector<std::string> layout = layoutWith({});
    layout[static_cast<std::size_t>(row)] = replacement;
    return mapText(layout);
}

std::string withoutLayoutRow() {
    std::vector<std::string> layout = layoutWith({});
    layout.pop_back();
    return mapText(layout);
}

// These come on top of the fixture's Bruno, so five of them make six persons. Each block is five
// lines long, which puts the fifth at 43 + 4 x 5 = 63, the line of the refusal.
std::string manyPersons(int count) {
    std::string persons;
    for (int i = 0; i < count; ++i) {
        persons += "person Soldado\nsprite davi\nat 100 100\nsays Oi!\nend\n";
    }
    return mapText(layoutWith({}), persons);
}

// The fixture's layout rows are lines 8..31 and its person block opens on line 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapSource_Malformed,
    ::testing::Values(
        MalformedMap{"unknown tile character", mapText(layoutWith({{4, 2, '?'}})),
                     "tut1.txt:10: cell '?' at column 4 is not in the legend"},
        MalformedMap{"short layout row", withLayoutRow(5, std::string(31, '.')),
                     "tut1.txt:13: layout row has 31 cells, expected 32"},
        MalformedMap{"missing layout row", withoutLayoutRow(),
                     "tut1.txt:7: layout has 23 rows, expected 24"},
        MalformedMap{"person inside a tree", mapText(layoutWith({{16, 8, 'T'}})),
                     "tut1.txt:33: person stands on cell [16, 8], which is not free ground"},
        MalformedMap{"portal cells without a portal map", mapText(layoutWith({{3, 3, 'D'}})),
                     "tut1.txt:1: the layout has P cells but the map names no \"portal\""},
        MalformedMap{
            "speech outside Windows-1252",
            mapText(layoutWith({}), "person Rex\nsprite rex\nat 60 60\nsays Au → au\nend\n"),
            "tut1.txt:46: character \"→\" (U+2192) is not in Windows-1252"},
        MalformedMap{"position off the grid",
                     mapText(layoutWith({}), "person Rex\nsprite rex\nat 65 60\nsays Au\nend\n"),
                     "tut1.txt:45: positions are multiples of 10 inside the 320x240 scene"},
        MalformedMap{"sixth person", manyPersons(5), "tut1.txt:63: a map holds at most 5 persons"},
        MalformedMap{"unknown exit edge", mapText(layoutWith({}), "exit up tut2\n"),
                     "tut1.txt:43: exit edge must be top, right, left or bottom"},
        MalformedMap{"person without speech",
                     mapText(layoutWith({}), "person Rex\nsprite rex\nat 60 60\nend\n"),
                     "tut1.txt:43: \"person Rex\" needs a \"says\" field"},
        MalformedMap{"strength in words",
                     mapText(layoutWith({}),
                             "person Rex\nsprite rex\nat 60 60\nsays Au\nstrength forte\nend\n"),
                     "tut1.txt:47: \"forte\" is not a whole number"},
        MalformedMap{"a keyword of no scripted conversation",
                     mapText(layoutWith({}), "person Rex\nsprite rex\nat 60 60\n"
                                             "says FALAESPECIAL4\nend\n"),
                     "tut1.txt:46: \"FALAESPECIAL4\" is no scripted conversation: "
                     "FALAESPECIAL1, FALAESPECIAL2 or FALAESPECIAL3"},
        MalformedMap{"robot conversation whose second person does not fight",
                     mapText(layoutWith({}), "person Tonho\nsprite tonho\nat 60 60\n"
                                             "says FALAESPECIAL2\nend\n"),
                     "tut1.txt:46: the training-robot conversation needs the robot as the map's "
                     "second person, with a positive strength"},
        MalformedMap{"item of two kinds",
                     mapText(layoutWith({}), "",
                             "item Faca\npicture faca\nat 200 150\nweapon\nheals 5\nend\n"),
                     "tut1.txt:38: \"item Faca\" needs exactly one of \"heals\", \"weapon\" or "
                     "\"key\""},
        MalformedMap{"item of no kind",
                     mapText(layoutWith({}), "", "item Pedra\npicture pedra\nat 200 150\nend\n"),
                     "tut1.txt:38: \"item Pedra\" needs exactly one of \"heals\", \"weapon\" or "
                     "\"key\""},
        MalformedMap{
            "weapon with a value",
            mapText(layoutWith({}), "", "item Faca\npicture faca\nat 200 150\nweapon 11\nend\n"),
            "tut1.txt:41: \"weapon\" stands alone, without a value"},
        MalformedMap{"weapon the battle does not know",
                     mapText(layoutWith({}), "",
                             "item Estilingue\npicture estilingue\nat 200 150\nweapon\nend\n"),
                     "tut1.txt:41: \"Estilingue\" is no weapon of the battle: Faca, Revólver, "
                     "Metralhadora..., Bazuca Secreta"},
        MalformedMap{
            "key naming one map",
            mapText(layoutWith({}), "", "item Chave\npicture chave\nat 200 150\nkey tut5\nend\n"),
            "tut1.txt:41: a key looks like \"key <map where used> <map it opens>\""},
        MalformedMap{"key opening the map it is used on",
                     mapText(layoutWith({}), "",
                             "item Chave\npicture chave\nat 200 150\nkey tut5 tut5\nend\n"),
                     "tut1.txt:41: a key must open another map than the one it is used on"},
        MalformedMap{"given item nobody hands over",
                     mapText(layoutWith({}), "",
                             "item Faca\npicture faca\nat 200 150\nweapon\ngiven yes\nend\n"),
                     "tut1.txt:38: a given item needs a person with negative strength to hand it "
                     "over"}));

// The entry uses a symbol that the layout does not, so the map stays valid and only the reading of
// the legend is tested.
TEST(MapSource_Legend, AnEntryEndingInSceneryMarksFreeGroundNoWalkNeedsToReach) {
    std::string text = mapText(layoutWith({}));
    // Searching for the "end" that stands right before "layout" finds the legend's own, not that
    // of a later block. Only its three letters are replaced, by the new entry and a fresh "end",
    // so the layout line stays whole.
    text.replace(text.find("end\nlayout"), 3, "o A grama + flores scenery\nend");
    const MapSource map = parseMapSource(text, "tut1.txt", "tut1");

    EXPECT_TRUE(map.legend.at('o').scenery);
    // The plus sign parts two layers of one variant each, and the closing word "scenery" must not
    // turn up among them.
    EXPECT_EQ(map.legend.at('o').layers, (std::vector<TileVariants>{{"grama"}, {"flores"}}));
    EXPECT_FALSE(map.legend.at('.').scenery);
}

TEST(MapSource_Legend, BlockedGroundCannotBeScenery) {
    std::string text = mapText(layoutWith({}));
    text.replace(text.find("end\nlayout"), 3, "o N grama scenery\nend");

    // The message is checked inside and the error thrown again, so that EXPECT_THROW still sees
    // it; were nothing thrown, the inner check would be skipped and the outer one would fail.
    EXPECT_THROW(
        {
            try {
                parseMapSource(text, "tut1.txt", "tut1");
            } catch (const SourceError& error) {
                EXPECT_STREQ(error.what(),
                             "tut1.txt:6: only free ground (A) can be marked as scenery");
                throw;
            }
        },
        SourceError);
}

} // namespace
} // namespace velmora::datatool
