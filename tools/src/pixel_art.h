#pragma once

#include "source_text.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace velmora::datatool {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The game treats the colour of a picture's bottom-left pixel as see-through; we
// always make that magenta and keep it out of every figure.
inline constexpr Rgb kKeyColour{255, 0, 255};

using Palette = std::map<char, Rgb>;

// A picture as typed: one palette character per pixel, row after row.
struct PixelArt {
    int width = 0;
    int height = 0;
    std::string cells;

    char at(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
};

PixelArt mirrored(const PixelArt& art);

// A text file of pixel art: one palette followed by named pictures.
struct Sheet {
    Palette palette;
    std::map<std::string, PixelArt> pictures;
};

Sheet parseSheet(std::string_view text, const std::string& fileName);

// Reads "<char> <rrggbb>" or "<char> key" into the palette.
void parsePaletteEntry(const SourceReader& reader, const SourceLine& line, Palette& palette);

QImage renderPixelArt(const PixelArt& art, const Palette& palette);

bool hasKeyColourCorner(const PixelArt& art, const Palette& palette);

} // namespace velmora::datatool
