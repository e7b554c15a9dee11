/*
 * Steps one shared 32-bit seed and scales it into a range.
 */
#include "platform/random.h"

namespace platform {
namespace {

std::uint32_t seed = 0;

} // namespace

std::uint32_t randomSeed() noexcept {
    return seed;
}

void setRandomSeed(std::uint32_t newSeed) noexcept {
    seed = newSeed;
}

std::uint32_t randomBelow(std::uint32_t n) noexcept {
    seed = seed * 134775813u + 1u;
    // Seed 0x80000000 with n = 6 gives 3; n = 0 gives 0.
    return static_cast<std::uint32_t>((std::uint64_t{seed} * n) >> 32);
}

} // namespace platform
