#pragma once

#include "map_source.h"
#include "pixel_art.h"

#include <QImage>

#include <string>

namespace velmora::datatool {

// Paints every layout cell with its legend's tiles, layer over layer; key-coloured
// pixels of an upper layer let the layer below show through.
// Tiles larger than a cell repeat across the map, so a 20x20 tree covers two by two cells.
QImage renderBackground(const MapSource& map, const Sheet& tiles);

// What one layer of a cell is painted with: the variant the cell picks of the layer's tiles and,
// as a tile larger than a cell repeats across the map, the 10x10 piece of it the cell shows.
// Checks that look at the picture ask here, so they see what the background paints.
struct CellPiece {
    const std::string& name;
    const PixelArt& tile;
    int left = 0;
    int top = 0;

    // The palette character of pixel (x, y) of the cell, each from 0 to 9.
    char at(int x, int y) const { return tile.at(left + x, top + y); }
};

CellPiece pieceOfCell(const MapSource& map, const Sheet& tiles, int column, int row,
                      std::size_t layer);

} // namespace velmora::datatool
