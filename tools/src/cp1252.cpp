/*
 * Turns UTF-8 text into Windows-1252 bytes one code point at a time, giving up on the whole text
 * at the first one that cannot be stored. Both public functions walk the text with the same
 * decoder and the same encodeCodePoint test, so the reason given names the character that stopped
 * the conversion.
 */
#include "cp1252.h"

#include "platform/cp1252.h"

#include <array>
#include <cstdio>

namespace velmora::datatool {
namespace {

// Data texts hold printable characters only: a control code inside a map line would split or end
// the line when the game reads it.
std::optional<char> encodeCodePoint(char32_t codePoint) {
    // The last range refuses the code points U+0080 to U+009F, not the bytes 80 to 9F: the euro
    // sign is U+20AC, passes this test and becomes byte 80.
    const bool control =
        codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0);
    if (control) {
        return std::nullopt;
    }
    const auto byte = platform::codePointToCp1252(codePoint);
    return byte ? std::optional<char>(static_cast<char>(*byte)) : std::nullopt;
}

} // namespace

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string encoded;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto codePoint = platform::decodeUtf8(utf8, at);
        const auto byte = codePoint ? encodeCodePoint(*codePoint) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        encoded.push_back(*byte);
    }
    return encoded;
}

std::string describeUnencodable(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        // decodeUtf8 moves the position forward, so the start is kept to cut out the character's
        // own bytes for the message.
        const auto start = at;
        const auto codePoint = platform::decodeUtf8(utf8, at);
        if (!codePoint) {
            return "invalid UTF-8 at byte " + std::to_string(start + 1);
        }
        if (!encodeCodePoint(*codePoint)) {
            std::array<char, 16> name{};
            std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(*codePoint));
            return "character \"" + std::string(utf8.substr(start, at - start)) + "\" (" +
                   name.data() + ") is not in Windows-1252";
        }
    }
    return "text is valid Windows-1252";
}

} // namespace velmora::datatool
