/*
 * Runs the checks on the game's maps against small worlds built from fixture text, and at the end
 * against the shipped data. Each group has builders that lay out a map as rows of symbols, parse
 * it under a file name, and collect the results by map name; a helper then hands them to one check
 * through verdictOf. The cases compare the whole refusal, so wording, line numbers and cells are
 * part of what is tested. Layouts are indexed by row and then column, while messages and edits
 * give the column first. A cell is 10 pixels wide and high, so a person at (220, 80) stands on
 * cell [22, 8].
 */
#include "drive_builder.h"
#include "map_fixture.h"
#include "world_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <map>
#include <string>

namespace velmora::datatool {
namespace {

using fixtures::CellEdit;
using fixtures::layoutWith;
using fixtures::mapText;
using fixtures::walledLayout;

// What a check says of a world: its refusal, or "accepted".
template <typename Check> std::string verdictOf(Check check) {
    // Only SourceError counts as a refusal. Any other exception passes through and fails the test,
    // so a crash inside a check cannot be mistaken for a verdict.
    try {
        check();
    } catch (const SourceError& error) {
        return error.what();
    }
    return "accepted";
}

// Works on its own copy of the layout, so calls can be nested to open several gaps. Both end
// columns are included: 15 and 17 open three cells.
std::vector<std::string> withOpenCells(std::vector<std::string> layout, int row, int firstColumn,
                                       int lastColumn) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
        layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '.';
    }
    return layout;
}

// The yard opens north at columns 15-17; the field opens south where its gap is told.
std::map<std::string, MapSource> yardAndField(int fieldGapFirst, int fieldGapLast,
                                              const std::string& fieldExits) {
    // Row 1 is the wall along the top edge and row 20 the one along the bottom. The yard's gap is
    // fixed, so the caller decides by the field's columns whether the two sides meet: 16-18 shares
    // columns 16 and 17 with it, while 5-7 shares none.
    std::map<std::string, MapSource> maps;
    maps["tut1"] = parseMapSource(
        mapText(withOpenCells(walledLayout(), 1, 15, 17), "exit top tut2\n"), "tut1.txt", "tut1");
    maps["tut2"] = parseMapSource(
        mapText(withOpenCells(walledLayout(), 20, fieldGapFirst, fieldGapLast), fieldExits),
        "tut2.txt", "tut2");
    return maps;
}

std::string connectionError(const std::map<std::string, MapSource>& maps) {
    return verdictOf([&] { checkConnections(maps); });
}

TEST(WorldChecks_Connections, GapsThatLineUp_AreAccepted) {
    EXPECT_EQ(connectionError(yardAndField(16, 18, "exit bottom tut1\n")), "accepted");
}

TEST(WorldChecks_Connections, GapsThatDoNotLineUp_AreRefused) {
    EXPECT_EQ(connectionError(yardAndField(5, 7, "exit bottom tut1\n")),
              "tut1.txt:43: exit top to tut2 has no gap that is free ground on both maps");
}

TEST(WorldChecks_Connections, ExitWithoutWayBack_IsRefused) {
    // The gaps line up here, so the missing exit back is the one thing wrong.
    EXPECT_EQ(connectionError(yardAndField(15, 17, "")),
              "tut1.txt:43: exit top leads to tut2, but tut2 has no bottom exit back here");
}

TEST(WorldChecks_Connections, AOneWayExit_NeedsNoWayBackNorAGapThatLinesUp) {
    std::map<std::string, MapSource> maps = yardAndField(5, 7, "");
    // Replaces the yard by one whose exit is marked oneway. The field still has its gap at columns
    // 5-7 and no exit back, two faults that the tests above see refused for an ordinary exit.
    maps["tut1"] =
        parseMapSource(mapText(withOpenCells(walledLayout(), 1, 15, 17), "exit top tut2 oneway\n"),
                       "tut1.txt", "tut1");
    EXPECT_EQ(connectionError(maps), "accepted");
}

TEST(WorldChecks_Connections, PortalWalledOffFromTheRoad_IsRefused) {
    // A door at [5, 5] boxed in by trees on every side.
    std::vector<std::string> yard = withOpenCells(walledLayout(), 1, 15, 17);
    yard[5][5] = 'D';
    // Only the four cells that share a side with the door are planted. The diagonal ones stay
    // free, and the expected refusal shows that touching a door by its corner is no way in. The
    // first pair is spelled out so that the compiler can deduce the type of the whole list.
    for (const auto& [column, row] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) {
        yard[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 'T';
    }
    // The field gets a matching gap and an exit back, so the road itself is in order and the check
    // gets as far as the portal.
    std::map<std::string, MapSource> maps = yardAndField(15, 17, "exit bottom tut1\n");
    maps["tut1"] =
        parseMapSource(mapText(yard, "exit top tut2\nportal tut4\n"), "tut1.txt", "tut1");

    EXPECT_EQ(connectionError(maps),
              "tut1.txt:44: portal to tut4 cannot be reached on foot from exit top to tut2");
}

std::vector<std::string> withCells(std::vector<std::string> layout,
                                   const std::vector<fixtures::CellEdit>& edits) {
    // Edits are applied in order, so a later one on the same cell wins. The layout is a copy; a
    // row or column outside it is not caught.
    for (const fixtures::CellEdit& edit : edits) {
        layout[static_cast<std::size_t>(edit.row)][static_cast<std::size_t>(edit.column)] =
            edit.symbol;
    }
    return layout;
}

const std::string kStoreKey = "item Chave\npicture chave\nat 200 150\nkey tut5 tut6\nend\n";

// The yard's door leads into a hut (tut5) whose tree at [20, 10] stands for a locked door; the
// key found in the yard loads tut6, laid out as `opened`, where the player stands in the hut.
std::map<std::string, MapSource> hutWithKey(const std::vector<std::string>& opened,
                                            const std::string& openedStatements) {
    // The hut and the opened map are two separate maps. Since the player keeps his place when one
    // replaces the other, each cell he can stand on in tut5 has to be free in tut6 as well, and
    // that is what the cases vary through `opened`.
    std::map<std::string, MapSource> maps;
    maps["tut1"] = parseMapSource(
        mapText(withCells(walledLayout(), {{5, 5, 'D'}}), "portal tut5\n", kStoreKey), "tut1.txt",
        "tut1");
    maps["tut5"] = parseMapSource(
        mapText(withCells(walledLayout(), {{10, 10, 'D'}, {20, 10, 'T'}}), "portal tut1\n"),
        "tut5.txt", "tut5");
    maps["tut6"] = parseMapSource(mapText(opened, openedStatements), "tut6.txt", "tut6");
    return maps;
}

struct KeyCase {
    const char* description;
    std::vector<std::string> opened;
    std::string openedStatements;
    std::string expected;
};

// Each case varies the map the key opens; the yard and the locked hut stay as hutWithKey builds
// them.
class WorldChecks_Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WorldChecks_Keys, TheOpenedMapTakesThePlayerWhereHeStands) {
    EXPECT_EQ(connectionError(hutWithKey(GetParam().opened, GetParam().openedStatements)),
              GetParam().expected);
}

// The first case differs from the locked hut just by lacking the tree at [20, 10]. The second adds
// a tree at [3, 4], which is free ground in the hut, so a player standing there would end up
// inside it. The third has free ground everywhere the player may stand but no door, so he would be
// shut in. The last two are reported at the key's line in tut1, not in the map that is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Keys,
    ::testing::Values(
        KeyCase{"the same hut with the locked door open",
                withCells(walledLayout(), {{10, 10, 'D'}}), "portal tut1\n", "accepted"},
        KeyCase{"a hut with a wall where the player may stand",
                withCells(walledLayout(), {{10, 10, 'D'}, {3, 4, 'T'}}), "portal tut1\n",
                "tut1.txt:41: the key opens tut6 where the player stands, but cell [3, 4] of "
                "tut5 is not free ground there"},
        KeyCase{"a hut without a door", walledLayout(), "",
                "tut1.txt:41: the key opens tut6, but from where the player stands no exit or "
                "portal leads out"}));

