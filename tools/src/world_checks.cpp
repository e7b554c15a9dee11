#include "world_checks.h"

#include "game/regras.h"
#include "platform/cp1252.h"
#include "rpg_file.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <queue>
#include <set>
#include <vector>

namespace velmora::datatool {
namespace {

// The cells of the game's scene bounds; reaching them takes an exit.
constexpr int kFirstWalkColumn = bordaminima / kCellSize;
constexpr int kLastWalkColumn = bordadireita / kCellSize;
constexpr int kFirstWalkRow = bordaminima / kCellSize;
constexpr int kLastWalkRow = bordadebaixo / kCellSize;

struct Cell {
    int column = 0;
    int row = 0;
};

// Every cell of the scene the player walks on, row by row.
std::vector<Cell> walkAreaCells() {
    std::vector<Cell> cells;
    for (int row = kFirstWalkRow; row <= kLastWalkRow; ++row) {
        for (int column = kFirstWalkColumn; column <= kLastWalkColumn; ++column) {
            cells.push_back({column, row});
        }
    }
    return cells;
}

Edge opposite(Edge edge) {
    switch (edge) {
    case Edge::Top:
        return Edge::Bottom;
    case Edge::Bottom:
        return Edge::Top;
    case Edge::Left:
        return Edge::Right;
    case Edge::Right:
        return Edge::Left;
    }
    return edge;
}

bool isFree(const MapSource& map, Cell cell) {
    return cellKindAt(map, cell.column, cell.row) == CellKind::Free;
}

// Where the player stands on the far map after leaving through `edge` from `leaving`.
Cell landingCell(Cell leaving, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return {leaving.column, kLastWalkRow};
    case Edge::Bottom:
        return {leaving.column, kFirstWalkRow};
    case Edge::Right:
        return {kFirstWalkColumn, leaving.row};
    case Edge::Left:
        return {kLastWalkColumn, leaving.row};
    }
    return leaving;
}

std::vector<Cell> crossingCells(const MapSource& from, Edge edge, const MapSource* to) {
    std::vector<Cell> cells;
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const int first = vertical ? kFirstWalkColumn + 1 : kFirstWalkRow + 1;
    const int last = vertical ? kLastWalkColumn - 1 : kLastWalkRow - 1;
    for (int along = first; along <= last; ++along) {
        const Cell leaving =
            vertical ? Cell{along, edge == Edge::Top ? kFirstWalkRow : kLastWalkRow}
                     : Cell{edge == Edge::Left ? kFirstWalkColumn : kLastWalkColumn, along};
        if (isFree(from, leaving) && (to == nullptr || isFree(*to, landingCell(leaving, edge)))) {
            cells.push_back(leaving);
        }
    }
    return cells;
}

void checkTileReferences(const MapSource& map, const Sheet& tiles) {
    for (const auto& [symbol, entry] : map.legend) {
        for (const TileVariants& variants : entry.layers) {
            for (const std::string& tileName : variants) {
                const auto tile = tiles.pictures.find(tileName);
                if (tile == tiles.pictures.end()) {
                    throw SourceError(map.fileName, entry.line,
                                      "unknown tile \"" + tileName + "\"");
                }
                if (tile->second.width % kCellSize != 0 || tile->second.height % kCellSize != 0) {
                    throw SourceError(map.fileName, entry.line,
                                      "tile \"" + tileName + "\" is not made of 10x10 cells");
                }
            }
        }
    }
}

// A large tile with see-through pixels is a figure standing on the ground: a tree, a tent, a boat.
// Like every large tile it repeats across the map, and a cell shows the part its column and row
// pick, so a figure shows whole only where every cell of one repeat is given to it.
bool isFigure(const PixelArt& tile, const Palette& palette) {
    const bool large = tile.width > kCellSize || tile.height > kCellSize;
    return large && std::any_of(tile.cells.begin(), tile.cells.end(),
                                [&](char pixel) { return palette.at(pixel) == kKeyColour; });
}

bool hasLayer(const LegendEntry& entry, const TileVariants& layer) {
    return std::find(entry.layers.begin(), entry.layers.end(), layer) != entry.layers.end();
}

void checkFigureWhole(const MapSource& map, const LegendEntry& entry, const TileVariants& layer,
                      const PixelArt& tile, Cell cell) {
    const int across = tile.width / kCellSize;
    const int down = tile.height / kCellSize;
    const Cell corner{cell.column - cell.column % across, cell.row - cell.row % down};
    for (int row = corner.row; row < corner.row + down; ++row) {
        for (int column = corner.column; column < corner.column + across; ++column) {
            const char symbol =
                map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (!hasLayer(map.legend.at(symbol), layer)) {
                throw SourceError(map.fileName, entry.line,
                                  "tile \"" + layer.front() + "\" is cut at column " +
                                      std::to_string(cell.column) + ", row " +
                                      std::to_string(cell.row) + ": it shows whole only on " +
                                      std::to_string(across) + "x" + std::to_string(down) +
                                      " cells from column " + std::to_string(corner.column) +
                                      ", row " + std::to_string(corner.row));
            }
        }
    }
}

void checkFiguresWhole(const MapSource& map, const Sheet& tiles) {
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            const char symbol =
                map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const LegendEntry& entry = map.legend.at(symbol);
            for (const TileVariants& layer : entry.layers) {
                const PixelArt& tile = tiles.pictures.at(layer.front());
                if (isFigure(tile, tiles.palette)) {
                    checkFigureWhole(map, entry, layer, tile, {column, row});
                }
            }
        }
    }
}

void requireKnown(const MapSource& map, const std::set<std::string>& known, const std::string& name,
                  const std::string& what, int line) {
    if (!known.contains(name)) {
        throw SourceError(map.fileName, line, "unknown " + what + " \"" + name + "\"");
    }
}

// Where a cell's entry lies in a table of every cell of the layout.
std::size_t indexOf(Cell cell) {
    return static_cast<std::size_t>(cell.row * kLayoutColumns + cell.column);
}

std::vector<Cell> neighbours(Cell cell) {
    return {{cell.column + 1, cell.row},
            {cell.column - 1, cell.row},
            {cell.column, cell.row + 1},
            {cell.column, cell.row - 1}};
}

class Walkable {
public:
    explicit Walkable(const MapSource& map) : map_(map) {}

    // Marks every free cell reachable on foot from `start`.
    void floodFrom(Cell start) {
        if (!canStand(start) || reached(start)) {
            return;
        }
        std::queue<Cell> pending;
        pending.push(start);
        reached_[indexOf(start)] = true;
        while (!pending.empty()) {
            const Cell cell = pending.front();
            pending.pop();
            for (const Cell next : neighbours(cell)) {
                if (canStand(next) && !reached_[indexOf(next)]) {
                    reached_[indexOf(next)] = true;
                    pending.push(next);
                }
            }
        }
    }

    bool reached(Cell cell) const { return reached_[indexOf(cell)]; }

    bool touches(Cell cell) const {
        const std::vector<Cell> around = neighbours(cell);
        return std::any_of(around.begin(), around.end(),
                           [this](Cell next) { return canStand(next) && reached(next); });
    }

    bool canStand(Cell cell) const {
        return cell.column >= kFirstWalkColumn && cell.column <= kLastWalkColumn &&
               cell.row >= kFirstWalkRow && cell.row <= kLastWalkRow && isFree(map_, cell);
    }

private:
    const MapSource& map_;
    std::vector<bool> reached_ =
        std::vector<bool>(static_cast<std::size_t>(kLayoutColumns * kLayoutRows), false);
};

