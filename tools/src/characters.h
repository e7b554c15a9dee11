#pragma once

#include "pixel_art.h"

#include <QImage>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::datatool {

// The eight pictures every walker needs: facing down, up, right and left, two steps each.
inline constexpr std::array<std::string_view, 8> kPoses = {"frente", "frente2", "tras", "tras2",
                                                           "dir",    "dir2",    "esq",  "esq2"};

// A person of the world: a body drawing worn in its own colours.
struct Character {
    std::string id;
    std::string body;
    bool isPlayer = false;
    Palette colours; // replaces the body's default colours
    std::string fileName;
    int line = 0;
};

std::vector<Character> parseCharacters(std::string_view text, const std::string& fileName);

// Paints every pose of the body in the character's colours, keyed by pose name.
std::map<std::string, QImage> renderPoses(const Character& character, const Sheet& body);

} // namespace velmora::datatool
