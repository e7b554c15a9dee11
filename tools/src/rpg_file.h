#pragma once

#include "map_source.h"

#include <string>

namespace velmora::datatool {

// Where the game finds a drive file; every map, picture and tune lives in c:\velmora.
std::string gamePath(const std::string& fileName);

// How a map is named wherever the game meets it: exits, portals, keys.
std::string mapPath(const std::string& mapName);

// The map as the game reads it: 113 Windows-1252 lines, each ended by CR LF.
std::string encodeRpg(const MapSource& map);

} // namespace velmora::datatool
