#pragma once

#include <climits>
#include <compare>

namespace engine {

/// Where a renderer sits in the drawing order: the index of its sorting layer in the
/// project's list, then its sorting order within the layer. Smaller keys draw first.
struct SortingKey {
    int layer = 0;
    int order = 0;

    friend constexpr auto operator<=>(const SortingKey&, const SortingKey&) = default;

    /// Below every renderer's key (layer indices start at 0).
    static constexpr SortingKey BeforeAll() { return {-1, 0}; }
    /// At or above every renderer's key.
    static constexpr SortingKey AfterAll() { return {INT_MAX, INT_MAX}; }
};

}  // namespace engine