std::vector<Cell> portalCells(const MapSource& map) {
    std::vector<Cell> cells;
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            if (cellKindAt(map, column, row) == CellKind::Portal) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

struct Gate {
    std::vector<Cell> cells; // reaching any of them is enough
    bool isPortal = false;
    int line = 0;
    std::string description;
};

std::vector<Gate> gatesOf(const MapSource& map, const std::map<std::string, MapSource>& maps) {
    std::vector<Gate> gates;
    for (const Edge edge : kEdges) {
        const Reference& exit = exitAt(map, edge);
        if (exit.target.empty()) {
            continue;
        }
        const MapSource& neighbour = maps.at(exit.target);
        if (!exit.oneWay && exitAt(neighbour, opposite(edge)).target != map.name) {
            throw SourceError(map.fileName, exit.line,
                              "exit " + std::string(edgeName(edge)) + " leads to " + exit.target +
                                  ", but " + exit.target + " has no " +
                                  std::string(edgeName(opposite(edge))) + " exit back here");
        }
        const std::string description =
            "exit " + std::string(edgeName(edge)) + " to " + exit.target;
        gates.push_back({crossingCells(map, edge, exit.oneWay ? nullptr : &neighbour), false,
                         exit.line, description});
        if (gates.back().cells.empty()) {
            throw SourceError(map.fileName, exit.line,
                              description + " has no gap that is free ground on both maps");
        }
    }
    if (!map.portal.target.empty()) {
        gates.push_back(
            {portalCells(map), true, map.portal.line, "portal to " + map.portal.target});
    }
    return gates;
}

bool gateReached(const Walkable& walkable, const Gate& gate) {
    return std::any_of(gate.cells.begin(), gate.cells.end(), [&](Cell cell) {
        return gate.isPortal ? walkable.touches(cell) : walkable.reached(cell);
    });
}

// Every cell the player can walk to once he has come in by any of the gates.
Walkable standingArea(const MapSource& map, const std::vector<Gate>& gates) {
    Walkable walkable(map);
    for (const Gate& gate : gates) {
        for (const Cell cell : gate.cells) {
            if (!gate.isPortal) {
                walkable.floodFrom(cell);
                continue;
            }
            for (const Cell beside : neighbours(cell)) {
                walkable.floodFrom(beside);
            }
        }
    }
    return walkable;
}

// A key loads its map where the player stands, so every cell he can stand on where the key
// works must be free ground on the map it opens, and from there he must find the way out.
void checkKeyLanding(const MapSource& holder, const std::map<std::string, MapSource>& maps) {
    const Item& key = holder.item;
    const auto usedOn = maps.find(key.usedOn.target);
    const auto opens = maps.find(key.opens.target);
    if (usedOn == maps.end() || opens == maps.end()) {
        return; // the reference check names the missing map
    }
    const Walkable before = standingArea(usedOn->second, gatesOf(usedOn->second, maps));
    Walkable after(opens->second);
    for (int row = kFirstWalkRow; row <= kLastWalkRow; ++row) {
        for (int column = kFirstWalkColumn; column <= kLastWalkColumn; ++column) {
            const Cell cell{column, row};
            if (!before.reached(cell)) {
                continue;
            }
            if (!after.canStand(cell)) {
                throw SourceError(holder.fileName, key.opens.line,
                                  "the key opens " + key.opens.target + " where the player stands" +
                                      ", but cell [" + std::to_string(column) + ", " +
                                      std::to_string(row) + "] of " + key.usedOn.target +
                                      " is not free ground there");
            }
            after.floodFrom(cell);
        }
    }
    const std::vector<Gate> waysOut = gatesOf(opens->second, maps);
    const bool canLeave = std::any_of(waysOut.begin(), waysOut.end(),
                                      [&](const Gate& gate) { return gateReached(after, gate); });
    if (!canLeave) {
        throw SourceError(holder.fileName, key.opens.line,
                          "the key opens " + key.opens.target +
                              ", but from where the player stands no exit or portal leads out");
    }
}

void checkGatesReachEachOther(const MapSource& map, const std::vector<Gate>& gates) {
    const auto firstEdgeGate =
        std::find_if(gates.begin(), gates.end(), [](const Gate& gate) { return !gate.isPortal; });
    if (firstEdgeGate == gates.end()) {
        return; // a room entered only by its portal: any free cell beside the door will do
    }
    Walkable walkable(map);
    walkable.floodFrom(firstEdgeGate->cells.front());
    for (const Gate& gate : gates) {
        if (!gateReached(walkable, gate)) {
            throw SourceError(map.fileName, gate.line,
                              gate.description + " cannot be reached on foot from " +
                                  firstEdgeGate->description);
        }
    }
}

// The maps the player can walk, fall or unlock his way into, starting on `first`; he does not go
// on from `barrier`.
std::set<std::string> reachableFrom(const std::map<std::string, MapSource>& maps,
                                    const std::string& first, const std::string& barrier = "") {
    std::map<std::string, std::vector<std::string>> leadsTo;
    for (const auto& [name, map] : maps) {
        for (const Edge edge : kEdges) {
            leadsTo[name].push_back(exitAt(map, edge).target);
        }
        leadsTo[name].push_back(map.portal.target);
        if (map.item.kind == ItemKind::Key) {
            leadsTo[map.item.usedOn.target].push_back(map.item.opens.target);
        }
    }
    std::set<std::string> reached{first};
    std::queue<std::string> pending;
    pending.push(first);
    while (!pending.empty()) {
        const std::string name = pending.front();
        pending.pop();
        for (const std::string& next : leadsTo[name]) {
            if (!next.empty() && reached.insert(next).second && next != barrier) {
                pending.push(next);
            }
        }
    }
    return reached;
}

// The exit that a step from (x, y) would take at once, if the player stands on its edge.
const Reference* exitUnderfoot(const MapSource& map, int x, int y) {
    const std::array<bool, 4> onEdge = {
        y <= kFirstWalkRow * kCellSize, x >= kLastWalkColumn * kCellSize,
        x <= kFirstWalkColumn * kCellSize, y >= kLastWalkRow * kCellSize};
    for (const Edge edge : kEdges) {
        if (onEdge[static_cast<std::size_t>(edge)] && !exitAt(map, edge).target.empty()) {
            return &exitAt(map, edge);
        }
    }
    return nullptr;
}

void checkStoryArrival(const MapSource& map, const tchegada& arrival,
                       const std::map<std::string, MapSource>& maps) {
    const std::string where = "the story puts the player at (" + std::to_string(arrival.x) + ", " +
                              std::to_string(arrival.y) + ")";
    const Cell cell{arrival.x / kCellSize, arrival.y / kCellSize};
    Walkable walkable(map);
    if (!walkable.canStand(cell)) {
        throw SourceError(map.fileName, 1,
                          where + ", but cell [" + std::to_string(cell.column) + ", " +
                              std::to_string(cell.row) + "] is not free ground he can walk");
    }
    if (const Reference* exit = exitUnderfoot(map, arrival.x, arrival.y)) {
        throw SourceError(map.fileName, exit->line,
                          where + ", on the edge whose exit to " + exit->target +
                              " his next step that way would take");
    }
    const std::vector<Gate> gates = gatesOf(map, maps);
    walkable.floodFrom(cell);
    const bool canLeave =
        gates.empty() || std::any_of(gates.begin(), gates.end(),
                                     [&](const Gate& gate) { return gateReached(walkable, gate); });
    if (!canLeave) {
        throw SourceError(map.fileName, 1, where + ", but from there no exit or portal leads out");
    }
}

// A person's line shows at every step the player takes within 30 px of him, and an item is
// picked up there: cells less than three away, counted along either axis.
constexpr int kReachCells = 3;
// How often one line may show in a row on a way through the map: once on stepping up, once
// more on turning away.
constexpr int kMostHeardInARow = 2;

// Within 30 px of (x, y), where a person is heard and an item picked up.
bool inReach(int x, int y, Cell cell) {
    return std::abs(cell.column - x / kCellSize) < kReachCells &&
           std::abs(cell.row - y / kCellSize) < kReachCells;
}

bool hears(const Person& person, Cell cell) {
    return inReach(person.x, person.y, cell);
}

// The cells within 30 px of (x, y) that the player can stand on.
std::vector<Cell> reachOf(const Walkable& walkable, int x, int y) {
    std::vector<Cell> cells;
    for (int row = kFirstWalkRow; row <= kLastWalkRow; ++row) {
        for (int column = kFirstWalkColumn; column <= kLastWalkColumn; ++column) {
            if (walkable.canStand({column, row}) && inReach(x, y, {column, row})) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

// Where the player stands on `to` after leaving `from` through `edge`.
std::vector<Cell> landingCells(const MapSource& from, Edge edge, const MapSource& to) {
    std::vector<Cell> cells;
    for (const Cell leaving : crossingCells(from, edge, &to)) {
        cells.push_back(landingCell(leaving, edge));
    }
    return cells;
}

// The places a walk through a map starts from or ends at: the cells of its ways in and out, and
// where the story puts the player down.
struct Passage {
    std::vector<Cell> cells;
    bool canStart = true;
    std::string description;
    // A way in or out, rather than an item or a person to go up to.
    bool isWay = true;
    // An exit or the portal, which a walk can leave the map by.
    bool leadsOut = false;
};

std::vector<Passage> passagesOf(const MapSource& map,
                                const std::map<std::string, MapSource>& maps) {
    std::vector<Passage> passages;
    const Walkable walkable(map);
    for (const Gate& gate : gatesOf(map, maps)) {
        Passage passage{{}, true, gate.description, true, true};
        for (const Cell cell : gate.cells) {
            if (!gate.isPortal) {
                passage.cells.push_back(cell);
                continue;
            }
            for (const Cell beside : neighbours(cell)) {
                if (walkable.canStand(beside)) {
                    passage.cells.push_back(beside);
                }
            }
        }
        passages.push_back(std::move(passage));
    }
    for (const Edge edge : kEdges) {
        const Reference& exit = exitAt(map, edge);
        if (exit.oneWay) {
            const auto leaving =
                std::find_if(passages.begin(), passages.end(), [&](const Passage& p) {
                    return p.description ==
                           "exit " + std::string(edgeName(edge)) + " to " + exit.target;
                });
            leaving->canStart = false; // nobody comes back in that way
        }
    }
    for (const tchegada& arrival : chegadasdahistoria) {
        if (arrival.mapa == mapPath(map.name)) {
            passages.push_back({{{arrival.x / kCellSize, arrival.y / kCellSize}},
                                true,
                                "where the story puts the player"});
        }
    }
    for (const auto& [name, neighbour] : maps) {
        for (const Edge edge : kEdges) {
            const Reference& exit = exitAt(neighbour, edge);
            if (exit.oneWay && exit.target == map.name) {
                passages.push_back(
                    {landingCells(neighbour, edge, map), true, "the way in from " + name});
            }
        }
    }
    if (!map.item.given) {
        passages.push_back({reachOf(walkable, map.item.x, map.item.y), true, "the item", false});
    }
    for (const Person& person : map.persons) {
        if (person.strength != 0 || person.speech.starts_with("FALAESPECIAL")) {
            passages.push_back({reachOf(walkable, person.x, person.y), true,
                                platform::cp1252ToUtf8(person.name), false});
        }
    }
    return passages;
}

// Everyone but a fighter says his line again at every step near him: one who only talks, and one
// who has handed over his gift. A fighter is met once and then lies beaten.
bool talks(const Person& person) {
    return person.strength == 0 || person.strength == -1;
}

// A talker who stays where he stands; a wanderer stands nowhere for long.
bool repeatsHisLine(const Person& person) {
    return talks(person) && !person.wanders;
}

// Steps from the nearest of `cells` to every cell through the cells `canEnter` lets in; -1 where
// there is no way.
std::vector<int> stepsOver(const std::vector<Cell>& cells,
                           const std::function<bool(Cell)>& canEnter) {
    std::vector<int> steps(static_cast<std::size_t>(kLayoutColumns * kLayoutRows), -1);
    std::queue<Cell> pending;
    for (const Cell cell : cells) {
        if (steps[indexOf(cell)] < 0) {
            steps[indexOf(cell)] = 0;
            pending.push(cell);
        }
    }
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop();
        for (const Cell next : neighbours(cell)) {
            if (canEnter(next) && steps[indexOf(next)] < 0) {
                steps[indexOf(next)] = steps[indexOf(cell)] + 1;
                pending.push(next);
            }
        }
    }
    return steps;
}

// Steps from the nearest of `cells` to every cell, on foot; -1 where the player cannot go.
std::vector<int> stepsFrom(const MapSource& map, const std::vector<Cell>& cells) {
    const Walkable walkable(map);
    return stepsOver(cells, [&](Cell cell) { return walkable.canStand(cell); });
}

// The cells on some shortest walk from `starts` to `to`, nearest the start first, with the steps
// from the start and to the end of each cell; empty when there is no walk.
struct ShortestWalks {
    std::vector<Cell> cells;
    std::vector<int> fromStart;
    std::vector<int> toEnd;
    int length = -1;

    // Whether `previous` comes right before `cell` on one of the walks.
    bool leadsTo(Cell previous, Cell cell) const {
        return fromStart[indexOf(previous)] == fromStart[indexOf(cell)] - 1 &&
               toEnd[indexOf(previous)] == toEnd[indexOf(cell)] + 1;
    }
    bool ends(Cell cell) const {
        return toEnd[indexOf(cell)] == 0 && fromStart[indexOf(cell)] == length;
    }
    bool starts(Cell cell) const { return fromStart[indexOf(cell)] == 0; }
};

ShortestWalks shortestWalks(const MapSource& map, const std::vector<Cell>& starts,
                            const Passage& to) {
    ShortestWalks walks{{}, stepsFrom(map, starts), stepsFrom(map, to.cells)};
    for (const Cell cell : to.cells) {
        const int steps = walks.fromStart[indexOf(cell)];
        if (steps >= 0 && (walks.length < 0 || steps < walks.length)) {
            walks.length = steps;
        }
    }
    if (walks.length < 0) {
        return walks;
    }
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            const std::size_t i = indexOf({column, row});
            if (walks.fromStart[i] >= 0 && walks.toEnd[i] >= 0 &&
                walks.fromStart[i] + walks.toEnd[i] == walks.length) {
                walks.cells.push_back({column, row});
            }
        }
    }
    std::stable_sort(walks.cells.begin(), walks.cells.end(), [&](Cell a, Cell b) {
        return walks.fromStart[indexOf(a)] < walks.fromStart[indexOf(b)];
    });
    return walks;
}

// Whether one of the shortest walks from `from` to `to` hears `person` no more than twice in a
// row.
bool quietShortestWalkExists(const MapSource& map, const Passage& from, const Passage& to,
                             const Person& person) {
    const ShortestWalks walks = shortestWalks(map, from.cells, to);
    if (walks.length < 0) {
        return true; // no walk at all: the connection checks speak of that
    }
    // For each cell, the runs some shortest walk can arrive there with: bit k for k lines in a
    // row, up to two.
    const unsigned withinLimit = (1U << static_cast<unsigned>(kMostHeardInARow + 1)) - 1U;
    std::vector<unsigned> quietRuns(walks.fromStart.size(), 0);
    for (const Cell cell : walks.cells) {
        unsigned before = walks.starts(cell) ? 1U : 0U;
        for (const Cell previous : neighbours(cell)) {
            if (walks.leadsTo(previous, cell)) {
                before |= quietRuns[indexOf(previous)];
            }
        }
        const bool heard = hears(person, cell);
        quietRuns[indexOf(cell)] = heard ? (before << 1U) & withinLimit : (before != 0 ? 1U : 0U);
    }
    return std::any_of(walks.cells.begin(), walks.cells.end(), [&](Cell cell) {
        return walks.ends(cell) && quietRuns[indexOf(cell)] != 0;
    });
}

// The most times in a row any of the shortest walks from `start` to `to` hears `person`, when he
// has already heard him `runBefore` times in a row as he sets off.
int loudestShortestWalk(const MapSource& map, Cell start, int runBefore, const Passage& to,
                        const Person& person) {
    const ShortestWalks walks = shortestWalks(map, {start}, to);
    std::vector<int> runs(walks.fromStart.size(), -1);
    int loudest = 0;
    for (const Cell cell : walks.cells) {
        int before = walks.starts(cell) ? runBefore : -1;
        for (const Cell previous : neighbours(cell)) {
            if (walks.leadsTo(previous, cell)) {
                before = std::max(before, runs[indexOf(previous)]);
            }
        }
        runs[indexOf(cell)] = hears(person, cell) ? before + 1 : 0;
        loudest = std::max(loudest, runs[indexOf(cell)]);
    }
    return loudest;
}

// The walks a player takes along a road: straight on, turning at most once.
std::array<std::vector<Cell>, 2> straightWalks(Cell from, Cell to) {
    std::array<std::vector<Cell>, 2> walks;
    for (const bool acrossFirst : {true, false}) {
        std::vector<Cell>& walk = walks[acrossFirst ? 0 : 1];
        Cell cell = from;
        walk.push_back(cell);
        const auto go = [&](int Cell::*axis, int target) {
            while (cell.*axis != target) {
                cell.*axis += target > cell.*axis ? 1 : -1;
                walk.push_back(cell);
            }
        };
        if (acrossFirst) {
            go(&Cell::column, to.column);
            go(&Cell::row, to.row);
        } else {
            go(&Cell::row, to.row);
            go(&Cell::column, to.column);
        }
    }
    return walks;
}

// Whether a walk along a road between the two ways, straight or turning once, hears `person`
// more than twice in a row.
bool heardAlongARoad(const MapSource& map, const Passage& from, const Passage& to,
                     const Person& person) {
    const Walkable walkable(map);
    for (const Cell start : from.cells) {
        for (const Cell end : to.cells) {
            for (const std::vector<Cell>& walk : straightWalks(start, end)) {
                if (!std::all_of(walk.begin(), walk.end(),
                                 [&](Cell cell) { return walkable.canStand(cell); })) {
                    continue;
                }
                int inARow = 0;
                for (const Cell cell : walk) {
                    inARow = hears(person, cell) ? inARow + 1 : 0;
                    if (inARow > kMostHeardInARow) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void checkSpeakerBesideTheWay(const MapSource& map, const Person& person,
                              const std::vector<Passage>& passages) {
    for (const Passage& from : passages) {
        for (const Passage& to : passages) {
            if (&from == &to || !from.canStart) {
                continue;
            }
            const bool onTheWay =
                !quietShortestWalkExists(map, from, to, person) ||
                (from.isWay && to.isWay && heardAlongARoad(map, from, to, person));
            if (!onTheWay) {
                continue;
            }
            throw SourceError(map.fileName, person.line,
                              platform::cp1252ToUtf8(person.name) + " stands on the way from " +
                                  from.description + " to " + to.description +
                                  ": walking there hears his line more than twice in a row; "
                                  "place him beside the way");
        }
    }
}

// Where the player first hears `person`: cells in his reach beside one out of it that the player
// can get to, and the places in his reach where the player comes into the map.
std::vector<Cell> earshotEntries(const Walkable& reachable, const Person& person,
                                 const std::vector<Passage>& passages) {
    std::vector<Cell> entries;
    const auto enter = [&](Cell cell) {
        const bool known = std::any_of(entries.begin(), entries.end(), [&](Cell entry) {
            return entry.column == cell.column && entry.row == cell.row;
        });
        if (!known) {
            entries.push_back(cell);
        }
    };
    for (int row = kFirstWalkRow; row <= kLastWalkRow; ++row) {
        for (int column = kFirstWalkColumn; column <= kLastWalkColumn; ++column) {
            const Cell cell{column, row};
            if (!reachable.reached(cell) || !hears(person, cell)) {
                continue;
            }
            const std::vector<Cell> around = neighbours(cell);
            if (std::any_of(around.begin(), around.end(), [&](Cell next) {
                    return reachable.canStand(next) && reachable.reached(next) &&
                           !hears(person, next);
                })) {
                enter(cell);
            }
        }
    }
    for (const Passage& passage : passages) {
        for (const Cell cell : passage.cells) {
            if (passage.isWay && passage.canStart && hears(person, cell)) {
                enter(cell);
            }
        }
    }
    return entries;
}

// The ground the player can walk to from the ways into the map.
Walkable groundReached(const MapSource& map, const std::vector<Passage>& passages) {
    Walkable reachable(map);
    for (const Passage& passage : passages) {
        if (passage.isWay) {
            for (const Cell cell : passage.cells) {
                reachable.floodFrom(cell);
            }
        }
    }
    return reachable;
}

// Whether the player can walk to within 30 px of (x, y).
bool withinReachOfGround(const Walkable& reachable, int x, int y) {
    for (int row = kFirstWalkRow; row <= kLastWalkRow; ++row) {
        for (int column = kFirstWalkColumn; column <= kLastWalkColumn; ++column) {
            if (reachable.reached({column, row}) && inReach(x, y, {column, row})) {
                return true;
            }
        }
    }
    return false;
}

// The maps a key replaces where it is used: what stands behind their locked doors is met on the
// map the key opens.
std::set<std::string> mapsKeysReplace(const std::map<std::string, MapSource>& maps) {
    std::set<std::string> replaced;
    for (const auto& [name, map] : maps) {
        if (map.item.kind == ItemKind::Key) {
            replaced.insert(map.item.usedOn.target);
        }
    }
    return replaced;
}

// The maps where a key that opens `map` is used, whose ground `map` takes over where he stands.
std::vector<const MapSource*> mapsLockedBefore(const MapSource& map,
                                               const std::map<std::string, MapSource>& maps) {
    std::vector<const MapSource*> locked;
    for (const auto& [name, holder] : maps) {
        if (holder.item.kind == ItemKind::Key && holder.item.opens.target == map.name &&
            maps.contains(holder.item.usedOn.target)) {
            locked.push_back(&maps.at(holder.item.usedOn.target));
        }
    }
    return locked;
}

// A wanderer steps onto any cell that is not blocked, and his bounds reach a step beyond the
// player's to the right and below, and to the map's edge above and to the left.
constexpr int kLastWanderColumn = bordadireita / kCellSize + 1;
constexpr int kLastWanderRow = bordadebaixo / kCellSize + 1;

std::vector<Cell> wanderingArea(const MapSource& map, Cell start) {
    const std::vector<int> steps = stepsOver({start}, [&](Cell cell) {
        return cell.column >= 0 && cell.column <= kLastWanderColumn && cell.row >= 0 &&
               cell.row <= kLastWanderRow &&
               cellKindAt(map, cell.column, cell.row) != CellKind::Blocked;
    });
    std::vector<Cell> area;
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            if (steps[indexOf({column, row})] >= 0) {
                area.push_back({column, row});
            }
        }
    }
    // Nearest his starting place first, so a refusal names the first place he goes wrong.
    std::stable_sort(area.begin(), area.end(),
                     [&](Cell a, Cell b) { return steps[indexOf(a)] < steps[indexOf(b)]; });
    return area;
}

// Where a speaker can be when the player hears him: his own place, or for a wanderer every place
// his steps can take him to.
std::vector<Cell> placesHeardFrom(const MapSource& map, const Person& person) {
    const Cell standing{person.x / kCellSize, person.y / kCellSize};
    return person.wanders ? wanderingArea(map, standing) : std::vector<Cell>{standing};
}

// Faults are gathered map by map so that one build names them all, each with its file and line.
class Faults {
public:
    void add(const std::string& fileName, int line, const std::string& message) {
        if (!first_) {
            first_ = First{fileName, line, message};
            return;
        }
        rest_ += std::string("\n") + SourceError(fileName, line, message).what();
    }

    // The first fault, with every later one on a line of its own after it.
    void throwIfAny() const {
        if (first_) {
            throw SourceError(first_->fileName, first_->line, first_->message + rest_);
        }
    }

private:
    struct First {
        std::string fileName;
        int line = 0;
        std::string message;
    };
    std::optional<First> first_;
    std::string rest_;
};

std::string cellName(Cell cell) {
    return "[" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + "]";
}

// The grid the game walks on, as the drive's map file gives it.
tgrade gridOf(const MapSource& map) {
    tgrade grid;
    for (int row = 1; row <= kLayoutRows; ++row) {
        for (int column = 1; column <= kLayoutColumns; ++column) {
            grid(column, row) = static_cast<char>(cellKindAt(map, column, row));
        }
    }
    return grid;
}

constexpr std::array<std::uint8_t, 4> kFacings = {paracima, paradireita, parabaixo, paraesquerda};

std::string facingName(std::uint8_t facing) {
    switch (facing) {
    case paracima:
        return "up";
    case paradireita:
        return "right";
    case parabaixo:
        return "down";
    default:
        return "left";
    }
}

Edge edgeFacing(std::uint8_t facing) {
    switch (facing) {
    case paracima:
        return Edge::Top;
    case paradireita:
        return Edge::Right;
    case parabaixo:
        return Edge::Bottom;
    default:
        return Edge::Left;
    }
}

// Whether the game refuses a step that way from `cell`: the scene's bound, or a blocked cell next
// to him. Such a step leaves the player where he stands, and still shows the line of anyone near.
bool stepRefused(const tgrade& grid, std::uint8_t facing, Cell cell) {
    const int x = cell.column * kCellSize;
    const int y = cell.row * kCellSize;
    return !limitepermite(facing, x, y) || celulaadiantebloqueada(grid, facing, x, y);
}

bool operator<(Cell a, Cell b) {
    return std::pair(a.row, a.column) < std::pair(b.row, b.column);
}

// Where the player's steps of `stepCells` cells take him on one map from the places he arrives
// at: where he can stand, the exits he leaves by, the portal cells he steps into. As the game's
// step does, each looks only at the next cell, so a long one may pass a wall or end inside one.
class StepWalk {
public:
    StepWalk(const MapSource& map, int stepCells, const std::vector<Cell>& arrivals)
        : map_(map), grid_(gridOf(map)) {
        std::queue<Cell> pending;
        for (const Cell arrival : arrivals) {
            if (standing_.insert(arrival).second) {
                pending.push(arrival);
            }
        }
        while (!pending.empty()) {
            const Cell from = pending.front();
            pending.pop();
            for (const std::uint8_t facing : kFacings) {
                if (stepRefused(grid_, facing, from)) {
                    continue;
                }
                int x = from.column * kCellSize;
                int y = from.row * kCellSize;
                deslocar(facing, x, y, stepCells * kCellSize);
                const Cell to{x / kCellSize, y / kCellSize};
                if (nabeira(facing, x, y) && !exitAt(map_, edgeFacing(facing)).target.empty()) {
                    exitsLeft_.insert(edgeFacing(facing));
                    crossed_.insert(to);
                } else if (grid_.codigo(to.column, to.row) == celulaportal &&
                           !map_.portal.target.empty()) {
                    portalsEntered_.insert(to);
                } else if (standing_.insert(to).second) {
                    pending.push(to);
                }
            }
        }
    }

    bool leavesBy(Edge edge) const { return exitsLeft_.contains(edge); }
    bool enters(Cell portalCell) const { return portalsEntered_.contains(portalCell); }
    const tgrade& grid() const { return grid_; }
    const std::set<Cell>& standing() const { return standing_; }
    // The cells on the scene's edge where a step took an exit.
    const std::set<Cell>& crossed() const { return crossed_; }

private:
    const MapSource& map_;
    tgrade grid_;
    std::set<Cell> standing_;
    std::set<Edge> exitsLeft_;
    std::set<Cell> crossed_;
    std::set<Cell> portalsEntered_;
};

// Every place the player arrives at on `map`: the far edge of each exit that leads in, the cell of
// each portal that leads in (the game keeps his place), where he stands when a key opens the map,
// and where the story sets him down.
std::vector<Cell> arrivalsOn(const MapSource& map, const std::map<std::string, MapSource>& maps) {
    std::vector<Cell> arrivals;
    for (const auto& [name, other] : maps) {
        for (const Edge edge : kEdges) {
            if (exitAt(other, edge).target == map.name) {
                const std::vector<Cell> landings = landingCells(other, edge, map);
                arrivals.insert(arrivals.end(), landings.begin(), landings.end());
            }
        }
        if (other.portal.target == map.name) {
            const std::vector<Cell> doors = portalCells(other);
            arrivals.insert(arrivals.end(), doors.begin(), doors.end());
        }
    }
    for (const MapSource* usedOn : mapsLockedBefore(map, maps)) {
        const Walkable before = standingArea(*usedOn, gatesOf(*usedOn, maps));
        for (const Cell cell : walkAreaCells()) {
            if (before.reached(cell)) {
                arrivals.push_back(cell);
            }
        }
    }
    for (const tchegada& arrival : chegadasdahistoria) {
        if (arrival.mapa == mapPath(map.name)) {
            arrivals.push_back({arrival.x / kCellSize, arrival.y / kCellSize});
        }
    }
    return arrivals;
}

// The line of the legend entry that draws a cell, where a fault of that ground is told.
int legendLineOf(const MapSource& map, Cell cell) {
    return legendEntryAt(map, cell.column, cell.row).line;
}

bool isScenery(const MapSource& map, Cell cell) {
    return legendEntryAt(map, cell.column, cell.row).scenery;
}

bool insideTheWalk(Cell cell) {
    return cell.column >= kFirstWalkColumn && cell.column <= kLastWalkColumn &&
           cell.row >= kFirstWalkRow && cell.row <= kLastWalkRow;
}

void checkBigStepsTakeEveryWay(const MapSource& map, const StepWalk& walk,
                               const std::set<std::string>& replaced, Faults& faults) {
    for (const Edge edge : kEdges) {
        const Reference& exit = exitAt(map, edge);
        if (!exit.target.empty() && !walk.leavesBy(edge)) {
            faults.add(map.fileName, exit.line,
                       "the exit " + std::string(edgeName(edge)) + " to " + exit.target +
                           " is left by no walk of big steps from where the player comes in; "
                           "line its gap up with the ground he walks on");
        }
    }
    for (const Cell door : portalCells(map)) {
        if (!walk.enters(door)) {
            faults.add(map.fileName, map.portal.line,
                       "the door cell " + cellName(door) + " to " + map.portal.target +
                           " is entered by no big step from where the player comes in; give it "
                           "a cell in front of it on the ground he walks on");
        }
    }
    if (replaced.contains(map.name)) {
        return; // the room behind the locked door is met on the map the key opens
    }
    for (const Person& person : map.persons) {
        const bool heard = std::any_of(walk.standing().begin(), walk.standing().end(),
                                       [&](Cell cell) { return hears(person, cell); });
        if (!heard) {
            faults.add(map.fileName, person.line,
                       platform::cp1252ToUtf8(person.name) +
                           " is heard from no cell that big steps reach from where the player "
                           "comes in; open the mouth of his booth on the ground he walks on");
        }
    }
}

// The cells a walk stands on or steps through on its way out.
std::set<Cell> groundWalked(const StepWalk& walk) {
    std::set<Cell> walked = walk.standing();
    walked.insert(walk.crossed().begin(), walk.crossed().end());
    return walked;
}

bool anyWalked(const std::set<Cell>& walked, const std::vector<Cell>& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](Cell cell) { return walked.contains(cell); });
}

std::vector<Cell> cornersOf(Cell cell) {
    return {{cell.column + 1, cell.row + 1},
            {cell.column - 1, cell.row + 1},
            {cell.column + 1, cell.row - 1},
            {cell.column - 1, cell.row - 1}};
}

// The free cells no walk reaches that join `start`, itself one of them.
std::vector<Cell> islandFrom(const MapSource& map, const std::set<Cell>& walked, Cell start) {
    std::vector<Cell> island{start};
    std::set<Cell> seen{start};
    for (std::size_t next = 0; next < island.size(); ++next) {
        for (const Cell beside : neighbours(island[next])) {
            if (insideTheWalk(beside) && isFree(map, beside) && !walked.contains(beside) &&
                seen.insert(beside).second) {
                island.push_back(beside);
            }
        }
    }
    return island;
}

bool unwalkedFloor(const MapSource& map, const std::set<Cell>& walked, Cell cell) {
    return isFree(map, cell) && !walked.contains(cell);
}

void checkNoCornerOnlyFloor(const MapSource& map, const std::set<Cell>& walked, Faults& faults) {
    for (const Cell cell : walkAreaCells()) {
        if (unwalkedFloor(map, walked, cell) && !isScenery(map, cell) &&
            anyWalked(walked, cornersOf(cell))) {
            faults.add(map.fileName, legendLineOf(map, cell),
                       "cell " + cellName(cell) +
                           " is floor in a wall that joins the walkable ground only corner "
                           "to corner, so no step enters it; open a side of it or wall it");
        }
    }
}

void checkNoIsland(const MapSource& map, const std::set<Cell>& walked, Faults& faults) {
    std::set<Cell> told;
    for (const Cell cell : walkAreaCells()) {
        if (!unwalkedFloor(map, walked, cell) || isScenery(map, cell) || told.contains(cell)) {
            continue;
        }
        const std::vector<Cell> island = islandFrom(map, walked, cell);
        told.insert(island.begin(), island.end());
        faults.add(map.fileName, legendLineOf(map, cell),
                   "cell " + cellName(cell) + " and the " + std::to_string(island.size() - 1) +
                       " free cells joined to it are ground no walk reaches; open a way to "
                       "them, wall them, or mark their legend entry as \"scenery\"");
    }
}

// A newcomer on the road who sees a speaker walks at him, round what stands between them by the
// shortest way, and must hear him within three steps of the first cell from which he sees him
// drawn fully in view. The scene shows the whole map at once and draws each person over the
// ground, so only an obstacle drawn between them hides him: he is in full view when the line
// from the middle of the player's cell to the middle of the speaker's crosses no blocked cell.
constexpr int kMostStepsToMeet = 3;

bool inFullView(const MapSource& map, Cell from, const Person& person) {
    const Cell to{person.x / kCellSize, person.y / kCellSize};
    const int across = (to.column - from.column) * kCellSize;
    const int down = (to.row - from.row) * kCellSize;
    const int samples = std::max(std::abs(across), std::abs(down));
    for (int i = 1; i < samples; ++i) {
        const int x = from.column * kCellSize + kCellSize / 2 + across * i / samples;
        const int y = from.row * kCellSize + kCellSize / 2 + down * i / samples;
        if (cellKindAt(map, x / kCellSize, y / kCellSize) == CellKind::Blocked) {
            return false;
        }
    }
    return true;
}

// The steps from the first cell in full view to the first cell in earshot, on the shortest walk
// from `start`; -1 when no walk reaches his earshot.
int stepsToMeetFrom(const MapSource& map, const Person& person, Cell start) {
    const Walkable walkable(map);
    std::vector<int> cameFrom(static_cast<std::size_t>(kLayoutColumns * kLayoutRows), -1);
    std::queue<Cell> pending;
    pending.push(start);
    cameFrom[indexOf(start)] = static_cast<int>(indexOf(start));
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop();
        if (hears(person, cell)) {
            std::vector<Cell> walk{cell};
            while (indexOf(walk.back()) != indexOf(start)) {
                const int previous = cameFrom[indexOf(walk.back())];
                walk.push_back({previous % kLayoutColumns, previous / kLayoutColumns});
            }
            std::reverse(walk.begin(), walk.end());
            const auto seen = std::find_if(walk.begin(), walk.end(),
                                           [&](Cell on) { return inFullView(map, on, person); });
            // Heard before he is seen whole, through the mouth of his booth: no steps at all.
            return std::max(0, static_cast<int>(walk.end() - seen) - 1);
        }
        for (const Cell next : neighbours(cell)) {
            if (walkable.canStand(next) && cameFrom[indexOf(next)] < 0) {
                cameFrom[indexOf(next)] = static_cast<int>(indexOf(cell));
                pending.push(next);
            }
        }
    }
    return -1;
}

// The road: the dirt road the outdoor maps draw, and the cells of the shortest walks between the
// map's ways in and out, which is all the road a room has. A map with one way and no dirt road has
// that way's cells for its road.
constexpr std::string_view kRoadTile = "terra";

bool drawnAsRoad(const MapSource& map, Cell cell) {
    const LegendEntry& entry = legendEntryAt(map, cell.column, cell.row);
    return entry.kind == CellKind::Free && !entry.scenery &&
           entry.layers.front().front() == kRoadTile;
}

std::vector<Cell> roadOf(const MapSource& map, const std::vector<Passage>& passages) {
    std::set<Cell> road;
    const Walkable walkable(map);
    for (const Cell cell : walkAreaCells()) {
        if (walkable.canStand(cell) && drawnAsRoad(map, cell)) {
            road.insert(cell);
        }
    }
    std::vector<const Passage*> ways;
    for (const Passage& passage : passages) {
        if (passage.isWay) {
            ways.push_back(&passage);
        }
    }
    for (const Passage* from : ways) {
        if (ways.size() == 1) {
            road.insert(from->cells.begin(), from->cells.end());
        }
        for (const Passage* to : ways) {
            if (from != to && from->canStart) {
                const ShortestWalks walks = shortestWalks(map, from->cells, *to);
                road.insert(walks.cells.begin(), walks.cells.end());
            }
        }
    }
    return {road.begin(), road.end()};
}

// The road cells nearest to where `person` stands, counted in cells across and down.
std::vector<Cell> nearestRoadCells(const std::vector<Cell>& road, const Person& person) {
    const auto distance = [&](Cell cell) {
        return std::abs(cell.column - person.x / kCellSize) +
               std::abs(cell.row - person.y / kCellSize);
    };
    std::vector<Cell> nearest;
    for (const Cell cell : road) {
        if (!nearest.empty() && distance(cell) > distance(nearest.front())) {
            continue;
        }
        if (!nearest.empty() && distance(cell) < distance(nearest.front())) {
            nearest.clear();
        }
        nearest.push_back(cell);
    }
    return nearest;
}

// A map a key opens is walked into from the ways of the map where the key works, whose ground it
// shares.
std::vector<Passage> waysWithThoseOfTheLockedMap(const MapSource& map,
                                                 const std::map<std::string, MapSource>& maps) {
    std::vector<Passage> passages = passagesOf(map, maps);
    const Walkable walkable(map);
    for (const MapSource* usedOn : mapsLockedBefore(map, maps)) {
        for (Passage way : passagesOf(*usedOn, maps)) {
            std::erase_if(way.cells, [&](Cell cell) { return !walkable.canStand(cell); });
            if (way.isWay && !way.cells.empty()) {
                way.description = "the way in of " + usedOn->name;
                way.leadsOut = false;
                passages.push_back(way);
            }
        }
    }
    return passages;
}

// A newcomer stopped by the box presses a key again before he has looked where he is: where a
// step is refused, that is a bump, and the line shows once more. The first refused way is the
// one told.
std::optional<std::uint8_t> bumpFrom(const tgrade& grid, Cell cell) {
    for (const std::uint8_t facing : kFacings) {
        if (stepRefused(grid, facing, cell)) {
            return facing;
        }
    }
    return std::nullopt;
}

// How the newcomer gets to a cell within a speaker's reach: the place where he first heard him,
// and the commands since then, each of which showed the line again.
struct WithinReach {
    Cell cell;
    Cell entry;
    int commandsSinceEntry = 0;
};

// Every cell within `person`'s reach that the newcomer can walk to, by the fewest commands from
// where he first hears him; those places first, the nearest next.
std::vector<WithinReach> cellsWithinReach(const Walkable& reachable, const Person& person,
                                          const std::vector<Passage>& passages) {
    std::vector<WithinReach> found;
    std::set<Cell> seen;
    for (const Cell entry : earshotEntries(reachable, person, passages)) {
        if (seen.insert(entry).second) {
            found.push_back({entry, entry, 0});
        }
    }
    for (std::size_t next = 0; next < found.size(); ++next) {
        const WithinReach from = found[next];
        for (const Cell beside : neighbours(from.cell)) {
            if (reachable.canStand(beside) && reachable.reached(beside) && hears(person, beside) &&
                seen.insert(beside).second) {
                found.push_back({beside, from.entry, from.commandsSinceEntry + 1});
            }
        }
    }
    return found;
}

struct NewcomerWalk {
    int inARow = 0;
    WithinReach bumpedAt;
    std::optional<std::uint8_t> bump;
    std::string wayOut;
};

// The loudest of the newcomer's walks past `person`: from each place where he first hears him he
// may walk on to any cell within his reach, bump once there, and go on by any of the shortest
// walks to each way out, since he does not know which is the quiet one.
NewcomerWalk loudestNewcomerWalk(const MapSource& map, const Person& person,
                                 const std::vector<Passage>& passages) {
    const Walkable reachable = groundReached(map, passages);
    const tgrade grid = gridOf(map);
    NewcomerWalk loudest;
    for (const WithinReach& there : cellsWithinReach(reachable, person, passages)) {
        const std::optional<std::uint8_t> bump = bumpFrom(grid, there.cell);
        const int runBefore = there.commandsSinceEntry + (bump ? 1 : 0);
        for (const Passage& wayOut : passages) {
            if (!wayOut.leadsOut) {
                continue;
            }
            const int inARow = loudestShortestWalk(map, there.cell, runBefore, wayOut, person);
            if (inARow > loudest.inARow) {
                loudest = {inARow, there, bump, wayOut.description};
            }
        }
    }
    return loudest;
}

// What the newcomer did, as a refusal tells it.
std::string newcomerWalkTold(const NewcomerWalk& walk) {
    std::string told =
        "for a newcomer who first hears him at cell " + cellName(walk.bumpedAt.entry);
    if (walk.bumpedAt.commandsSinceEntry > 0) {
        told += ", walks on to cell " + cellName(walk.bumpedAt.cell) + " within his reach";
    }
    if (walk.bump) {
        told += ", bumps there stepping " + facingName(*walk.bump);
    }
    return told + " and goes on to the " + walk.wayOut;
}
} // namespace