// The walk through the world starts from tut1, so each world tested here must hold a map of that
// name.
std::string reachError(const std::map<std::string, MapSource>& maps) {
    return verdictOf([&] { checkEveryMapReachable(maps, "tut1"); });
}

TEST(WorldChecks_Reachable, MapsEnteredByExitsPortalsAndKeys_AreAccepted) {
    // No exit or portal names tut6 in this world, so it counts as reached only because the key
    // found in tut1 opens it.
    EXPECT_EQ(reachError(hutWithKey(withCells(walledLayout(), {{10, 10, 'D'}}), "portal tut1\n")),
              "accepted");
}

TEST(WorldChecks_Reachable, MapNothingLeadsTo_IsRefused) {
    std::map<std::string, MapSource> maps = yardAndField(15, 17, "exit bottom tut1\n");
    maps["tut7"] = parseMapSource(mapText(walledLayout()), "tut7.txt", "tut7");

    EXPECT_EQ(reachError(maps),
              "tut7.txt:1: map tut7 cannot be reached from tut1 through exits, portals or keys");
}

std::string itemNameError(const std::map<std::string, MapSource>& maps) {
    return verdictOf([&] { checkItemNamesUnique(maps); });
}

// A canteen of that name, kept five lines long like the fixture's.
std::string canteen(const std::string& name) {
    return "item " + name + "\npicture cantil\nat 200 150\nheals 5\nend\n";
}

// The sentence does double duty: it describes the case and, with its punctuation replaced, becomes
// part of the test's name. Two cases must therefore differ in their letters or digits or in their
// length.
struct ItemNamesCase {
    const char* sentence;
    std::array<const char*, 3> names; // the items of tut1, tut2 and tut6
    const char* error;
};

class WorldChecks_ItemNames : public ::testing::TestWithParam<ItemNamesCase> {};

TEST_P(WorldChecks_ItemNames, EveryItemOfTheWorldHasItsOwnName) {
    std::map<std::string, MapSource> maps;
    const std::array<const char*, 3> mapNames = {"tut1", "tut2", "tut6"};
    // The two arrays run in step, so names[0] goes to tut1, names[1] to tut2 and names[2] to tut6.
    // The maps have no exits, as the check is concerned with names and not with ways.
    for (std::size_t i = 0; i < mapNames.size(); ++i) {
        const std::string name = mapNames[i];
        maps[name] = parseMapSource(mapText(walledLayout(), "", canteen(GetParam().names[i])),
                                    name + ".txt", name);
    }
    EXPECT_EQ(itemNameError(maps), GetParam().error);
}

