#include "map_fixture.h"
#include "world_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velmora::datatool {
namespace {

using fixtures::mapText;
using fixtures::walledLayout;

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
    std::map<std::string, MapSource> maps;
    maps["tut1"] = parseMapSource(
        mapText(withOpenCells(walledLayout(), 1, 15, 17), "exit top tut2\n"), "tut1.txt", "tut1");
    maps["tut2"] = parseMapSource(
        mapText(withOpenCells(walledLayout(), 20, fieldGapFirst, fieldGapLast), fieldExits),
        "tut2.txt", "tut2");
    return maps;
}

std::string connectionError(const std::map<std::string, MapSource>& maps) {
    try {
        checkConnections(maps);
    } catch (const SourceError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(WorldChecks_Connections, GapsThatLineUp_AreAccepted) {
    EXPECT_EQ(connectionError(yardAndField(16, 18, "exit bottom tut1\n")), "accepted");
}

TEST(WorldChecks_Connections, GapsThatDoNotLineUp_AreRefused) {
    EXPECT_EQ(connectionError(yardAndField(5, 7, "exit bottom tut1\n")),
              "tut1.txt:43: exit top to tut2 has no gap that is free ground on both maps");
}

TEST(WorldChecks_Connections, ExitWithoutWayBack_IsRefused) {
    EXPECT_EQ(connectionError(yardAndField(15, 17, "")),
              "tut1.txt:43: exit top leads to tut2, but tut2 has no bottom exit back here");
}

TEST(WorldChecks_Connections, PortalWalledOffFromTheRoad_IsRefused) {
    // A door at [5, 5] boxed in by trees on every side.
    std::vector<std::string> yard = withOpenCells(walledLayout(), 1, 15, 17);
    yard[5][5] = 'D';
    for (const auto& [column, row] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) {
        yard[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 'T';
    }
    std::map<std::string, MapSource> maps = yardAndField(15, 17, "exit bottom tut1\n");
    maps["tut1"] =
        parseMapSource(mapText(yard, "exit top tut2\nportal tut4\n"), "tut1.txt", "tut1");

    EXPECT_EQ(connectionError(maps),
              "tut1.txt:44: portal to tut4 cannot be reached on foot from exit top to tut2");
}

// A catalogue offering plain green tiles with the given names and the fixture's other names.
Catalogue catalogueWithTiles(const std::vector<std::string>& tileNames) {
    std::string sheet = "palette\ng 5a8f3c\nend\n";
    for (const std::string& name : tileNames) {
        sheet += "picture " + name + " 10x10\n";
        for (int row = 0; row < 10; ++row) {
            sheet += "gggggggggg\n";
        }
        sheet += "end\n";
    }
    Catalogue catalogue;
    catalogue.tiles = parseSheet(sheet, "tiles.txt");
    catalogue.personSprites = {"bruno"};
    catalogue.itemPictures = {"cantil"};
    catalogue.tunes = {"marcha"};
    return catalogue;
}

std::string referenceError(const MapSource& map, const Catalogue& catalogue) {
    try {
        checkMapReferences(map, catalogue);
    } catch (const SourceError& error) {
        return error.what();
    }
    return "accepted";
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

TEST(WorldChecks_References, ExitToAMapThatIsNotBuilt_IsRefused) {
    const MapSource map =
        parseMapSource(mapText(walledLayout(), "exit left tut9\n"), "tut1.txt", "tut1");

    EXPECT_EQ(referenceError(map, catalogueWithTiles({"grama", "arvore", "porta"})),
              "tut1.txt:43: unknown map \"tut9\"");
}

} // namespace
} // namespace velmora::datatool