NewcomerFigure checkNewcomerHearsSpeakersAtMostTwice(const std::map<std::string, MapSource>& maps) {
    NewcomerFigure figure;
    Faults faults;
    for (const auto& [name, map] : maps) {
        const std::vector<Passage> passages = passagesOf(map, maps);
        for (const Person& person : map.persons) {
            if (!talks(person)) {
                continue;
            }
            const std::string speaker = platform::cp1252ToUtf8(person.name);
            for (const Cell place : placesHeardFrom(map, person)) {
                Person there = person;
                there.x = place.column * kCellSize;
                there.y = place.row * kCellSize;
                const NewcomerWalk walk = loudestNewcomerWalk(map, there, passages);
                if (walk.inARow > kMostHeardInARow) {
                    const std::string whose =
                        person.wanders
                            ? speaker + " wanders to cell " + cellName(place) + ", where his line"
                            : speaker + "'s line";
                    faults.add(map.fileName, person.line,
                               whose + " shows " + std::to_string(walk.inARow) +
                                   " times in a row " + newcomerWalkTold(walk) +
                                   "; let the only ground within his reach be cells stepped into "
                                   "from outside it and left at the next step, as a booth's mouth "
                                   "is");
                    break; // one fault a speaker: for a wanderer, the first place he goes wrong
                }
                if (walk.inARow > figure.mostInARow) {
                    figure = {walk.inARow, speaker, name};
                }
            }
        }
    }
    faults.throwIfAny();
    return figure;
}