// The game compares names letter for letter, capitals included.
INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldChecks_ItemNames,
    ::testing::Values(
        ItemNamesCase{"three names", {"Cantil", "Racao", "Atadura"}, "accepted"},
        ItemNamesCase{"a name that only begins like another",
                      {"Cantil", "Racao", "Cantil da Iara"},
                      "accepted"},
        ItemNamesCase{
            "a name written with other capitals", {"Cantil", "cantil", "Racao"}, "accepted"},
        ItemNamesCase{"the same ration on the field and in the hut",
                      {"Cantil", "Ração", "Ração"},
                      "tut6.txt:38: the item Ração has the name of the item of tut2; the game "
                      "would take it for that one and never give it"},
        ItemNamesCase{"the same canteen on the first and the last map",
                      {"Cantil", "Racao", "Cantil"},
                      "tut6.txt:38: the item Cantil has the name of the item of tut1; the game "
                      "would take it for that one and never give it"}),
    [](const auto& caseInfo) {
        std::string name;
        // The test framework takes only letters, digits and underscores in a case name, so "three
        // names" becomes "three_names". The cast is needed because isalnum is undefined for
        // negative values, which a plain char can hold.
        for (const char c : std::string(caseInfo.param.sentence)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A catalogue offering plain green tiles with the given names and the fixture's other names.
Catalogue catalogueWithTiles(const std::vector<std::string>& tileNames) {
    // Writes one 10x10 picture, the size of a single cell, for each name. An empty list is allowed
    // and gives a sheet with a palette and no pictures, which catalogueWithLargeTiles makes use of
    // before it puts in its own tiles.
    std::string sheet = "palette\ng 5a8f3c\nend\n";
    for (const std::string& name : tileNames) {
        sheet += "picture " + name + " 10x10\n";
        for (int row = 0; row < 10; ++row) {
            sheet += "gggggggggg\n";
        }
        sheet += "end\n";
    }
    // The set of maps stays empty, so a test whose map has an exit, a portal or a key must fill it
    // in if those are meant to be found. The remaining names are the ones the fixture's own
    // person, item and tune refer to.
    Catalogue catalogue;
    catalogue.tiles = parseSheet(sheet, "tiles.txt");
    catalogue.personSprites = {"bruno"};
    catalogue.itemPictures = {"cantil"};
    catalogue.tunes = {"marcha"};
    return catalogue;
}

std::string referenceError(const MapSource& map, const Catalogue& catalogue) {
    return verdictOf([&] { checkMapReferences(map, catalogue); });
}

TEST(WorldChecks_References, EverythingNamedExists_IsAccepted) {
    const MapSource map = parseMapSource(mapText(walledLayout()), "tut1.txt", "tut1");

    EXPECT_EQ(referenceError(map, catalogueWithTiles({"grama", "arvore", "porta"})), "accepted");
}

TEST(WorldChecks_References, LegendTileMissingFromTheSheet_IsRefused) {
    const MapSource map = parseMapSource(mapText(walledLayout()), "tut1.txt", "tut1");

    EXPECT_EQ(referenceError(map, catalogueWithTiles({"grama", "porta"})),
              "tut1.txt:4: unknown tile \"arvore\"");
}

TEST(WorldChecks_References, KeyOpeningAMapThatIsNotBuilt_IsRefused) {
    const MapSource map =
        parseMapSource(mapText(walledLayout(), "", kStoreKey), "tut1.txt", "tut1");
    Catalogue catalogue = catalogueWithTiles({"grama", "arvore", "porta"});
    // Without the key's picture the map would have a second unknown name. With it, and with tut5
    // listed, the one thing that cannot be found is tut6, the map the key opens.
    catalogue.itemPictures.insert("chave");
    catalogue.maps = {"tut1", "tut5"};

    EXPECT_EQ(referenceError(map, catalogue), "tut1.txt:41: unknown map \"tut6\"");
}

TEST(WorldChecks_References, ExitToAMapThatIsNotBuilt_IsRefused) {
    const MapSource map =
        parseMapSource(mapText(walledLayout(), "exit left tut9\n"), "tut1.txt", "tut1");

    // The catalogue lists no maps here, so the target of the exit is unknown while the tiles are
    // in order.
    EXPECT_EQ(referenceError(map, catalogueWithTiles({"grama", "arvore", "porta"})),
              "tut1.txt:43: unknown map \"tut9\"");
}

// A sheet whose tree is a 20x20 figure on see-through ground and whose door is a solid 10x20
// stretch of wall, with the fixture's other names.
Catalogue catalogueWithLargeTiles() {
    std::string sheet = "palette\n. key\ng 5a8f3c\nend\npicture grama 10x10\n";
    for (int row = 0; row < 10; ++row) {
        sheet += "gggggggggg\n";
    }
    sheet += "end\npicture arvore 20x20\n";
    for (int row = 0; row < 20; ++row) {
        // One row of key colour is enough to give the tree see-through pixels, and with them an
        // outline that can be cut. The door below has none, which is the difference the last
        // figure case depends on.
        sheet += row == 0 ? "...................." : "gggggggggggggggggggg";
        sheet += "\n";
    }
    sheet += "end\npicture porta 10x20\n";
    for (int row = 0; row < 20; ++row) {
        sheet += "gggggggggg\n";
    }
    sheet += "end\n";
    // Called with no names just to obtain the person, item and tune names. Its empty sheet is then
    // replaced by the one built above, and the maps are added so that the portal to tut4 is known.
    Catalogue catalogue = catalogueWithTiles({});
    catalogue.tiles = parseSheet(sheet, "tiles.txt");
    catalogue.maps = {"tut1", "tut4"};
    return catalogue;
}

struct FigureCase {
    const char* sentence;
    std::vector<CellEdit> cells;
    std::string expected;
};

// Each case lists its cells in full, as layoutWith plants them without the ring of walls. A ring
// of trees would itself be judged as tree figures.
class WorldChecks_Figures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(WorldChecks_Figures, ALargeFigureShowsWholeOnlyWhereItsCellsStartOnItsRepeat) {
    // The portal statement goes with the door cell at [9, 9] that each case plants, and tut4 is
    // among the catalogue's maps.
    const MapSource map =
        parseMapSource(mapText(layoutWith(GetParam().cells), "portal tut4\n"), "tut1.txt", "tut1");

    EXPECT_EQ(referenceError(map, catalogueWithLargeTiles()), GetParam().expected);
}

// A 20x20 tile covers 2x2 cells and repeats from column 0 and row 0, so it shows whole only from
// an even column and an even row. Column 5 falls in the middle of a repeat, and the message gives
// the start of that repeat, column 4. Cells on row 2 alone show the upper half of the tree. The
// door is 10x20 and also taller than a cell, but being solid it may be used for a single one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Figures,
    ::testing::Values(
        FigureCase{"a tree on two by two cells from an even column and row",
                   {{4, 2, 'T'}, {5, 2, 'T'}, {4, 3, 'T'}, {5, 3, 'T'}, {9, 9, 'D'}},
                   "accepted"},
        FigureCase{"a tree from an odd column shows its halves swapped",
                   {{5, 2, 'T'}, {6, 2, 'T'}, {5, 3, 'T'}, {6, 3, 'T'}, {9, 9, 'D'}},
                   "tut1.txt:4: tile \"arvore\" is cut at column 5, row 2: it shows whole only "
                   "on 2x2 cells from column 4, row 2"},
        FigureCase{"a tree on one row shows its crown without its trunk",
                   {{4, 2, 'T'}, {5, 2, 'T'}, {9, 9, 'D'}},
                   "tut1.txt:4: tile \"arvore\" is cut at column 4, row 2: it shows whole only "
                   "on 2x2 cells from column 4, row 2"},
        FigureCase{"a stretch of wall has no outline to cut, so one cell of it will do",
                   {{9, 9, 'D'}},
                   "accepted"}));

// The check asks whether a player who picks up a key can still get to the map where it works.
std::string carryError(const std::map<std::string, MapSource>& maps) {
    return verdictOf([&] { checkKeysCanBeCarried(maps); });
}

// The yard's door leads into the hut where the store key works, and its road north leads one
// way into a field (tut7) where the key lies; `fieldExits` says whether the field leads back.
std::map<std::string, MapSource> keyBeyondAOneWayRoad(const std::string& fieldExits) {
    // The yard, the hut and the opened hut share this layout, because here the ways between the
    // maps matter and not their ground. The field is the one without a door.
    const std::vector<std::string> door = withCells(walledLayout(), {{5, 5, 'D'}});
    std::map<std::string, MapSource> maps;
    maps["tut1"] =
        parseMapSource(mapText(door, "exit top tut7 oneway\nportal tut5\n"), "tut1.txt", "tut1");
    maps["tut5"] = parseMapSource(mapText(door, "portal tut1\n"), "tut5.txt", "tut5");
    maps["tut6"] = parseMapSource(mapText(door, "portal tut1\n"), "tut6.txt", "tut6");
    maps["tut7"] =
        parseMapSource(mapText(walledLayout(), fieldExits, kStoreKey), "tut7.txt", "tut7");
    return maps;
}

TEST(WorldChecks_KeysCarried, KeyFoundWhereTheWayLeadsOnToItsMap_IsAccepted) {
    // From the field the bottom exit leads to the yard, and the yard's portal to tut5, where the
    // key works.
    EXPECT_EQ(carryError(keyBeyondAOneWayRoad("exit bottom tut1\n")), "accepted");
}

TEST(WorldChecks_KeysCarried, KeyFoundBeyondAOneWayRoadWithNoWayBack_IsRefused) {
    // With no exit from tut7 the player who picks up the key is stuck there. The refusal stands at
    // the key's line in the map where it lies.
    EXPECT_EQ(carryError(keyBeyondAOneWayRoad("")),
              "tut7.txt:41: the key works only on tut5, which cannot be reached from tut7 where "
              "it is found");
}

// The key now lies on tut5 itself, so no way has to be walked.
TEST(WorldChecks_KeysCarried, KeyUsedOnTheMapWhereItLies_IsAccepted) {
    std::map<std::string, MapSource> maps = keyBeyondAOneWayRoad("");
    maps["tut5"] = parseMapSource(
        mapText(withCells(walledLayout(), {{5, 5, 'D'}}), "portal tut1\n", kStoreKey), "tut5.txt",
        "tut5");
    // The field goes together with its key, which would still be out of reach of its map. The yard
    // is then built anew, since its old text has an exit to tut7.
    maps.erase("tut7");
    maps["tut1"] = parseMapSource(
        mapText(withCells(walledLayout(), {{5, 5, 'D'}}), "portal tut5\n"), "tut1.txt", "tut1");

    EXPECT_EQ(carryError(maps), "accepted");
}

std::string arrivalError(const std::map<std::string, MapSource>& maps,
                         std::span<const tchegada> arrivals = chegadasdahistoria) {
    // Without a second argument the story's own arrivals are judged; a test can pass others to try
    // a place the story does not use. The span does not own them, so they must outlive the call.
    return verdictOf([&] { checkStoryArrivals(maps, arrivals); });
}

// A helicopter brought in on the top edge of the first flight map, where the edge's exit and the
// walls are one step away.
constexpr std::array kHelicopterOnTheTopEdge{tchegada{chegadadohelicoptero.mapa, 70, 10}};

// The arrival stays the same in each case. What changes is the ground round it and the exits,
// which together decide whether the player can go on from there.
struct ArrivalCase {
    const char* description;
    std::vector<fixtures::CellEdit> edits; // on a walled sky with a gap east at rows 9-11
    std::string exits;
    std::string expected;
};

class WorldChecks_StoryArrivals : public ::testing::TestWithParam<ArrivalCase> {};

// The helicopter tried at (70, 10), cell [7, 1], on the top edge of the first flight map.
TEST_P(WorldChecks_StoryArrivals, TheHelicopterAppearsWhereItCanFlyOn) {
    // Column 28 is the wall along the right edge, so opening it on rows 9 to 11 gives the exit to
    // FASE1 a gap. The ring stays closed at [7, 1] unless a case opens it.
    std::vector<std::string> sky = walledLayout();
    for (int row = 9; row <= 11; ++row) {
        sky[static_cast<std::size_t>(row)][28] = '.';
    }
    std::map<std::string, MapSource> maps;
    maps["MAPA1"] = parseMapSource(mapText(withCells(sky, GetParam().edits), GetParam().exits),
                                   "MAPA1.txt", "MAPA1");
    // The target of the exits has to be in the world too, with open ground on its side of the gap.
    maps["FASE1"] = parseMapSource(mapText(fixtures::layoutWith({})), "FASE1.txt", "FASE1");

    EXPECT_EQ(arrivalError(maps, kHelicopterOnTheTopEdge), GetParam().expected)
        << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_StoryArrivals,
    ::testing::Values(
        ArrivalCase{"open sky at the arrival, the east gap in reach",
                    {{7, 1, '.'}},
                    "exit right FASE1 oneway\n",
                    "accepted"},
        ArrivalCase{
            "a map without any way out only needs free ground", {{7, 1, '.'}}, "", "accepted"},
        ArrivalCase{"the arrival cell drawn as a tree",
                    {},
                    "exit right FASE1 oneway\n",
                    "MAPA1.txt:1: the story puts the player at (70, 10), but cell [7, 1] is not "
                    "free ground he can walk"},
        ArrivalCase{"a top exit right above the arrival",
                    {{7, 1, '.'}},
                    "exit right FASE1 oneway\nexit top FASE1 oneway\n",
                    "MAPA1.txt:44: the story puts the player at (70, 10), on the edge whose exit "
                    "to FASE1 his next step that way would take"},
        ArrivalCase{"the arrival boxed in by trees, away from the east gap",
                    {{7, 1, '.'}, {7, 2, 'T'}},
                    "exit right FASE1 oneway\n",
                    "MAPA1.txt:1: the story puts the player at (70, 10), but from there no exit or "
                    "portal leads out"}));

// Uses the story's own arrivals. The landing at (160, 120) is cell [16, 12], and the one tree in
// the layout stands right on it.
TEST(WorldChecks_StoryArrivals, TheLandingPutsThePlayerOnFreeGround) {
    std::map<std::string, MapSource> maps;
    maps["FASE1"] =
        parseMapSource(mapText(fixtures::layoutWith({{16, 12, 'T'}})), "FASE1.txt", "FASE1");

    EXPECT_EQ(arrivalError(maps), "FASE1.txt:1: the story puts the player at (160, 120), but "
                                  "cell [16, 12] is not free ground he can walk");
}

// Builds each map from the same walled layout, with no gaps for the exits. The verdicts therefore
// come from what the exit statements say leads where, and not from whether the ground lets anyone
// through.
std::string swapError(const std::map<std::string, std::string>& exitsByMap) {
    std::map<std::string, MapSource> maps;
    for (const auto& [name, exits] : exitsByMap) {
        maps[name] = parseMapSource(mapText(walledLayout(), exits), name + ".txt", name);
    }
    return verdictOf([&] { checkStoryPicturesSavedOnce(maps); });
}

// The world is given as exit statements by map name, which is all that this check needs to differ
// from case to case.
struct SwapCase {
    const char* description;
    std::map<std::string, std::string> exitsByMap;
    std::string expected;
};

class WorldChecks_StoryPicturesSavedOnce : public ::testing::TestWithParam<SwapCase> {};

TEST_P(WorldChecks_StoryPicturesSavedOnce, TheSavingMapIsNotEnteredTwiceBeforeTheGivingBack) {
    EXPECT_EQ(swapError(GetParam().exitsByMap), GetParam().expected) << GetParam().description;
}

// Two pairs of maps are tried: MAPA1 saves the player's pictures and FASE1 gives them back, and
// likewise FASE11 and FASE12. A loop is refused when it returns to the saving map without passing
// the one that gives back, as MAPA1 to MAPA2 to MAPA1 does. The third case also loops, but through
// FASE1, so by the second saving the player has his own pictures again.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_StoryPicturesSavedOnce,
    ::testing::Values(
        SwapCase{"a flight that only goes on",
                 {{"MAPA1", "exit right MAPA2 oneway\n"},
                  {"MAPA2", "exit right FASE1 oneway\n"},
                  {"FASE1", ""}},
                 "accepted"},
        SwapCase{"the way back over the sea, entering the first flight map again",
                 {{"MAPA1", "exit right MAPA2\n"},
                  {"MAPA2", "exit left MAPA1\nexit right FASE1 oneway\n"},
                  {"FASE1", ""}},
                 "MAPA1.txt:1: MAPA1 can be walked into again before FASE1 gives the player his "
                 "pictures back; the second time would save its own pictures over his"},
        SwapCase{"back to the flight only after the landing",
                 {{"MAPA1", "exit right FASE1 oneway\n"}, {"FASE1", "exit left MAPA1 oneway\n"}},
                 "accepted"},
        SwapCase{"the faint entered again through a door of the next room",
                 {{"FASE11", "exit top FASE20\n"},
                  {"FASE20", "exit bottom FASE11\nexit top FASE12\n"},
                  {"FASE12", ""}},
                 "FASE11.txt:1: FASE11 can be walked into again before FASE12 gives the player "
                 "his pictures back; the second time would save its own pictures over his"}));

