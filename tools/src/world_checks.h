#pragma once

#include "map_source.h"
#include "pixel_art.h"
#include "world/rpgeng.h"

#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace velmora::datatool {

// The names other sources offer, so a map can only point at things that get built.
struct Catalogue {
    Sheet tiles;
    std::set<std::string> personSprites;
    std::set<std::string> itemPictures;
    std::set<std::string> tunes;
    std::set<std::string> maps;
};

void checkMapReferences(const MapSource& map, const Catalogue& catalogue);

// Every exit needs a way back, a gap the player can cross on both maps, and every way in
// or out of a map must be reachable on foot from the others.
// A key's map must also leave the player on free ground with a way out.
void checkConnections(const std::map<std::string, MapSource>& maps);

// Each story map where the game puts the player (the game's own table, chegadasdahistoria, unless
// a map maker tries others) that is built must leave the player on free ground, not on an edge
// whose exit his next step would take, and with a way out when the map has one.
void checkStoryArrivals(const std::map<std::string, MapSource>& maps,
                        std::span<const tchegada> arrivals = chegadasdahistoria);

// Walking into the first map of the flight or into the faint puts the story's pictures on the
// player and saves his own; walking into the landing or the awakening gives them back. Entering
// the saving map a second time before that would save the story's pictures over his own, so it
// must not be reachable again from itself until the giving-back map.
struct StorySwap {
    std::string_view saving;
    std::string_view restoring;
};
inline constexpr std::array<StorySwap, 2> kStorySwaps = {
    {{"MAPA1", "FASE1"}, {"FASE11", "FASE12"}}};

void checkStoryPicturesSavedOnce(const std::map<std::string, MapSource>& maps);

// A key is carried away from the map where it lies, so the map where it works must still be
// reachable from there.
void checkKeysCanBeCarried(const std::map<std::string, MapSource>& maps);

// The game knows an item by its name alone: once one is collected, any other of the same name is
// taken for it and never handed over, so no two maps may hold items of one name.
void checkItemNamesUnique(const std::map<std::string, MapSource>& maps);

// A person's line shows at every step near him, so one who only talks (or has handed over his
// gift) stands beside the way: the shortest walk between two ways in or out of his map must not
// get longer for hearing him at most twice in a row.
void checkSpeakersBesideTheWay(const std::map<std::string, MapSource>& maps);

// A newcomer walks up to a person from any side until his line shows, may walk on to any cell
// within his reach and bump once there, and goes on to each way out of the map by any of the
// shortest walks, since he does not know which is the quiet one. The game shows the line at every
// walking command within reach, the refused one too, so no speaker may show it to him more than
// twice in a row, a wanderer wherever his steps take him. Every speaker found to break this is
// told at once. The figure is the most he heard of one, and of whom.
struct NewcomerFigure {
    int mostInARow = 0;
    std::string speaker;
    std::string map;
};

NewcomerFigure checkNewcomerHearsSpeakersAtMostTwice(const std::map<std::string, MapSource>& maps);

// How many cells a step carries the player. The Shift step always goes one cell; the big step goes
// the character's passo cells, and the player the game starts with keeps passo at 1.
inline constexpr int kShortStepCells = 1;
inline constexpr int kShippedBigStepCells = 1;

// Walked with big steps only from every place the player arrives at on a map (the far edge of each
// exit that leads in, the cell of each door that leads in, where a key or the story sets him
// down), every exit must be left by, every door cell entered and every person heard.
void checkWaysTakenByBigSteps(const std::map<std::string, MapSource>& maps,
                              int bigStepCells = kShippedBigStepCells);

// Free ground inside the walking area that no walk reaches looks open and is not: it must be
// marked as scenery in the legend. Floor that touches the walked ground only corner to corner is
// refused even so, since it looks like a way in.
void checkNoGroundOutOfReach(const std::map<std::string, MapSource>& maps);

// A newcomer who comes at each speaker from the nearest cell of the road must hear him within
// three steps of the first cell from which he sees him drawn fully in view. The figure is the most
// steps any speaker took, and whose.
struct ApproachFigure {
    int steps = 0;
    std::string speaker;
    std::string map;
};

ApproachFigure checkSpeakersMetFromTheRoad(const std::map<std::string, MapSource>& maps);

// Every person stands within reach of ground the player can walk to, and so does an item on the
// ground; a map a key replaces may keep them behind its locked door.
void checkEveryoneCanBeMet(const std::map<std::string, MapSource>& maps);

// The story ends on this map, where the flight home sets the player down: it leads nowhere, and
// only one-way exits lead into it, so he arrives once the mission is over and stays.
inline constexpr std::string_view kEndingMap = "fim";

void checkEnding(const std::map<std::string, MapSource>& maps);

// The game starts on firstMap; a map that no exit, portal or key leads to is never seen.
void checkEveryMapReachable(const std::map<std::string, MapSource>& maps,
                            const std::string& firstMap);

} // namespace velmora::datatool
