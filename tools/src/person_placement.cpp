#include "person_placement.h"

#include "background.h"
#include "platform/cp1252.h"
#include "rpg_file.h"
#include "world/rpgeng.h"

#include <array>
#include <string_view>

namespace velmora::datatool {
namespace {

constexpr int kSceneWidth = kLayoutColumns * kCellSize;
constexpr int kSceneHeight = kLayoutRows * kCellSize;

// The background's pixels that pictures drawn over it cover. A pixel off the background has no
// ground, nor anyone else drawn there, so it is left out.
class Cover {
public:
    // The game puts a picture's top-left corner half its size up and left of the point it stands
    // on, dropping the odd pixel, as the scene centres every person and the player.
    void add(const Silhouette& picture, int x, int y) {
        const int left = x - picture.width() / 2;
        const int top = y - picture.height() / 2;
        for (int row = 0; row < picture.height(); ++row) {
            for (int column = 0; column < picture.width(); ++column) {
                const int sceneX = left + column;
                const int sceneY = top + row;
                if (picture.opaque(column, row) && sceneX >= 0 && sceneX < kSceneWidth &&
                    sceneY >= 0 && sceneY < kSceneHeight) {
                    pixels_[indexOf(sceneX, sceneY)] = true;
                }
            }
        }
    }

    bool covers(int x, int y) const { return pixels_[indexOf(x, y)]; }

    bool overlaps(const Cover& other) const {
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            if (pixels_[i] && other.pixels_[i]) {
                return true;
            }
        }
        return false;
    }

private:
    static std::size_t indexOf(int x, int y) {
        return static_cast<std::size_t>(y * kSceneWidth + x);
    }