// Two fields joined by a straight road north-south (columns 15-17). On the first, the sergeant
// of the fixture stands where `person` puts him, with whatever else it says of him; the second's
// stands well off the road.
std::map<std::string, MapSource> roadWith(const std::string& person,
                                          const std::vector<std::string>& field,
                                          const std::string& item = fixtures::kCanteen) {
    // Swaps the line that places the fixture's sergeant for the given text, which may bring
    // further lines such as a strength. The first match is the sergeant's, as persons come before
    // items in the text. If the fixture's line ever changes, find returns npos and replace throws,
    // so the tests fail loudly instead of using the wrong place.
    const auto placed = [](std::string text, const std::string& at) {
        const std::string standing = "at 160 80\n";
        return text.replace(text.find(standing), standing.size(), at);
    };
    std::map<std::string, MapSource> maps;
    // Both ends of the first field lead to the second and the other way round, so each field is
    // crossed from top to bottom and can be entered from either side.
    maps["tut1"] =
        parseMapSource(placed(mapText(field, "exit top tut2\nexit bottom tut2\n", item), person),
                       "tut1.txt", "tut1");
    maps["tut2"] =
        parseMapSource(placed(mapText(field, "exit top tut1\nexit bottom tut1\n"), "at 250 80\n"),
                       "tut2.txt", "tut2");
    return maps;
}

std::vector<std::string> roadField() {
    // Row 1 and row 20 are opened on the same columns, which makes the road straight. Everything
    // between the walls is free ground, so a walker may also leave the road.
    return withOpenCells(withOpenCells(walledLayout(), 1, 15, 17), 20, 15, 17);
}

std::string speakerError(const std::map<std::string, MapSource>& maps) {
    return verdictOf([&] { checkSpeakersBesideTheWay(maps); });
}

struct SpeakerCase {
    const char* description;
    std::string person;
    std::string expected;
};

class WorldChecks_Speakers : public ::testing::TestWithParam<SpeakerCase> {};

TEST_P(WorldChecks_Speakers, StandBesideTheWaySoTheirLineShowsAtMostTwiceInARow) {
    EXPECT_EQ(speakerError(roadWith(GetParam().person, roadField())), GetParam().expected)
        << GetParam().description;
}

const std::string kOnTheRoad =
    "tut1.txt:33: Sargento Bruno stands on the way from exit top to tut2 "
    "to exit bottom to tut2: walking there hears his line more than "
    "twice in a row; place him beside the way";

// He is heard up to two cells away in either direction. At x = 190 he stands on column 19 and
// reaches column 17, the near lane of the road; at x = 200 his reach ends at column 18 and the
// road is free of him. Strengths 30 and -31 make him someone who is fought, so he is not there to
// be heard again and again, while -1 leaves him talking after his gift.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Speakers,
    ::testing::Values(
        SpeakerCase{"in the middle of the road", "at 160 80\n", kOnTheRoad},
        SpeakerCase{"at the road's edge: its near lane hears him all along, though the far one "
                    "does not",
                    "at 190 80\n", kOnTheRoad},
        SpeakerCase{"three cells off the road, out of earshot", "at 200 80\n", "accepted"},
        SpeakerCase{"a fighter on the road is met once and then beaten", "at 160 80\nstrength 30\n",
                    "accepted"},
        SpeakerCase{"one who gives and then fights likewise", "at 160 80\nstrength -31\n",
                    "accepted"},
        SpeakerCase{"one who has given his gift talks on", "at 160 80\nstrength -1\n", kOnTheRoad},
        SpeakerCase{"a wanderer does not stay on the road", "at 160 80\nwanders yes\n",
                    "accepted"}));

