// A fixed table counted from 1, as the game numbers its textures, balls and sounds.
#pragma once

#include <array>
#include <cstddef>

template <typename T, std::size_t N> struct TOneBased {
    std::array<T, N> Items{};

    T& operator[](std::size_t Number) { return Items[Number - 1]; }
    const T& operator[](std::size_t Number) const { return Items[Number - 1]; }
    static constexpr std::size_t size() { return N; }
    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
};
