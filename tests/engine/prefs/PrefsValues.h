#pragma once

#include <climits>
#include <string>
#include <vector>

namespace engine::test {

// Values at the edges of what a store keeps: the int range, empty, non-ASCII, an inner NUL, long.
inline std::vector<int> IntValues() { return {0, 1, -1, INT_MIN, INT_MAX}; }

inline std::vector<std::string> StringValues() {
    return {"", "plain", "ünïcødé ✓", std::string("nul\0inside", 10), std::string(100000, 'x')};
}

}  // namespace engine::test
