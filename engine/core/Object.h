#pragma once

#include <memory>

namespace engine {

/// Base of everything a weak handle can point at (scene objects and components).
/// The lifetime token is released the moment the object is destroyed, which is
/// what makes every `Ref` to it read as none, even while its storage still exists.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// False once the object has been destroyed (at once or at the end of its frame).
    bool IsAlive() const { return m_lifetime != nullptr; }

protected:
    void ReleaseLifetime() { m_lifetime.reset(); }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
};

}  // namespace engine