// The canteen lies in a pocket whose only way in, a gap at its north-west corner, passes right
// by a speaker: every walk to it hears him on the last steps.
TEST(WorldChecks_Speakers, OneStandingByTheOnlyWayToTheItemIsRefused) {
    std::vector<std::string> field = roadField();
    // The row of trees starts at column 3 and the wall stands on column 1, so [2, 15] is the one
    // cell left open. The second loop closes the side of the pocket down to the bottom wall.
    for (int column = 3; column <= 11; ++column) {
        field[15][static_cast<std::size_t>(column)] = 'T';
    }
    for (int row = 16; row <= 19; ++row) {
        field[static_cast<std::size_t>(row)][11] = 'T';
    }
    const std::string canteenInThePocket = "item Cantil\npicture cantil\nat 60 180\nheals 5\nend\n";
    // At (20, 130) he stands on [2, 13] and his reach covers rows 11 to 15, the gap included. From
    // (20, 100) it ends at row 12, and the gap on row 15 can be passed without hearing him.
    EXPECT_EQ(speakerError(roadWith("at 20 130\n", field, canteenInThePocket)),
              "tut1.txt:33: Sargento Bruno stands on the way from exit top to tut2 to the item: "
              "walking there hears his line more than twice in a row; place him beside the way");
    EXPECT_EQ(speakerError(roadWith("at 20 100\n", field, canteenInThePocket)), "accepted")
        << "three cells further north, only the corner of the way hears him";
}

// The road fields with the near field's sergeant placed by `person` among `trees` planted on the
// near field; the far field's sergeant is made a fighter, met once, so only the near one is judged.
std::string newcomerError(const std::string& person, const std::vector<std::string>& nearField) {
    // roadWith supplies the far field; the near one it builds is replaced below by one made from
    // `nearField`.
    std::map<std::string, MapSource> maps = roadWith(person, roadField());
    std::string nearText = mapText(nearField, "exit top tut2\nexit bottom tut2\n");
    const std::string standing = "at 160 80\n";
    // As in roadWith, the first match is the sergeant's own line, and a fixture without it makes
    // replace throw.
    nearText.replace(nearText.find(standing), standing.size(), person);
    maps.at("tut1") = parseMapSource(nearText, "tut1.txt", "tut1");
    maps.at("tut2").persons.front().strength = 30;
    // The check also returns a figure, which is dropped here since the cases compare refusals.
    return verdictOf([&] { checkNewcomerHearsSpeakersAtMostTwice(maps); });
}

// The road field with trees planted on the given cells.
std::vector<std::string> roadFieldWithTrees(const std::vector<std::pair<int, int>>& trees) {
    std::vector<std::string> field = roadField();
    // Trees are given as column and row, the order the messages use, and are turned round for the
    // layout, which is indexed by row first.
    for (const auto& [column, row] : trees) {
        field[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 'T';
    }
    return field;
}

// A bay of trees round the sergeant standing at (220, 80): its sides along rows 5 and 10, its back
// on column `back`, open on the other side.
std::vector<std::pair<int, int>> bayWithItsBackOn(int back) {
    // Inside the bay lie rows 6 to 9, with him on row 8. The corner between the back and a side is
    // not planted, which leaves no way through, because steps go straight and not diagonally.
    std::vector<std::pair<int, int>> trees;
    for (int column = 20; column <= 24; ++column) {
        trees.emplace_back(column, 5);
        trees.emplace_back(column, 10);
    }
    for (int row = 6; row <= 9; ++row) {
        trees.emplace_back(back, row);
    }
    return trees;
}

// Open to the west, towards the road: whoever hears him came from the road, and the road is one
// step back.
std::vector<std::pair<int, int>> bayTowardsTheRoad() {
    // With the back on column 25 the mouth is column 20. A newcomer hears him on five cells from
    // [20, 6] to [24, 6], once more for the bump, and on seven cells on the way back out to [20,
    // 9], thirteen times in all.
    return bayWithItsBackOn(25);
}

// Open to the east: a dead end, left the way one came in.
std::vector<std::pair<int, int>> bayAwayFromTheRoad() {
    // With the back on column 19 the mouth is column 24, and the count is the mirror image of the
    // other bay's: five cells in, one bump and seven cells out.
    return bayWithItsBackOn(19);
}

// The bay towards the road with a gap in its back, where a walker comes in behind him and goes
// through to the road.
std::vector<std::pair<int, int>> bayWithAGapBehindHim() {
    std::vector<std::pair<int, int>> trees = bayTowardsTheRoad();
    // Takes away the one tree at [25, 7]. Someone entering there walks [24, 7] to [24, 9], bumps,
    // and needs seven more cells to leave by [20, 6], which gives the eleven of the expected
    // message.
    std::erase(trees, std::pair{25, 7});
    return trees;
}

// A pen round him, its walls two trees thick, so that nobody outside comes within earshot of any
// cell of it.
std::vector<std::pair<int, int>> penOutOfEarshot() {
    std::vector<std::pair<int, int>> trees;
    for (int row = 4; row <= 11; ++row) {
        for (int column = 19; column <= 26; ++column) {
            // The inside is columns 21 to 24 and rows 6 to 9. The nearest cell outside the walls,
            // on column 18, is three away from column 21, and he is heard over two; the same holds
            // above, below and to the right. The second layer of trees is what makes up that
            // distance, also when he wanders about inside.
            const bool inside = column >= 21 && column <= 24 && row >= 6 && row <= 9;
            if (!inside) {
                trees.emplace_back(column, row);
            }
        }
    }
    return trees;
}

// A pen round him with two ways in at its south-west corner: beside the road, and from the south
// one cell further east, from where the road is two steps away.
std::vector<std::pair<int, int>> penWithTwoWaysIn(bool treeBesideTheSouthWayIn) {
    // The wall is left open at [20, 10] towards the road and at [21, 11] towards the south; both
    // lead to [21, 10]. Entering from the south a newcomer hears him on eight cells up to [24, 6],
    // once at the bump, on seven cells back to [21, 10] and on [20, 10] as he leaves, seventeen
    // times.
    std::vector<std::pair<int, int>> trees;
    for (int column = 20; column <= 24; ++column) {
        trees.emplace_back(column, 5);
    }
    for (int row = 6; row <= 9; ++row) {
        trees.emplace_back(20, row);
        trees.emplace_back(25, row);
    }
    trees.emplace_back(25, 10);
    for (int column = 22; column <= 25; ++column) {
        trees.emplace_back(column, 11);
    }
    if (treeBesideTheSouthWayIn) {
        // This tree narrows the corner but leaves the way up column 21 open. The distance to [24,
        // 6] stays the same, and so does the expected count.
        trees.emplace_back(22, 10);
    }
    return trees;
}

// A booth: the bay towards the road or away from it, shut but for one cell on row 8 of its open
// side, where the sergeant is heard as one steps in and left as one steps out.
std::vector<std::pair<int, int>> boothOpening(std::vector<std::pair<int, int>> bay, int side) {
    // Rows 6 to 9 are the open side of the bay, so closing three of them leaves row 8. `side` must
    // be the column opposite the bay's back: 20 when the back is on 25, 24 when it is on 19. With
    // [20, 8] as the mouth the count is seven cells in to [24, 6], one bump and six cells out,
    // fourteen.
    for (const int row : {6, 7, 9}) {
        bay.emplace_back(side, row);
    }
    return bay;
}

// Trees over the whole of the sergeant's reach round (220, 80), columns 20-24 and rows 6-10, but
// on his own cell [22, 8] and the cells left `open`.
std::vector<std::pair<int, int>> reachFilledBut(const std::vector<std::pair<int, int>>& open) {
    std::vector<std::pair<int, int>> trees;
    for (int row = 6; row <= 10; ++row) {
        for (int column = 20; column <= 24; ++column) {
            const bool his = column == 22 && row == 8;
            // Of the 25 cells in his reach, 24 are planted less those in `open`. His own cell is
            // left out because he stands on it.
            if (!his && std::find(open.begin(), open.end(), std::pair{column, row}) == open.end()) {
                trees.emplace_back(column, row);
            }
        }
    }
    return trees;
}

// A niche on the road's side of him: its one cell is stepped into from the field outside his
// reach, and the next step back leaves it.
std::vector<std::pair<int, int>> nicheTowardsTheRoad() {
    // [20, 8] lies at the edge of his reach, next to [19, 8] outside it, and the cell behind it is
    // a tree. There is nowhere to walk on to, so the step in and one bump are what can be heard.
    return reachFilledBut({{20, 8}});
}

// A booth whose mouth leads on to a second cell within his reach, where a newcomer who steps in
// bumps into its sides.
std::vector<std::pair<int, int>> boothTwoCellsDeep() {
    // From [20, 7] a newcomer can go on to [21, 7]. The step in, the step on, the bump and the
    // step back each show the line once, which is already two too many.
    return reachFilledBut({{20, 7}, {21, 7}});
}

// The newcomer check's refusal of Sargento Bruno, heard `times` in a row by a newcomer who walks
// as `walk` says and then on to `wayOut`.
std::string heardTooOften(const std::string& who, int times, const std::string& walk,
                          const std::string& wayOut) {
    // Builds the full text that the check is expected to give. `who` follows directly on the name,
    // so it brings its own apostrophe or space: "'s line" for one who stands still, a phrase about
    // the cell for one who wanders.
    return "tut1.txt:33: Sargento Bruno" + who + " shows " + std::to_string(times) +
           " times in a row for a newcomer who " + walk + " and goes on to the " + wayOut +
           "; let the only ground within his reach be cells stepped into from outside it and left "
           "at the next step, as a booth's mouth is";
}

// He first hears him at `entry`, walks on to `bumpedAt` within his reach and bumps there.
std::string walkingOnTo(const std::string& entry, const std::string& bumpedAt,
                        const std::string& facing) {
    // Gives the middle part of the message for walks that go on inside his reach. Walks without
    // that part pass their own text to heardTooOften.
    return "first hears him at cell " + entry + ", walks on to cell " + bumpedAt +
           " within his reach, bumps there stepping " + facing;
}

const std::string kHisLine = "'s line";

// The trees are given apart from the person so that the same place at (220, 80) can be tried
// inside different walls.
struct NewcomerCase {
    const char* description;
    std::string person;
    std::vector<std::pair<int, int>> trees;
    std::string expected;
};

class WorldChecks_Newcomer : public ::testing::TestWithParam<NewcomerCase> {};

TEST_P(WorldChecks_Newcomer, HearsNoSpeakerMoreThanTwiceInARow) {
    EXPECT_EQ(newcomerError(GetParam().person, roadFieldWithTrees(GetParam().trees)),
              GetParam().expected)
        << GetParam().description;
}

// In the open field his reach from (200, 80) is columns 18 to 22 and rows 6 to 10. A walk from
// [22, 6] to [18, 10] takes four steps left and four down, so it covers nine cells, and he is
// heard on each. The wanderer gets the same nine, found for a cell he may wander to. The way out
// named at the end is part of the expected text, so a change in how the check picks between equal
// walks would show up here.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Newcomer,
    ::testing::Values(
        NewcomerCase{
            "three cells off the road, where walkers on the road never hear him: a "
            "newcomer who comes down to him from the north and walks past him to the "
            "south exit by a staircase through his reach hears him nine times",
            "at 200 80\n",
            {},
            heardTooOften(kHisLine, 9, "first hears him at cell [22, 6]", "exit bottom to tut2")},
        NewcomerCase{"in a bay open towards the road: he walks to its far corner and back",
                     "at 220 80\n", bayTowardsTheRoad(),
                     heardTooOften(kHisLine, 13, walkingOnTo("[20, 6]", "[24, 6]", "up"),
                                   "exit bottom to tut2")},
        NewcomerCase{"in a bay open away from the road", "at 220 80\n", bayAwayFromTheRoad(),
                     heardTooOften(kHisLine, 13, walkingOnTo("[24, 6]", "[20, 6]", "up"),
                                   "exit bottom to tut2")},
        NewcomerCase{"in a booth whose one-cell mouth opens towards the road: its inside is "
                     "within his reach, walked and bumped into",
                     "at 220 80\n", boothOpening(bayTowardsTheRoad(), 20),
                     heardTooOften(kHisLine, 14, walkingOnTo("[20, 8]", "[24, 6]", "up"),
                                   "exit top to tut2")},
        NewcomerCase{"in a booth whose one-cell mouth opens away from the road", "at 220 80\n",
                     boothOpening(bayAwayFromTheRoad(), 24),
                     heardTooOften(kHisLine, 14, walkingOnTo("[24, 8]", "[20, 6]", "up"),
                                   "exit top to tut2")},
        NewcomerCase{"in a booth whose mouth leads on to a second cell within his reach: a step "
                     "in, a bump there and the step back out show his line four times",
                     "at 220 80\n", boothTwoCellsDeep(),
                     heardTooOften(kHisLine, 4, walkingOnTo("[20, 7]", "[21, 7]", "up"),
                                   "exit top to tut2")},
        NewcomerCase{"in a niche stepped into from outside his reach and left at the next step: "
                     "the step in and a bump there",
                     "at 220 80\n", nicheTowardsTheRoad(), "accepted"},
        NewcomerCase{"in the bay towards the road with a gap in its back", "at 220 80\n",
                     bayWithAGapBehindHim(),
                     heardTooOften(kHisLine, 11, walkingOnTo("[24, 7]", "[24, 9]", "right"),
                                   "exit top to tut2")},
        NewcomerCase{"in a pen whose way in from the south is two steps from the road",
                     "at 220 80\n", penWithTwoWaysIn(false),
                     heardTooOften(kHisLine, 17, walkingOnTo("[21, 10]", "[24, 6]", "up"),
                                   "exit top to tut2")},
        NewcomerCase{"the same pen with a tree beside that way in", "at 220 80\n",
                     penWithTwoWaysIn(true),
                     heardTooOften(kHisLine, 17, walkingOnTo("[21, 10]", "[24, 6]", "up"),
                                   "exit top to tut2")},
        NewcomerCase{"a fighter is met once", "at 200 80\nstrength 30\n", {}, "accepted"},
        NewcomerCase{"a wanderer is judged wherever his steps take him: in the open field, "
                     "right beside the road",
                     "at 200 80\nwanders yes\n",
                     {},
                     heardTooOften(" wanders to cell [20, 8], where his line", 9,
                                   "first hears him at cell [22, 6]", "exit bottom to tut2")},
        NewcomerCase{"a wanderer shut in a pen out of earshot of every walk",
                     "at 220 80\nwanders yes\n", penOutOfEarshot(), "accepted"},
        NewcomerCase{
            "one who has given his gift talks on",
            "at 200 80\nstrength -1\n",
            {},
            heardTooOften(kHisLine, 9, "first hears him at cell [22, 6]", "exit bottom to tut2")}));

