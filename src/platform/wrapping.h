#pragma once

#include <cstdint>

namespace platform {

// The game's numbers are the 32-bit integers its files hold. Files from anywhere can put them at
// the edge of that range, so sums and products wrap around as they did on the machines the game
// was made for, instead of being undefined behaviour.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrappingMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrappingNegate(std::int32_t a) {
    return wrappingSubtract(0, a);
}

} // namespace platform
