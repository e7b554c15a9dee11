#pragma once

#include <cstdint>

namespace platform {

// The game's one pseudo-random generator. It starts at seed 0 and is never seeded from the clock,
// so every run draws the same sequence.
std::uint32_t randomSeed() noexcept;
void setRandomSeed(std::uint32_t seed) noexcept;

// A whole number from 0 to n - 1.
std::uint32_t randomBelow(std::uint32_t n) noexcept;

// Pins the generator for the lifetime of the guard and puts the old seed back afterwards.
class RandomSeedGuard {
public:
    explicit RandomSeedGuard(std::uint32_t seed) noexcept : saved_(randomSeed()) {
        setRandomSeed(seed);
    }
    ~RandomSeedGuard() { setRandomSeed(saved_); }
    RandomSeedGuard(const RandomSeedGuard&) = delete;
    RandomSeedGuard& operator=(const RandomSeedGuard&) = delete;

private:
    std::uint32_t saved_;
};

} // namespace platform