// In his niche the newcomer hears him twice. In the booth two cells deep he traps, and so does the
// far field's sergeant in the open by its east edge: both are told in one refusal.
TEST(WorldChecks_Newcomer, HearsTheSpeakerInHisNicheTwiceAndIsToldOfEveryTrapAtOnce) {
    std::map<std::string, MapSource> maps =
        roadWith("at 220 80\n", roadFieldWithTrees(nicheTowardsTheRoad()));
    // Takes the far field's sergeant out, so that the figure can come from the near one alone.
    maps.at("tut2").persons.clear();
    const NewcomerFigure figure = checkNewcomerHearsSpeakersAtMostTwice(maps);
    EXPECT_EQ(figure.mostInARow, 2);
    EXPECT_EQ(figure.speaker, "Sargento Bruno");
    EXPECT_EQ(figure.map, "tut1");

    // Building the maps anew brings the far sergeant back. He stands at [25, 8], two columns from
    // [27, 6] and three from the right wall, which is what the newcomer bumps into. The two
    // refusals come in one exception, joined by a line break.
    maps = roadWith("at 220 80\n", roadFieldWithTrees(boothTwoCellsDeep()));
    EXPECT_EQ(
        verdictOf([&] { checkNewcomerHearsSpeakersAtMostTwice(maps); }),
        heardTooOften(kHisLine, 4, walkingOnTo("[20, 7]", "[21, 7]", "up"), "exit top to tut2") +
            "\ntut2.txt:33: Sargento Bruno's line shows 8 times in a row for a newcomer who "
            "first hears him at cell [27, 6], bumps there stepping right and goes on to the "
            "exit bottom to tut1; let the only ground within his reach be cells stepped into "
            "from outside it and left at the next step, as a booth's mouth is");
}