void checkEveryoneCanBeMet(const std::map<std::string, MapSource>& maps) {
    const std::set<std::string> replaced = mapsKeysReplace(maps);
    for (const auto& [name, map] : maps) {
        if (replaced.contains(name)) {
            continue;
        }
        const Walkable reachable = groundReached(map, passagesOf(map, maps));
        for (const Person& person : map.persons) {
            if (!withinReachOfGround(reachable, person.x, person.y)) {
                throw SourceError(map.fileName, person.line,
                                  platform::cp1252ToUtf8(person.name) +
                                      " stands where no walk comes within 30 px of him: nobody "
                                      "can meet him; open a way to him");
            }
        }
        const Item& item = map.item;
        if (!item.name.empty() && !item.given && !withinReachOfGround(reachable, item.x, item.y)) {
            throw SourceError(map.fileName, item.line,
                              "the item " + platform::cp1252ToUtf8(item.name) +
                                  " lies where no walk comes within 30 px of it: it can never be "
                                  "picked up; open a way to it");
        }
    }
}

void checkSpeakersBesideTheWay(const std::map<std::string, MapSource>& maps) {
    for (const auto& [name, map] : maps) {
        const std::vector<Passage> passages = passagesOf(map, maps);
        for (const Person& person : map.persons) {
            if (repeatsHisLine(person)) {
                checkSpeakerBesideTheWay(map, person, passages);
            }
        }
    }
}

