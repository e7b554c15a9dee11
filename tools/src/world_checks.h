#pragma once

#include "map_source.h"
#include "pixel_art.h"

#include <map>
#include <set>
#include <string>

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

// The game starts on firstMap; a map that no exit, portal or key leads to is never seen.
void checkEveryMapReachable(const std::map<std::string, MapSource>& maps,
                            const std::string& firstMap);

} // namespace velmora::datatool
