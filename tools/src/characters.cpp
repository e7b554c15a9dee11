/*
 * Reads the people of the world from text and paints them in their own colours. parseCharacters
 * turns statement blocks into Character records that keep their file and line. renderPoses later
 * uses those to point at the source when a drawing does not fit, since the body sheet is known
 * only by then.
 */
#include "characters.h"

#include "source_text.h"

namespace velmora::datatool {
namespace {

[[noreturn]] void failFor(const Character& character, const std::string& message) {
    throw SourceError(character.fileName, character.line,
                      "character \"" + character.id + "\": " + message);
}

// Starts from a copy of the body's palette, so symbols the character does not mention keep the
// body's colour. A symbol the body lacks is refused rather than added.
Palette dressedPalette(const Character& character, const Sheet& body) {
    Palette palette = body.palette;
    for (const auto& [symbol, colour] : character.colours) {
        if (!body.palette.contains(symbol)) {
            failFor(character, std::string("body \"") + character.body + "\" has no colour '" +
                                   symbol + "' to change");
        }
        palette[symbol] = colour;
    }
    return palette;
}

} // namespace

std::vector<Character> parseCharacters(std::string_view text, const std::string& fileName) {
    SourceReader reader(text, fileName);
    std::vector<Character> characters;
    while (!reader.atEnd()) {
        const SourceLine line = reader.nextStatement();
        const std::vector<std::string> words = splitWords(line.text);
        // "character ana corpo player" sets the mark. With "hero" as fourth word the mark stays
        // false and four words are not three, so the line is refused.
        const bool playerMark = words.size() == 4 && words[3] == "player";
        if (words[0] != "character" || (words.size() != 3 && !playerMark)) {
            reader.fail(line.number, "expected \"character <id> <body> [player]\"");
        }
        Character character{words[1], words[2], playerMark, {}, fileName, line.number};
        for (const SourceLine& entry : reader.readBlock(line, BlockStyle::Statements)) {
            parsePaletteEntry(reader, entry, character.colours);
        }
        characters.push_back(std::move(character));
    }
    return characters;
}

std::map<std::string, QImage> renderPoses(const Character& character, const Sheet& body) {
    const Palette palette = dressedPalette(character, body);
    std::map<std::string, QImage> poses;
    for (const std::string_view pose : kPoses) {
        const auto art = body.pictures.find(std::string(pose));
        if (art == body.pictures.end()) {
            failFor(character,
                    "body \"" + character.body + "\" has no picture \"" + std::string(pose) + "\"");
        }
        // Tested with the dressed palette, not the body's own, because a character may recolour
        // the very symbol that fills this corner.
        if (!hasKeyColourCorner(art->second, palette)) {
            failFor(character, "pose \"" + std::string(pose) +
                                   "\" must have the key colour in its bottom-left pixel");
        }
        poses[std::string(pose)] = renderPixelArt(art->second, palette);
    }
    return poses;
}

} // namespace velmora::datatool