void checkEnding(const std::map<std::string, MapSource>& maps) {
    const std::string endingName(kEndingMap);
    const auto ending = maps.find(endingName);
    if (ending == maps.end()) {
        throw SourceError("mapas/" + endingName + ".txt", 1,
                          "the story has no ending: there is no map " + endingName);
    }
    for (const Edge edge : kEdges) {
        const Reference& exit = exitAt(ending->second, edge);
        if (!exit.target.empty()) {
            throw SourceError(ending->second.fileName, exit.line,
                              "the story ends on " + endingName + ", but its exit " +
                                  std::string(edgeName(edge)) + " leads on to " + exit.target);
        }
    }
    if (!ending->second.portal.target.empty()) {
        throw SourceError(ending->second.fileName, ending->second.portal.line,
                          "the story ends on " + endingName + ", but its portal leads on to " +
                              ending->second.portal.target);
    }
    for (const auto& [name, map] : maps) {
        for (const Edge edge : kEdges) {
            const Reference& exit = exitAt(map, edge);
            if (exit.target == endingName && !exit.oneWay) {
                throw SourceError(map.fileName, exit.line,
                                  "the exit to the ending " + endingName + " must be one way");
            }
        }
        const bool otherWayIn =
            map.portal.target == endingName ||
            (map.item.kind == ItemKind::Key && map.item.opens.target == endingName);
        if (otherWayIn) {
            throw SourceError(map.fileName,
                              map.portal.target == endingName ? map.portal.line
                                                              : map.item.opens.line,
                              "only a one-way exit may lead into the ending " + endingName);
        }
    }
}

