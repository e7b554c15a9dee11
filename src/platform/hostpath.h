#pragma once

#include <filesystem>

namespace platform {

// A file named by the host itself, the way a file dialog gives it: used exactly as it is, in
// whatever script its folders and name are written, and never looked up on the game's drive C.
// Game paths (Windows-1252 text such as "c:\velmora\tut1.rpg") go through resolveGamePath instead.
struct HostPath {
    std::filesystem::path path;
};

} // namespace platform
