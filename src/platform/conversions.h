#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A whole number the way the game's files and labels write it: leading spaces, then either an
// optional "+" or "-" and decimal digits, or a hexadecimal number introduced by "$", "x" or "0x";
// nothing after it, and it must fit in 32 bits.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The same, raising ConversionError with the text when it is no whole number.
std::int32_t strToInt(std::string_view text);

std::string intToStr(std::int64_t value);

} // namespace platform
