#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Object;

/// Maps originals to their clones while an object tree is copied, so references inside
/// the copied tree point at the copies and references outside it stay as they are.
class CloneContext {
public:
    void Map(const Object* original, Object* clone) { m_map[original] = clone; }
    Object* Find(const Object* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }
    void Reserve(std::size_t n) { m_map.reserve(n); }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace engine
