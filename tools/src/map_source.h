#pragma once

#include "source_text.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::datatool {

// What the game may do with a cell of the walking grid.
enum class CellKind : char { Free = 'A', Blocked = 'N', Portal = 'P' };

// The layout is drawn as the background: character (column, row) paints pixels
// 10*column .. 10*column+9, which is also the game's grid cell [column, row].
inline constexpr int kLayoutColumns = 32;
inline constexpr int kLayoutRows = 24;
inline constexpr int kCellSize = 10;
inline constexpr int kMaxPersons = 5;

// Texts of a person's "says" that start a scripted conversation instead of being shown.
inline constexpr std::string_view kScriptPrefix = "FALAESPECIAL";
inline constexpr std::string_view kBetScript = "FALAESPECIAL1";
inline constexpr std::string_view kRobotScript = "FALAESPECIAL2";
inline constexpr std::string_view kBriefingScript = "FALAESPECIAL3";
// The robot conversation asks whether the map's second person still stands.
inline constexpr std::size_t kRobotSlot = 1;

// Edges in the order the game reads their exits.
enum class Edge { Top, Right, Left, Bottom };
inline constexpr std::array<Edge, 4> kEdges = {Edge::Top, Edge::Right, Edge::Left, Edge::Bottom};

std::string_view edgeName(Edge edge);

// One layer of a cell's look; the variant is picked per cell so grass is not a checkerboard.
using TileVariants = std::vector<std::string>;

struct LegendEntry {
    CellKind kind = CellKind::Free;
    std::vector<TileVariants> layers; // drawn bottom to top
    int line = 0;
    // Free ground the player sees but is never meant to walk, such as a room behind glass: no walk
    // needs to reach it.
    bool scenery = false;
};

// The last word of a legend entry that marks its cells as scenery.
inline constexpr std::string_view kSceneryMarker = "scenery";

// Texts meant for the player are kept as Windows-1252 bytes, as the game reads them.
struct Person {
    std::string name;
    std::string sprite;
    std::string speech;
    int x = 0;
    int y = 0;
    // Negative: hands over the map's item (-1 is then neutral, -(n+1) fights with n);
    // positive: fights right after its line; 0: only talks.
    int strength = 0;
    bool wanders = false;
    int line = 0;
    int speechLine = 0;
};

struct Reference {
    std::string target; // empty when there is none
    int line = 0;
    // An exit the story means to be taken once: a landing, a fall. The map behind it has no
    // way back, and where the player arrives is the story's business.
    bool oneWay = false;
};

// What the game does with an item when it is used.
enum class ItemKind {
    Healing, // adds its points to the player's strength
    Weapon,  // joins the weapon list
    Key,     // works on one map and loads another there
};

struct Item {
    std::string name;
    std::string picture;
    int x = 0;
    int y = 0;
    ItemKind kind = ItemKind::Healing;
    int healing = 0;
    Reference usedOn;   // a key's map, where it works
    Reference opens;    // the map a key loads where it is used
    bool given = false; // not on the ground: a person with negative strength hands it over
    int line = 0;
};

struct MapSource {
    std::string name;
    std::string fileName;
    Reference music;
    std::array<Reference, 4> exits; // indexed like kEdges
    Reference portal;
    std::map<char, LegendEntry> legend;
    std::vector<std::string> layout;
    std::vector<Person> persons;
    Item item;
};

MapSource parseMapSource(std::string_view text, const std::string& fileName,
                         const std::string& mapName);

// Grid cells outside the picture (column 32, row 24) can never be entered.
CellKind cellKindAt(const MapSource& map, int column, int row);
// The legend entry that draws cell [column, row] of the layout, which must be inside it.
const LegendEntry& legendEntryAt(const MapSource& map, int column, int row);

const Reference& exitAt(const MapSource& map, Edge edge);

} // namespace velmora::datatool
