#pragma once

namespace engine {

/// A key naming a type, as cheap to hash and compare as a pointer (a std::type_index hashes
/// the type's name): the address of a constant that exists once per type.
using TypeKey = const void*;

template <class T>
TypeKey TypeKeyOf() {
    static const char KEY = 0;
    return &KEY;
}

}  // namespace engine