    std::vector<bool> pixels_ =
        std::vector<bool>(static_cast<std::size_t>(kSceneWidth * kSceneHeight), false);
};

// Every person keeps the beat of the walk, showing his two frames in turn. One who stands still
// shows his front; a wanderer turns at random on every beat and stays put while the step ahead is
// blocked, so where he starts he may show any pose.
std::vector<std::string> posesWhereHeStarts(const Person& person) {
    if (!person.wanders) {
        return {"frente", "frente2"};
    }
    return {kPoses.begin(), kPoses.end()};
}

Cover coverOf(const MapSource& map, const Person& person, const Looks& looks) {
    const auto sprite = looks.sprites.find(person.sprite);
    if (sprite == looks.sprites.end()) {
        throw SourceError(map.fileName, person.line,
                          "unknown person sprite \"" + person.sprite + "\"");
    }
    Cover cover;
    for (const std::string& pose : posesWhereHeStarts(person)) {
        cover.add(sprite->second.at(pose), person.x, person.y);
    }
    return cover;
}

// What the story shows the player in as it puts him down, in either frame of his step: flying the
// helicopter over the sea, lying fainted in the cell, his own front wherever else.
std::array<std::string_view, 2> arrivalPictures(const tchegada& arrival) {
    if (arrival.mapa == chegadadohelicoptero.mapa) {
        return {"helifrente", "helifrente2"};
    }
    if (arrival.mapa == chegadadodesmaio.mapa) {
        return {"desmaiado", "desmaiado"};
    }
    return {"frente", "frente2"};
}

// Whether pixel (x, y) of cell [column, row], each from 0 to 9, is part of what blocks the cell:
// the figures standing on its ground, or any of it when one solid tile fills it.
bool obstacleAt(const MapSource& map, const Sheet& tiles, int column, int row, int x, int y) {
    const LegendEntry& entry = legendEntryAt(map, column, row);
    if (entry.kind != CellKind::Blocked) {
        return false;
    }
    if (entry.layers.size() == 1) {
        return true;
    }
    for (std::size_t layer = 1; layer < entry.layers.size(); ++layer) {
        if (tiles.palette.at(pieceOfCell(map, tiles, column, row, layer).at(x, y)) != kKeyColour) {
            return true;
        }
    }
    return false;
}

bool coversObstacle(const MapSource& map, const Sheet& tiles, const Cover& cover, int column,
                    int row) {
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            if (cover.covers(column * kCellSize + x, row * kCellSize + y) &&
                obstacleAt(map, tiles, column, row, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// Two numbers between brackets, as the messages name places "(x, y)" and cells "[column, row]".
std::string bracketed(char open, int first, int second, char close) {
    std::string text(1, open);
    text += std::to_string(first);
    text += ", ";
    text += std::to_string(second);
    text += close;
    return text;
}

std::string placeOf(int x, int y) {
    return bracketed('(', x, y, ')');
}

// Names every covered cell, so the map maker sees which way to move him.
void checkClearOfObstacles(const MapSource& map, const Sheet& tiles, const Person& person,
                           const Cover& cover) {
    std::vector<std::string> covered;
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            if (coversObstacle(map, tiles, cover, column, row)) {
                const char symbol =
                    map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                const std::size_t top = map.legend.at(symbol).layers.size() - 1;
                covered.push_back(bracketed('[', column, row, ']') + " (" +
                                  pieceOfCell(map, tiles, column, row, top).name + ")");
            }
        }
    }
    if (covered.empty()) {
        return;
    }
    std::string cells = covered.front();
    for (std::size_t i = 1; i < covered.size(); ++i) {
        cells += ", " + covered[i];
    }
    throw SourceError(map.fileName, person.line,
                      platform::cp1252ToUtf8(person.name) + "'s picture covers the obstacle" +
                          (covered.size() > 1 ? "s of cells " : " of cell ") + cells +
                          "; place him on open ground");
}

void checkClearOfTheArrival(const MapSource& map, const Person& person, const Cover& cover,
                            const Looks& looks) {
    for (const tchegada& arrival : chegadasdahistoria) {
        if (arrival.mapa != mapPath(map.name)) {
            continue;
        }
        for (const std::string_view picture : arrivalPictures(arrival)) {
            Cover player;
            player.add(looks.player.at(std::string(picture)), arrival.x, arrival.y);
            if (cover.overlaps(player)) {
                throw SourceError(map.fileName, person.line,
                                  platform::cp1252ToUtf8(person.name) +
                                      "'s picture overlaps the player's picture \"" +
                                      std::string(picture) +
                                      "\", where the story puts the player down at " +
                                      placeOf(arrival.x, arrival.y) + "; place him clear of it");
            }
        }
    }
}

// What falls off the scene is simply not drawn, so a story picture put down too near the edge
// shows cut: the helicopter would lose its rotor over the top of the sea.
void checkArrivalShowsWhole(const MapSource& map, const tchegada& arrival, const Looks& looks) {
    for (const std::string_view name : arrivalPictures(arrival)) {
        const Silhouette& picture = looks.player.at(std::string(name));
        const int left = arrival.x - picture.width() / 2;
        const int top = arrival.y - picture.height() / 2;
        for (int row = 0; row < picture.height(); ++row) {
            for (int column = 0; column < picture.width(); ++column) {
                const int sceneX = left + column;
                const int sceneY = top + row;
                const bool onScene =
                    sceneX >= 0 && sceneX < kSceneWidth && sceneY >= 0 && sceneY < kSceneHeight;
                if (picture.opaque(column, row) && !onScene) {
                    throw SourceError(map.fileName, 1,
                                      "the story puts the player down at " +
                                          placeOf(arrival.x, arrival.y) +
                                          ", where the scene's edge cuts his picture \"" +
                                          std::string(name) + "\"; bring him further in");
                }
            }
        }
    }
}

void checkMapPlacement(const MapSource& map, const Sheet& tiles, const Looks& looks) {
    std::vector<Cover> placed;
    for (const Person& person : map.persons) {
        const Cover cover = coverOf(map, person, looks);
        checkClearOfObstacles(map, tiles, person, cover);
        checkClearOfTheArrival(map, person, cover, looks);
        for (std::size_t other = 0; other < placed.size(); ++other) {
            if (cover.overlaps(placed[other])) {
                const Person& earlier = map.persons[other];
                throw SourceError(map.fileName, person.line,
                                  platform::cp1252ToUtf8(person.name) +
                                      "'s picture overlaps the picture of " +
                                      platform::cp1252ToUtf8(earlier.name) + ", who stands at " +
                                      placeOf(earlier.x, earlier.y) + "; place him clear of it");
            }
        }
        placed.push_back(cover);
    }
}

} // namespace

Silhouette::Silhouette(const QImage& picture)
    : width_(picture.width()), height_(picture.height()),
      opaque_(static_cast<std::size_t>(width_ * height_)) {
    const QRgb key = picture.pixel(0, height_ - 1);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            opaque_[static_cast<std::size_t>(y * width_ + x)] = picture.pixel(x, y) != key;
        }
    }
}

Looks looksOf(const std::map<std::string, Sheet>& bodies, const std::vector<Character>& characters,
              const Sheet& storyPictures) {
    Looks looks;
    for (const Character& character : characters) {
        std::map<std::string, Silhouette>& poses =
            character.isPlayer ? looks.player : looks.sprites[character.id];
        for (const auto& [pose, image] : renderPoses(character, bodies.at(character.body))) {
            poses.emplace(pose, Silhouette(image));
        }
    }
    for (const auto& [name, art] : storyPictures.pictures) {
        looks.player.emplace(name, Silhouette(renderPixelArt(art, storyPictures.palette)));
    }
    return looks;
}

void checkPersonPlacement(const std::map<std::string, MapSource>& maps, const Sheet& tiles,
                          const Looks& looks) {
    for (const auto& [name, map] : maps) {
        checkMapPlacement(map, tiles, looks);
        for (const tchegada& arrival : chegadasdahistoria) {
            if (arrival.mapa == mapPath(map.name)) {
                checkArrivalShowsWhole(map, arrival, looks);
            }
        }
    }
}

} // namespace velmora::datatool