void checkMapReferences(const MapSource& map, const Catalogue& catalogue) {
    checkTileReferences(map, catalogue.tiles);
    checkFiguresWhole(map, catalogue.tiles);
    for (const Person& person : map.persons) {
        requireKnown(map, catalogue.personSprites, person.sprite, "person sprite", person.line);
    }
    requireKnown(map, catalogue.itemPictures, map.item.picture, "item picture", map.item.line);
    if (map.item.kind == ItemKind::Key) {
        requireKnown(map, catalogue.maps, map.item.usedOn.target, "map", map.item.usedOn.line);
        requireKnown(map, catalogue.maps, map.item.opens.target, "map", map.item.opens.line);
    }
    requireKnown(map, catalogue.tunes, map.music.target, "tune", map.music.line);
    for (const Edge edge : kEdges) {
        const Reference& exit = exitAt(map, edge);
        if (!exit.target.empty()) {
            requireKnown(map, catalogue.maps, exit.target, "map", exit.line);
        }
    }
    if (!map.portal.target.empty()) {
        requireKnown(map, catalogue.maps, map.portal.target, "map", map.portal.line);
    }
}

void checkConnections(const std::map<std::string, MapSource>& maps) {
    for (const auto& [name, map] : maps) {
        checkGatesReachEachOther(map, gatesOf(map, maps));
    }
    for (const auto& [name, map] : maps) {
        if (map.item.kind == ItemKind::Key) {
            checkKeyLanding(map, maps);
        }
    }
}

