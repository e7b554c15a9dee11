/*
 * Turns the text of a sheet into a palette with named pictures, and paints a picture as a QImage.
 * parseSheet takes the statements in file order and hands each opener to the palette or picture
 * parser, which reads on from the same reader. Both fill one Sheet, so a picture can use only the
 * colours and mirror only the pictures that stand above it. A broken rule ends in
 * SourceReader::fail, which throws, so the caller gets a whole sheet or none. Painting relies on
 * the row parser having found each cell in the palette.
 */
#include "pixel_art.h"

#include <charconv>
#include <optional>

namespace velmora::datatool {
namespace {

// from_chars stops at the first character that is no hex digit and accepts short numbers, so the
// length and the end position are both tested; "5a8f3" and "5a8fzz" give nullopt.
std::optional<Rgb> parseHexColour(std::string_view hex) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.size() != 6 || error != std::errc() || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    // Each cast keeps the low eight bits: 5a8f3c shifted by 16 leaves 5a (90), shifted by 8 leaves
    // 5a8f and so 8f (143), and unshifted gives 3c (60).
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

// Every picture of a sheet is painted with the sheet's palette as it stands at the end, so a
// later block that changed a colour would silently repaint the pictures drawn above it.
void parsePalette(SourceReader& reader, const SourceLine& opener, Palette& palette) {
    for (const SourceLine& line : reader.readBlock(opener, BlockStyle::Statements)) {
        // parsePaletteEntry overwrites a symbol that is already there, so each line is read into a
        // map of its own and emplace then refuses a repeated symbol. It stores one entry or
        // throws, so begin() is valid.
        Palette entry;
        parsePaletteEntry(reader, line, entry);
        const auto& [symbol, colour] = *entry.begin();
        if (!palette.emplace(symbol, colour).second) {
            reader.fail(line.number, std::string("palette character '") + symbol +
                                         "' already has a colour; palettes only add colours");
        }
    }
}

struct PictureHeader {
    std::string name;
    int width = 0;
    int height = 0;
};

PictureHeader parsePictureSize(const SourceReader& reader, const SourceLine& line,
                               const std::vector<std::string>& words) {
    // "30x20" splits at index 2 into "30" and "20". A second 'x' stays in the height and a missing
    // side leaves an empty word; parseInteger refuses both.
    const std::size_t cross = words[2].find('x');
    if (cross == std::string::npos) {
        reader.fail(line.number, "picture size \"" + words[2] + "\" should look like 30x30");
    }
    const int width = parseInteger(reader, line, std::string_view(words[2]).substr(0, cross));
    const int height = parseInteger(reader, line, std::string_view(words[2]).substr(cross + 1));
    // parseInteger accepts a minus sign, so zero and negative sizes have to be stopped here.
    if (width <= 0 || height <= 0) {
        reader.fail(line.number, "picture size must be positive");
    }
    return {words[1], width, height};
}

PixelArt parsePictureRows(SourceReader& reader, const SourceLine& opener,
                          const PictureHeader& header, const Palette& palette) {
    // Read as Rows, so a blank line inside the picture counts as a row and then fails the width
    // test instead of being passed over.
    const std::vector<SourceLine> rows = reader.readBlock(opener, BlockStyle::Rows);
    if (static_cast<int>(rows.size()) != header.height) {
        reader.fail(opener.number, "picture \"" + header.name + "\" has " +
                                       std::to_string(rows.size()) + " rows, expected " +
                                       std::to_string(header.height));
    }
    PixelArt art{header.width, header.height, {}};
    for (const SourceLine& row : rows) {
        if (static_cast<int>(row.text.size()) != header.width) {
            reader.fail(row.number, "row has " + std::to_string(row.text.size()) +
                                        " pixels, expected " + std::to_string(header.width));
        }
        for (std::size_t column = 0; column < row.text.size(); ++column) {
            // renderPixelArt looks colours up with at(), which throws without naming a source
            // line; testing here lets the message give row and column, counted from 1.
            if (!palette.contains(row.text[column])) {
                reader.fail(row.number, std::string("pixel '") + row.text[column] + "' at column " +
                                            std::to_string(column + 1) + " is not in the palette");
            }
        }
        // Rows are joined without separators, which PixelArt::at needs: in a picture 30 wide,
        // pixel (2, 1) is cell 32.
        art.cells += row.text;
    }
    return art;
}

void parsePicture(SourceReader& reader, const SourceLine& opener, Sheet& sheet) {
    const std::vector<std::string> words = splitWords(opener.text);
    const bool isDerived = words.size() == 5 && words[2] == "=" && words[3] == "mirror";
    if (words.size() != 3 && !isDerived) {
        reader.fail(opener.number, "expected \"picture <name> <width>x<height>\" or "
                                   "\"picture <name> = mirror <other>\"");
    }
    // Tested for both forms, because the assignments below would silently replace an earlier
    // picture of that name.
    if (sheet.pictures.contains(words[1])) {
        reader.fail(opener.number, "picture \"" + words[1] + "\" is defined twice");
    }
    // A mirrored picture is a single line with no block and no "end", so nothing more is read for
    // it.
    if (isDerived) {
        const auto source = sheet.pictures.find(words[4]);
        if (source == sheet.pictures.end()) {
            reader.fail(opener.number,
                        "picture \"" + words[4] + "\" must be drawn before it is mirrored");
        }
        sheet.pictures[words[1]] = mirrored(source->second);
        return;
    }
    const PictureHeader header = parsePictureSize(reader, opener, words);
    sheet.pictures[header.name] = parsePictureRows(reader, opener, header, sheet.palette);
}

} // namespace

// Column x takes the pixel of column width - 1 - x, so with width 4 column 0 gets column 3. Pixels
// are read from the untouched source, since the copy is already partly overwritten. The
// bottom-left pixel of the result is the source's bottom-right one, which matters to
// hasKeyColourCorner.
PixelArt mirrored(const PixelArt& art) {
    PixelArt flipped = art;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            flipped.cells[static_cast<std::size_t>(y * art.width + x)] =
                art.at(art.width - 1 - x, y);
        }
    }
    return flipped;
}

