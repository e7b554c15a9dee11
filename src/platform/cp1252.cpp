/*
 * Converts text between Windows-1252 and UTF-8 and compares Windows-1252 text without regard to
 * case. Towards UTF-8, each byte is mapped to its code point and encoded. The other way,
 * decodeUtf8 reads one character and moves the shared index on, and the code page table then gives
 * the byte or nothing. The two functions that convert to Windows-1252 differ only in what they
 * make of nothing: one writes "?", the other gives up on the whole text.
 */
#include "platform/cp1252.h"

#include <algorithm>

namespace platform {
namespace {

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Three bytes are enough, since the code points passed in come from Windows-1252 and none
        // exceeds 0xFFFF. The euro sign, 0x20AC, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::optional<char32_t> decodeUtf8(std::string_view utf8, std::size_t& i) {
    // The caller must ensure that i is within the text. The lead byte is consumed even when it
    // proves invalid, which guarantees that the loops calling this come to an end.
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t extra = 0;
    char32_t codePoint = 0;
    // C0 and C1 could only begin overlong forms of ASCII, and leads above F4 would pass U+10FFFF,
    // so none of them is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        codePoint = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < extra; ++k) {
        if (i >= utf8.size()) {
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80) {
            // The byte that breaks the sequence is not consumed, so it is read next as a lead of
            // its own: E2 followed by "A" becomes "?A" in utf8ToCp1252.
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
        ++i;
    }
    return codePoint;
}

namespace {

// The Windows-1252 byte of the character at i, advancing i; nothing for a malformed sequence or a
// character the code page cannot hold.
std::optional<unsigned char> nextCp1252Byte(std::string_view utf8, std::size_t& i) {
    const auto codePoint = decodeUtf8(utf8, i);
    return codePoint ? codePointToCp1252(*codePoint) : std::nullopt;
}

} // namespace

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        out += static_cast<char>(nextCp1252Byte(utf8, i).value_or('?'));
    }
    return out;
}

std::optional<std::string> utf8ToCp1252Exact(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = nextCp1252Byte(utf8, i);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also finds texts of different lengths unequal. The casts matter
    // because foldCase tests ranges above 0x7F, which a signed char would miss.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return foldCase(static_cast<unsigned char>(x)) == foldCase(static_cast<unsigned char>(y));
    });
}

} // namespace platform
