#pragma once

#include "map_source.h"
#include "pixel_art.h"

#include <QImage>

namespace velmora::datatool {

// Paints every layout cell with its legend's tiles, layer over layer; key-coloured
// pixels of an upper layer let the layer below show through.
// Tiles larger than a cell repeat across the map, so a 20x20 tree covers two by two cells.
QImage renderBackground(const MapSource& map, const Sheet& tiles);

} // namespace velmora::datatool
