#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

// An array numbered First..Last, as the game numbers persons, frames and grid cells. An index
// outside that range throws instead of touching memory that is not the array's.
template <typename T, int First, int Last> class IndexedArray {
    static_assert(First <= Last);

public:
    static constexpr int first = First;
    static constexpr int last = Last;

    T& operator[](int index) { return items_[offset(index)]; }
    const T& operator[](int index) const { return items_[offset(index)]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const IndexedArray&, const IndexedArray&) = default;

private:
    static std::size_t offset(int index) {
        if (index < First || index > Last) {
            throw std::out_of_range("index " + std::to_string(index) + " outside " +
                                    std::to_string(First) + ".." + std::to_string(Last));
        }
        return static_cast<std::size_t>(index - First);
    }

    std::array<T, static_cast<std::size_t>(Last - First + 1)> items_{};
};
