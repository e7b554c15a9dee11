/*
 * Paints a map's grid of symbols into one picture. For each cell the legend turns the symbol into
 * a stack of layers; each layer yields a piece of one tile, whose pixels are copied over those of
 * the layers below.
 */
#include "background.h"

#include <cstdint>

namespace velmora::datatool {
namespace {

// A stable per-cell choice, so the same source always paints the same picture.
std::size_t variantIndex(int column, int row, std::size_t layer, std::size_t variantCount) {
    // Unsigned 32-bit arithmetic wraps the same way everywhere. The layer takes part, so that
    // layers of one cell can pick different variants.
    std::uint32_t hash = static_cast<std::uint32_t>(column) * 73856093u ^
                         static_cast<std::uint32_t>(row) * 19349663u ^
                         static_cast<std::uint32_t>(layer) * 83492791u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    return hash % variantCount;
}

void paintCellLayer(QImage& image, const CellPiece& piece, const Palette& palette, int column,
                    int row) {
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const Rgb colour = palette.at(piece.at(x, y));
            // Pixels of the key colour are skipped and leave the lower layer showing, or the black
            // fill where no layer paints.
            if (colour != kKeyColour) {
                image.setPixel(column * kCellSize + x, row * kCellSize + y,
                               qRgb(colour.red, colour.green, colour.blue));
            }
        }
    }
}

} // namespace

// Tiles larger than a cell repeat from the map's top left corner: with a tile two cells wide,
// columns 0, 1 and 2 take offsets 0, kCellSize and 0. A tile must measure at least one cell each
// way and a layer must have a variant, or the remainders would divide by zero.
CellPiece pieceOfCell(const MapSource& map, const Sheet& tiles, int column, int row,
                      std::size_t layer) {
    const char symbol = map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const TileVariants& variants = map.legend.at(symbol).layers[layer];
    const std::string& name = variants[variantIndex(column, row, layer, variants.size())];
    const PixelArt& tile = tiles.pictures.at(name);
    return {name, tile, (column % (tile.width / kCellSize)) * kCellSize,
            (row % (tile.height / kCellSize)) * kCellSize};
}

QImage renderBackground(const MapSource& map, const Sheet& tiles) {
    QImage image(kLayoutColumns * kCellSize, kLayoutRows * kCellSize, QImage::Format_RGB888);
    image.fill(Qt::black);
    for (int row = 0; row < kLayoutRows; ++row) {
        for (int column = 0; column < kLayoutColumns; ++column) {
            const char symbol =
                map.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const std::size_t layers = map.legend.at(symbol).layers.size();
            // The order matters: later layers cover earlier ones.
            for (std::size_t layer = 0; layer < layers; ++layer) {
                paintCellLayer(image, pieceOfCell(map, tiles, column, row, layer), tiles.palette,
                               column, row);
            }
        }
    }
    return image;
}

} // namespace velmora::datatool
