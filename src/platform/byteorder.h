#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The number of size bytes (at most eight) written at that place, least significant first, as
// bitmaps and WAV tunes store them.
inline std::uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The same, most significant first, as AIFF tunes store them.
inline std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace platform
