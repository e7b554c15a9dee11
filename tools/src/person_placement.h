#pragma once

#include "characters.h"
#include "map_source.h"
#include "pixel_art.h"

#include <QImage>

#include <map>
#include <string>
#include <vector>

namespace velmora::datatool {

// The pixels of a picture the game draws: all but those of the colour of its bottom-left pixel,
// which it takes for see-through.
class Silhouette {
public:
    explicit Silhouette(const QImage& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque(int x, int y) const { return opaque_[static_cast<std::size_t>(y * width_ + x)]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<bool> opaque_;
};

// The pictures the scene is drawn with: each person's poses by his sprite, and the player's
// own poses together with those the story puts on him, by the names the game loads them under
// ("frente", "desmaiado").
struct Looks {
    std::map<std::string, std::map<std::string, Silhouette>> sprites;
    std::map<std::string, Silhouette> player;
};

// Paints every character and story picture as the drive gets them, so the check sees the
// see-through pixels the game will see.
Looks looksOf(const std::map<std::string, Sheet>& bodies, const std::vector<Character>& characters,
              const Sheet& storyPictures);

// The game draws a person's picture centred on where he stands, over the background. Its drawn
// pixels must stay off every blocked cell's obstacle (the figure standing on the cell's ground,
// or the whole cell when it is one solid tile, the map's outer frame included), off the other
// persons' pictures, and off the player's where the story puts him down on entering the map.
// The story's own picture of the player there must lie wholly on the scene.
void checkPersonPlacement(const std::map<std::string, MapSource>& maps, const Sheet& tiles,
                          const Looks& looks);

} // namespace velmora::datatool