void checkEveryMapReachable(const std::map<std::string, MapSource>& maps,
                            const std::string& firstMap) {
    const std::set<std::string> reached = reachableFrom(maps, firstMap);
    for (const auto& [name, map] : maps) {
        if (!reached.contains(name)) {
            throw SourceError(map.fileName, 1,
                              "map " + name + " cannot be reached from " + firstMap +
                                  " through exits, portals or keys");
        }
    }
}

void checkKeysCanBeCarried(const std::map<std::string, MapSource>& maps) {
    for (const auto& [name, map] : maps) {
        const Item& key = map.item;
        if (key.kind != ItemKind::Key || key.usedOn.target == name) {
            continue;
        }
        if (!reachableFrom(maps, name).contains(key.usedOn.target)) {
            throw SourceError(map.fileName, key.usedOn.line,
                              "the key works only on " + key.usedOn.target +
                                  ", which cannot be reached from " + name + " where it is found");
        }
    }
}

void checkItemNamesUnique(const std::map<std::string, MapSource>& maps) {
    std::map<std::string, std::string> holders; // the map holding each item, by its name
    for (const auto& [name, map] : maps) {
        const auto [held, first] = holders.emplace(map.item.name, name);
        if (!first) {
            throw SourceError(map.fileName, map.item.line,
                              "the item " + platform::cp1252ToUtf8(map.item.name) +
                                  " has the name of the item of " + held->second +
                                  "; the game would take it for that one and never give it");
        }
    }
}

