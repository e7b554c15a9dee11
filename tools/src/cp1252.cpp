#include "cp1252.hpp"

#include <array>
#include <cstdint>
#include <cstdio>

namespace velmora::datatool {
namespace {

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0; // 0 when the bytes are not valid UTF-8
};

Decoded decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(text[at + i]);
        if ((continuation & 0xC0) != 0x80) {
            return {};
        }
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    return {codePoint, length};
}

// Windows-1252 puts typographic marks where Latin-1 has control codes.
constexpr std::array<char32_t, 32> kHighControlsReplacement = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> encodeCodePoint(char32_t codePoint) {
    const bool printableAscii = codePoint >= 0x20 && codePoint < 0x7F;
    const bool latin1 = codePoint >= 0xA0 && codePoint <= 0xFF;
    if (printableAscii || latin1) {
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControlsReplacement.size(); ++i) {
        if (kHighControlsReplacement[i] != 0 && kHighControlsReplacement[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string encoded;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded decoded = decodeUtf8(utf8, at);
        if (decoded.length == 0) {
            return std::nullopt;
        }
        const std::optional<char> byte = encodeCodePoint(decoded.codePoint);
        if (!byte) {
            return std::nullopt;
        }
        encoded.push_back(*byte);
        at += decoded.length;
    }
    return encoded;
}

std::string describeUnencodable(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded decoded = decodeUtf8(utf8, at);
        if (decoded.length == 0) {
            return "invalid UTF-8 at byte " + std::to_string(at + 1);
        }
        if (!encodeCodePoint(decoded.codePoint)) {
            std::array<char, 16> name{};
            std::snprintf(name.data(), name.size(), "U+%04X",
                          static_cast<unsigned>(decoded.codePoint));
            return "character \"" + std::string(utf8.substr(at, decoded.length)) + "\" (" +
                   name.data() + ") is not in Windows-1252";
        }
        at += decoded.length;
    }
    return "text is valid Windows-1252";
}

} // namespace velmora::datatool
