#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

/// A weak handle to a scene object or component. Reads as none once the target
/// has been destroyed; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    /// Converting from a handle to a derived type.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_target(other.m_target), m_token(other.m_token) {}

    void Reset(T* target = nullptr) {
        m_target = target;
        m_token =
            target ? std::weak_ptr<const char>(static_cast<const Object*>(target)->m_lifetime) : std::weak_ptr<const char>();
        if (target && m_token.expired()) m_target = nullptr;
    }

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return m_target && !m_token.expired() ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they point at the same live target (or both at none).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T* m_target = nullptr;
    std::weak_ptr<const char> m_token;
};

}  // namespace engine
