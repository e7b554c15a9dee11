/*
 * Turns text into 32-bit whole numbers and numbers back into text. parseInteger skips leading
 * spaces, picks the base from the prefix and hands the remaining digits to the hexadecimal or the
 * decimal parser. Both accumulate in 64 bits and give nothing at the first bad character or once
 * the value is too large. strToInt is the same parse with the empty result turned into an
 * exception.
 */
#include "platform/conversions.h"

#include "platform/errors.h"

#include <limits>

namespace platform {
namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Hexadecimal numbers are bit patterns: "$FFFFFFFF" is -1.
std::optional<std::int32_t> parseHexadecimal(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        // Checking after each digit keeps value below 2^32 before the next multiplication, so the
        // 64-bit sum cannot wrap however long the text is.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) {
        return std::nullopt;
    }
    // The negative range reaches one further: "-2147483648" is accepted with a limit of
    // 2147483648, while "2147483648" is refused. Widening to 64 bits first is what lets the
    // minimum be negated.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
        return parseHexadecimal(text.substr(1));
    }
    // A lone "0" falls through to the decimal parser, while "0x" with nothing after it reaches the
    // hexadecimal one empty and is refused.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return parseHexadecimal(text.substr(2));
    }
    // The sign is taken only after the hexadecimal prefixes were tried, so "-$10" ends in the
    // decimal parser, which refuses the "$".
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    return parseDecimal(text, negative);
}

std::int32_t strToInt(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value) {
        throw ConversionError(std::string(text));
    }
    return *value;
}

std::string intToStr(std::int64_t value) {
    return std::to_string(value);
}

} // namespace platform
