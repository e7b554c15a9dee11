#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Game text is kept as Windows-1252 bytes, exactly as the data files hold it; Unicode appears only
// where text meets the host (what a control shows, host file names).
namespace platform {

namespace detail {

// Windows maps the five unassigned codes of the 0x80-0x9F block onto the C1 controls of the same
// value, so every byte has a code point and a round trip is lossless.
inline constexpr char32_t highBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace detail

constexpr char32_t cp1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? detail::highBlock[byte - 0x80] : char32_t{byte};
}

// The byte for a code point, or nothing when Windows-1252 cannot hold it.
constexpr std::optional<unsigned char> codePointToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (unsigned i = 0; i < 32; ++i) {
        if (detail::highBlock[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view text);

// Decodes the UTF-8 sequence that starts at i and moves i past it; nothing for a malformed one.
std::optional<char32_t> decodeUtf8(std::string_view utf8, std::size_t& i);

// Characters that Windows-1252 cannot hold become "?", as the original system did.
std::string utf8ToCp1252(std::string_view utf8);

// Nothing when the text is not valid UTF-8 or holds a character Windows-1252 cannot hold.
std::optional<std::string> utf8ToCp1252Exact(std::string_view utf8);

// Lower-case letter of the same character, the way the Windows file system folds names.
constexpr unsigned char foldCase(unsigned char byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<unsigned char>(byte + 0x20);
    }
    switch (byte) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<unsigned char>(byte + 0x10);
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return byte;
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// A UTF-8 string literal turned into Windows-1252 bytes while compiling, so that sources stay
// readable: "Você"_cp1252. A character outside Windows-1252 is a compile error.
template <std::size_t N> struct Cp1252Literal {
    char bytes[N]{};
    std::size_t length = 0;

    consteval Cp1252Literal(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            char32_t codePoint = lead;
            std::size_t extra = 0;
            if (lead >= 0xF0) {
                codePoint = lead & 0x07;
                extra = 3;
            } else if (lead >= 0xE0) {
                codePoint = lead & 0x0F;
                extra = 2;
            } else if (lead >= 0xC0) {
                codePoint = lead & 0x1F;
                extra = 1;
            }
            for (std::size_t k = 1; k <= extra; ++k) {
                codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            i += extra + 1;
            const auto byte = codePointToCp1252(codePoint);
            if (!byte) {
                throw "character outside Windows-1252";
            }
            bytes[length++] = static_cast<char>(*byte);
        }
    }
};

namespace literals {

template <Cp1252Literal text> std::string operator""_cp1252() {
    return {text.bytes, text.length};
}

} // namespace literals

} // namespace platform