std::string endingError(const std::map<std::string, std::string>& statementsByMap) {
    std::map<std::string, MapSource> maps;
    for (const auto& [name, statements] : statementsByMap) {
        // Opens the left wall at the single cell [1, 11], which gives the exits to the left a gap.
        std::vector<std::string> layout = withOpenCells(walledLayout(), 11, 1, 1);
        // A portal needs a door cell on the map. Only the beginning of the text is looked at, so a
        // portal listed after an exit would get no door.
        if (statements.starts_with("portal")) {
            layout[5][5] = 'D';
        }
        maps[name] = parseMapSource(mapText(layout, statements), name + ".txt", name);
    }
    return verdictOf([&] { checkEnding(maps); });
}

// Each world is a set of statements by map name. Leaving out "fim" is itself a case, the world
// without an ending.
struct EndingCase {
    const char* description;
    std::map<std::string, std::string> statementsByMap;
    std::string expected;
};

class WorldChecks_Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(WorldChecks_Ending, IsReachedOneWayAndLeadsNowhere) {
    EXPECT_EQ(endingError(GetParam().statementsByMap), GetParam().expected)
        << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Ending,
    ::testing::Values(
        EndingCase{"the flight home, one way into a yard without exits",
                   {{"laboratorio", "exit left fim oneway\n"}, {"fim", ""}},
                   "accepted"},
        EndingCase{"no ending at all",
                   {{"laboratorio", ""}},
                   "mapas/fim.txt:1: the story has no ending: there is no map fim"},
        EndingCase{"an ending the player can walk out of",
                   {{"laboratorio", "exit left fim oneway\n"}, {"fim", "exit top tut1\n"}},
                   "fim.txt:43: the story ends on fim, but its exit top leads on to tut1"},
        EndingCase{"an ending with a door",
                   {{"fim", "portal tut4\n"}},
                   "fim.txt:43: the story ends on fim, but its portal leads on to tut4"},
        EndingCase{"a way into the ending and back",
                   {{"laboratorio", "exit left fim\n"}, {"fim", ""}},
                   "laboratorio.txt:43: the exit to the ending fim must be one way"},
        EndingCase{"a door into the ending",
                   {{"tut1", "portal fim\n"}, {"fim", ""}},
                   "tut1.txt:43: only a one-way exit may lead into the ending fim"}));

// The road fields with the near field's sergeant placed by `person` inside the pen out of earshot
// or in the open field, and the near field's `item`; the far field holds `farItem`.
std::string meetingError(const std::string& person, bool penned, const std::string& item,
                         const std::string& farItem) {
    // The empty vector is spelled out because both branches of the conditional must have the same
    // type.
    const std::vector<std::string> nearField =
        roadFieldWithTrees(penned ? penOutOfEarshot() : std::vector<std::pair<int, int>>{});
    std::string nearText = mapText(nearField, "exit top tut2\nexit bottom tut2\n", item);
    const std::string standing = "at 160 80\n";
    // Replaces the first match, the sergeant's line. The far field keeps him at his usual place on
    // the road, where he can be met, so the refusals are about the near field.
    nearText.replace(nearText.find(standing), standing.size(), person);
    std::map<std::string, MapSource> maps;
    maps["tut1"] = parseMapSource(nearText, "tut1.txt", "tut1");
    maps["tut2"] = parseMapSource(
        mapText(roadField(), "exit top tut1\nexit bottom tut1\n", farItem), "tut2.txt", "tut2");
    return verdictOf([&] { checkEveryoneCanBeMet(maps); });
}

const std::string kCanteenInThePen = "item Cantil\npicture cantil\nat 220 80\nheals 5\nend\n";
// Works on the near field and opens the far one in its place. The far field has the same sergeant
// standing on its road.
const std::string kKeyToTheNearField =
    "item Chave\npicture chave\nat 160 100\nkey tut1 tut2\nend\n";

// `penned` chooses between the pen and the open field, and `farItem` matters in the case where a
// key is to be found on the other map.
struct MeetingCase {
    const char* description;
    std::string person;
    bool penned;
    std::string item;
    std::string farItem;
    std::string expected;
};

class WorldChecks_Meeting : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(WorldChecks_Meeting, EveryPersonAndItemLiesWithinReachOfTheGround) {
    const MeetingCase& meeting = GetParam();
    EXPECT_EQ(meetingError(meeting.person, meeting.penned, meeting.item, meeting.farItem),
              meeting.expected)
        << meeting.description;
}

// From inside the pen at (220, 80) the nearest ground outside is 40 px away, more than the 30 px
// that count. A fighter gets the same refusal as a speaker, since he has to be met too. An item
// marked "given yes" need not be reached where it lies, because the sergeant hands it over, and
// the last case accepts a penned sergeant who can be met on the map the key opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Meeting,
    ::testing::Values(
        MeetingCase{"in the open field, the canteen on the road", "at 220 80\n", false,
                    fixtures::kCanteen, fixtures::kCanteen, "accepted"},
        MeetingCase{"shut in a pen two trees thick", "at 220 80\n", true, fixtures::kCanteen,
                    fixtures::kCanteen,
                    "tut1.txt:33: Sargento Bruno stands where no walk comes within 30 px of him: "
                    "nobody can meet him; open a way to him"},
        MeetingCase{"a fighter shut in is never fought either", "at 220 80\nstrength 30\n", true,
                    fixtures::kCanteen, fixtures::kCanteen,
                    "tut1.txt:33: Sargento Bruno stands where no walk comes within 30 px of him: "
                    "nobody can meet him; open a way to him"},
        MeetingCase{"the canteen in the pen, its sergeant outside", "at 100 80\n", true,
                    kCanteenInThePen, fixtures::kCanteen,
                    "tut1.txt:38: the item Cantil lies where no walk comes within 30 px of it: it "
                    "can never be picked up; open a way to it"},
        MeetingCase{"the canteen in the pen is handed over by its sergeant instead",
                    "at 100 80\nstrength -1\n", true,
                    "item Cantil\npicture cantil\nat 220 80\nheals 5\ngiven yes\nend\n",
                    fixtures::kCanteen, "accepted"},
        MeetingCase{"the near field is the locked one a key replaces: he is met on the map it "
                    "opens",
                    "at 220 80\n", true, fixtures::kCanteen, kKeyToTheNearField, "accepted"}));

// The yard of the fixture with a door to the mess hall at [column, row]; the player comes in by
// the gaps at either end of the road (columns 15-17), so a step of three cells from there stands
// on no row divisible by three.
std::map<std::string, MapSource> yardWithDoor(int column, int row) {
    std::map<std::string, MapSource> maps = roadWith("at 160 80\n", roadField());
    maps["tut1"] = parseMapSource(mapText(withCells(roadField(), {{column, row, 'D'}}),
                                          "exit top tut2\nexit bottom tut2\nportal tut4\n"),
                                  "tut1.txt", "tut1");
    return maps;
}

// The door's cell and the length of the step vary together: whether a door can be entered depends
// on the rows and columns the steps fall on.
struct BigStepCase {
    const char* description;
    int doorColumn;
    int doorRow;
    int stepCells;
    std::string expected;
};

class WorldChecks_BigSteps : public ::testing::TestWithParam<BigStepCase> {};

TEST_P(WorldChecks_BigSteps, EveryDoorIsEnteredByTheStepsFromWhereThePlayerComesIn) {
    const BigStepCase& step = GetParam();
    const std::map<std::string, MapSource> maps = yardWithDoor(step.doorColumn, step.doorRow);
    // The length of the step is passed in, so the check can be tried on characters who step
    // further than the shipped one.
    EXPECT_EQ(verdictOf([&] { checkWaysTakenByBigSteps(maps, step.stepCells); }), step.expected)
        << step.description;
}

// The shipped player's big step is one cell, like the short one, so no door of the world is
// reached by short steps alone; a character whose step is three cells shows the fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_BigSteps,
    ::testing::Values(BigStepCase{"the shipped player's one-cell step reaches any door", 5, 6,
                                  kShippedBigStepCells, "accepted"},
                      BigStepCase{"a three-cell step lands on the door's row", 5, 5, 3, "accepted"},
                      BigStepCase{"a three-cell step passes over the door's row: only short "
                                  "steps line up with it",
                                  5, 6, 3,
                                  "tut1.txt:45: the door cell [5, 6] to tut4 is entered by no big "
                                  "step from where the player comes in; give it a cell in front "
                                  "of it on the ground he walks on"}));