void parsePaletteEntry(const SourceReader& reader, const SourceLine& line, Palette& palette) {
    const std::vector<std::string> words = splitWords(line.text);
    if (words.size() != 2 || words[0].size() != 1) {
        reader.fail(line.number, "palette entries look like \"g 5a8f3c\" or \". key\"");
    }
    const char symbol = words[0][0];
    if (words[1] == "key") {
        palette[symbol] = kKeyColour;
        return;
    }
    const std::optional<Rgb> colour = parseHexColour(words[1]);
    if (!colour) {
        reader.fail(line.number, "\"" + words[1] + "\" is not a colour like 5a8f3c");
    }
    // The parsed value is compared, not the text, so "FF00FF" is refused as well.
    if (*colour == kKeyColour) {
        reader.fail(line.number, "ff00ff is the see-through key colour; write \"key\" instead");
    }
    palette[symbol] = *colour;
}

Sheet parseSheet(std::string_view text, const std::string& fileName) {
    SourceReader reader(text, fileName);
    Sheet sheet;
    while (!reader.atEnd()) {
        const SourceLine line = reader.nextStatement();
        const std::vector<std::string> words = splitWords(line.text);
        if (words[0] == "palette" && words.size() == 1) {
            parsePalette(reader, line, sheet.palette);
        } else if (words[0] == "picture") {
            parsePicture(reader, line, sheet);
        } else {
            reader.fail(line.number, "unknown statement \"" + words[0] + "\"");
        }
    }
    return sheet;
}

// Every cell must have a palette entry, or at() throws. The format has no alpha channel, so the
// key colour is painted as plain magenta.
QImage renderPixelArt(const PixelArt& art, const Palette& palette) {
    QImage image(art.width, art.height, QImage::Format_RGB888);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = palette.at(art.at(x, y));
            image.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
        }
    }
    return image;
}

// Rows run from top to bottom, so the bottom-left pixel is x 0 in row height - 1; the picture
// needs at least one row. The colour is compared, so the symbol that stands for the key does not
// matter.
bool hasKeyColourCorner(const PixelArt& art, const Palette& palette) {
    return palette.at(art.at(0, art.height - 1)) == kKeyColour;
}

} // namespace velmora::datatool
