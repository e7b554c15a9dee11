#pragma once

#include "pixel_art.h"

#include <array>
#include <string>
#include <string_view>

namespace velmora::datatool {

// The player's pictures that the story puts on him, by the names the game loads from its
// pictures folder: lying fainted, and flying the helicopter in four facings and two frames
// (the second with the rotor turned). "trás" keeps its accent, as the game writes it.
inline constexpr std::array<std::string_view, 9> kStoryPictures = {
    "desmaiado", "helitrás", "helitrás2",  "helidir",    "helidir2",
    "heliesq",   "heliesq2", "helifrente", "helifrente2"};

// Every story picture must be drawn, with the key colour in its corner like every sprite; a
// picture the game never loads is refused, since it would most likely be a misspelt one.
void checkStoryPictures(const Sheet& sheet, const std::string& fileName);

} // namespace velmora::datatool