// A clearing in the field: trees round the 2x2 cells [5-6, 5-6], drawn as `floor`.
std::vector<std::string> fieldWithClearing(char floor) {
    std::vector<std::string> field = roadField();
    for (int row = 4; row <= 7; ++row) {
        for (int column = 4; column <= 7; ++column) {
            // The free part is two cells wide and high, with one ring of trees round it. Its
            // `floor` symbol decides the verdict: '.' is ordinary ground, 'o' the scenery entry
            // that groundError adds to the legend.
            const bool inside = row >= 5 && row <= 6 && column >= 5 && column <= 6;
            field[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                inside ? floor : 'T';
        }
    }
    return field;
}

// Floor at [5, 5] walled on its four sides, touching the field at [6, 6] only by the corner.
std::vector<std::string> fieldWithCornerGap() {
    // Seven of the eight cells round [5, 5] are planted, and [6, 6] is the one left free. It
    // shares just a corner with [5, 5], and steps do not go diagonally, so the two are neighbours
    // to the eye but not to a walker.
    return withCells(roadField(), {{4, 4, 'T'},
                                   {5, 4, 'T'},
                                   {6, 4, 'T'},
                                   {4, 5, 'T'},
                                   {6, 5, 'T'},
                                   {4, 6, 'T'},
                                   {5, 6, 'T'}});
}

std::string groundError(const std::vector<std::string>& field) {
    std::map<std::string, MapSource> maps = roadWith("at 160 80\n", roadField());
    std::string text = mapText(field, "exit top tut2\nexit bottom tut2\n");
    text.replace(text.find("end\nlayout"), 3, "o A grama scenery\nend");
    maps["tut1"] = parseMapSource(text, "tut1.txt", "tut1");
    return verdictOf([&] { checkNoGroundOutOfReach(maps); });
}

struct GroundCase {
    const char* description;
    std::vector<std::string> field;
    std::string expected;
};

class WorldChecks_Ground : public ::testing::TestWithParam<GroundCase> {};

TEST_P(WorldChecks_Ground, WalkableGroundIsWalkedOrMarkedAsScenery) {
    EXPECT_EQ(groundError(GetParam().field), GetParam().expected) << GetParam().description;
}

// The first cell is named and the rest are counted: a clearing of four gives [5, 5] and 3 others,
// the single cell 0 others. The corner case breaks two rules at once and expects both refusals,
// one per line, so the check must go on after its first finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldChecks_Ground,
    ::testing::Values(
        GroundCase{"the open field", roadField(), "accepted"},
        GroundCase{"a clearing shut in by trees", fieldWithClearing('.'),
                   "tut1.txt:3: cell [5, 5] and the 3 free cells joined to it are ground no walk "
                   "reaches; open a way to them, wall them, or mark their legend entry as "
                   "\"scenery\""},
        GroundCase{"the same clearing marked as scenery", fieldWithClearing('o'), "accepted"},
        GroundCase{"floor in the trees that meets the field only corner to corner, every fault "
                   "of it told",
                   fieldWithCornerGap(),
                   "tut1.txt:3: cell [5, 5] is floor in a wall that joins the walkable ground "
                   "only corner to corner, so no step enters it; open a side of it or wall it\n"
                   "tut1.txt:3: cell [5, 5] and the 0 free cells joined to it are ground no walk "
                   "reaches; open a way to them, wall them, or mark their legend entry as "
                   "\"scenery\""}));

// The road runs down columns 15-17; the far field's sergeant is left out.
std::map<std::string, MapSource> sergeantOffTheRoad(const std::string& at) {
    std::map<std::string, MapSource> maps = roadWith(at, roadField());
    // With the other sergeant gone, a refusal or a figure can only be about the one placed by
    // `at`.
    maps["tut2"].persons.clear();
    return maps;
}

TEST(WorldChecks_Approach, ASpeakerBesideTheRoadIsHeardTwoStepsFromIt) {
    // Declared outside the macro so that it can still be read after it. If the check throws, the
    // expectation fails and the figure keeps its initial values.
    ApproachFigure figure;
    EXPECT_NO_THROW(figure = checkSpeakersMetFromTheRoad(sergeantOffTheRoad("at 210 80\n")));
    // At x = 210 he stands on column 21 and is heard from column 19, two steps from the road's
    // edge on column 17.
    EXPECT_EQ(figure.steps, 2);
    EXPECT_EQ(figure.speaker, "Sargento Bruno");
}

TEST(WorldChecks_Approach, ASpeakerAcrossTheOpenFieldIsRefused) {
    // On column 25 he is first heard at column 23, and from column 17 that takes six steps, twice
    // the three allowed.
    EXPECT_EQ(verdictOf([] { checkSpeakersMetFromTheRoad(sergeantOffTheRoad("at 250 80\n")); }),
              "tut1.txt:33: Sargento Bruno is heard 6 steps after a newcomer who comes at him "
              "from the road at cell [17, 8] sees him whole, more than 3; stand him nearer the "
              "road, or open his booth towards it");
}

// Behind a row of trees the newcomer sees him whole only once through its one gap, far down the
// row from where he left the road; from there he is heard in two steps.
TEST(WorldChecks_Approach, TheStepsCountFromWhereHeIsSeenWhole) {
    std::vector<std::string> field = roadField();
    for (int row = 2; row <= 19; ++row) {
        // The trees run from the top wall to the bottom one, so the cell on row 12 is the single
        // opening in the line.
        field[static_cast<std::size_t>(row)][19] = row == 12 ? '.' : 'T';
    }
    std::map<std::string, MapSource> maps = roadWith("at 220 80\n", field);
    maps["tut2"].persons.clear();
    ApproachFigure figure;
    EXPECT_NO_THROW(figure = checkSpeakersMetFromTheRoad(maps));
    // The walk down along the trees to the gap is not counted. If it were, the figure would be
    // well above two and the check would refuse him.
    EXPECT_EQ(figure.steps, 2);
}

// The shipped world, as the drive's build checks it.
class WorldChecks_ShippedWorld : public ::testing::Test {
protected:
    // Read from disk again for each test, since the framework makes a new fixture object every
    // time. Data that cannot be read makes the test fail before its body runs.
    const std::map<std::string, MapSource> maps = readMapSources(VELMORA_DATA_DIR);
};

TEST_F(WorldChecks_ShippedWorld, BigStepsTakeEveryWayAndNoGroundLooksOpenThatIsNot) {
    // No step length is given, so the check's own default applies.
    EXPECT_NO_THROW(checkWaysTakenByBigSteps(maps));
    EXPECT_NO_THROW(checkNoGroundOutOfReach(maps));
}

TEST_F(WorldChecks_ShippedWorld, EverySpeakerIsMetFromTheRoadAndNoneTraps) {
    NewcomerFigure newcomer;
    ApproachFigure approach;
    EXPECT_NO_THROW(newcomer = checkNewcomerHearsSpeakersAtMostTwice(maps));
    EXPECT_NO_THROW(approach = checkSpeakersMetFromTheRoad(maps));
    // Compares the returned figure itself with the limit, so it is not enough that the check did
    // not throw.
    EXPECT_LE(newcomer.mostInARow, 2);
    // Prints the measured figures with the speaker and map they belong to, so that after a change
    // to the maps one can see how close the world is to the limits even when the test passes.
    std::cout << "coming at a speaker from the road a newcomer hears him " << approach.steps
              << " steps after he sees him whole (" << approach.speaker << ", " << approach.map
              << "); walking up to a speaker from any side, bumping anywhere within his reach and "
                 "going on to any way out, a newcomer hears a line at most "
              << newcomer.mostInARow << " times in a row (" << newcomer.speaker << ", "
              << newcomer.map << ")\n";
}

} // namespace
} // namespace velmora::datatool
