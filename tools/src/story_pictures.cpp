/*
 * Compares a sheet's picture names with the fixed list in both directions and tests each picture's
 * corner pixel, throwing at the first mismatch.
 */
#include "story_pictures.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::datatool {

void checkStoryPictures(const Sheet& sheet, const std::string& fileName) {
    for (const std::string_view name : kStoryPictures) {
        if (!sheet.pictures.contains(std::string(name))) {
            throw std::runtime_error(fileName + ": the story needs a picture \"" +
                                     std::string(name) + "\"");
        }
    }
    // With the missing names ruled out above, refusing the extra ones here leaves exactly the
    // names in kStoryPictures.
    for (const auto& [name, art] : sheet.pictures) {
        if (std::find(kStoryPictures.begin(), kStoryPictures.end(), name) == kStoryPictures.end()) {
            throw std::runtime_error(fileName + ": the game never loads a picture \"" + name +
                                     "\"");
        }
        // These errors concern a whole picture, so they carry the file name but no line.
        if (!hasKeyColourCorner(art, sheet.palette)) {
            throw std::runtime_error(fileName + ": picture \"" + name +
                                     "\" must have the key colour in its bottom-left pixel");
        }
    }
}

} // namespace velmora::datatool
