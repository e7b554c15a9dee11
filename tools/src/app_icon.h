#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::datatool {

// The crest fitted whole into a see-through square of the given side and centred in it:
// launchers and menus want square icons, and the crest is taller than it is wide.
QImage squareIcon(const QImage& crest, int side);

// Writes the square icon at each side into an icon theme folder, as
// <theme>/<side>x<side>/apps/<name>.png, and returns the files in the order of the sides.
std::vector<std::filesystem::path> writeIconTheme(const QImage& crest,
                                                  const std::filesystem::path& themeDir,
                                                  const std::string& name,
                                                  const std::vector<int>& sides);

} // namespace velmora::datatool