void checkStoryPicturesSavedOnce(const std::map<std::string, MapSource>& maps) {
    for (const StorySwap& swap : kStorySwaps) {
        const std::string saving(swap.saving);
        const std::string restoring(swap.restoring);
        const auto found = maps.find(saving);
        if (found == maps.end()) {
            continue;
        }
        std::set<std::string> after;
        for (const Edge edge : kEdges) {
            const std::string& next = exitAt(found->second, edge).target;
            if (!next.empty() && next != restoring) {
                after.merge(reachableFrom(maps, next, restoring));
            }
        }
        if (!found->second.portal.target.empty() && found->second.portal.target != restoring) {
            after.merge(reachableFrom(maps, found->second.portal.target, restoring));
        }
        if (after.contains(saving)) {
            throw SourceError(found->second.fileName, 1,
                              saving + " can be walked into again before " + restoring +
                                  " gives the player his pictures back; the second time would "
                                  "save its own pictures over his");
        }
    }
}

void checkStoryArrivals(const std::map<std::string, MapSource>& maps,
                        std::span<const tchegada> arrivals) {
    for (const tchegada& arrival : arrivals) {
        const auto found = std::find_if(maps.begin(), maps.end(), [&](const auto& entry) {
            return mapPath(entry.first) == arrival.mapa;
        });
        if (found != maps.end()) {
            checkStoryArrival(found->second, arrival, maps);
        }
    }
}

void checkWaysTakenByBigSteps(const std::map<std::string, MapSource>& maps, int bigStepCells) {
    const std::set<std::string> replaced = mapsKeysReplace(maps);
    Faults faults;
    for (const auto& [name, map] : maps) {
        const StepWalk walk(map, bigStepCells, arrivalsOn(map, maps));
        checkBigStepsTakeEveryWay(map, walk, replaced, faults);
    }
    faults.throwIfAny();
}

void checkNoGroundOutOfReach(const std::map<std::string, MapSource>& maps) {
    std::map<std::string, std::set<Cell>> walked;
    for (const auto& [name, map] : maps) {
        walked[name] = groundWalked(StepWalk(map, kShortStepCells, arrivalsOn(map, maps)));
    }
    // Behind a locked door lies ground walked on the map the key opens.
    for (const auto& [name, map] : maps) {
        if (map.item.kind == ItemKind::Key && walked.contains(map.item.opens.target)) {
            walked[map.item.usedOn.target].merge(std::set(walked[map.item.opens.target]));
        }
    }
    Faults faults;
    for (const auto& [name, map] : maps) {
        checkNoCornerOnlyFloor(map, walked[name], faults);
        checkNoIsland(map, walked[name], faults);
    }
    faults.throwIfAny();
}

ApproachFigure checkSpeakersMetFromTheRoad(const std::map<std::string, MapSource>& maps) {
    const std::set<std::string> replaced = mapsKeysReplace(maps);
    ApproachFigure figure;
    Faults faults;
    for (const auto& [name, map] : maps) {
        const std::vector<Cell> road = roadOf(map, waysWithThoseOfTheLockedMap(map, maps));
        for (const Person& person : map.persons) {
            if (!repeatsHisLine(person)) {
                continue;
            }
            const std::string speaker = platform::cp1252ToUtf8(person.name);
            for (const Cell start : nearestRoadCells(road, person)) {
                const int steps = stepsToMeetFrom(map, person, start);
                if (steps < 0) {
                    break; // nobody meets him: the check that everyone can be met says so
                }
                if (steps > kMostStepsToMeet) {
                    faults.add(map.fileName, person.line,
                               speaker + " is heard " + std::to_string(steps) +
                                   " steps after a newcomer who comes at him from the road at "
                                   "cell " +
                                   cellName(start) + " sees him whole, more than " +
                                   std::to_string(kMostStepsToMeet) +
                                   "; stand him nearer the road, or open his booth towards it");
                    break;
                }
                if (steps > figure.steps || figure.speaker.empty()) {
                    figure = {steps, speaker, name};
                }
            }
        }
    }
    faults.throwIfAny();
    return figure;
}

} // namespace velmora::datatool
