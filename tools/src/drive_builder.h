#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "world_checks.h"

namespace velmora::datatool {

struct BuildOptions {
    std::filesystem::path dataDir;
    std::filesystem::path driveDir;
    // The window's crest goes there, a picture for each zoom.
    std::filesystem::path crestDir;
    std::optional<std::filesystem::path> previewDir; // PNG contact sheets for a quick look
};

struct BuildSummary {
    int maps = 0;
    int characters = 0;
    int items = 0;
    int tunes = 0;
    NewcomerFigure newcomer;
    ApproachFigure approach;
};

// Every map of the data folder's mapas/, by name, as written: nothing checked beyond its own
// lines.
std::map<std::string, MapSource> readMapSources(const std::filesystem::path& dataDir);

// Reads every source in the data folder, checks that the world holds together, and only
// then writes the drive folder the game plays from.
BuildSummary buildDrive(const BuildOptions& options);

} // namespace velmora::datatool
