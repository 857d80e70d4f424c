#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

/// A failure on its way into a Result: `return Fail("cannot write " + file);`.
template <class E = std::string>
struct Failure {
    E error;
};

inline Failure<> Fail(std::string message) { return {std::move(message)}; }

/// What a call that depends on the environment (files, display, disk, devices) gives back:
/// its value, or why it failed.
///
/// - The error is a message for the user that names what failed and, where there is one,
///   the fix ("no display ...; run with --headless"). Callers pass it on, adding only context.
/// - E is a message unless a caller must branch on the kind of failure; then E is a small
///   struct holding the kind beside the message.
/// - Value() of a failure and Error() of a success are programming errors: they throw
///   std::logic_error.
/// - Programming errors never come back as a Result; they assert or throw.
template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<E> failure) : m_outcome(std::in_place_index<1>, std::move(failure.error)) {}

    bool Ok() const { return m_outcome.index() == 0; }

    T& Value() & {
        Require(true);
        return std::get<0>(m_outcome);
    }
    const T& Value() const& {
        Require(true);
        return std::get<0>(m_outcome);
    }
    T&& Value() && {
        Require(true);
        return std::get<0>(std::move(m_outcome));
    }
    const E& Error() const {
        Require(false);
        return std::get<1>(m_outcome);
    }

    /// The value, or `fallback` when the call failed (the error is then dropped on purpose).
    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(m_outcome) : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::get<0>(std::move(m_outcome)) : std::move(fallback); }

private:
    void Require(bool value) const {
        if (Ok() == value) return;
        if (!value) throw std::logic_error("Result: Error() of a success");
        std::string what = "Result: Value() of a failure";
        if constexpr (std::is_convertible_v<const E&, std::string>) what += ": " + std::string(std::get<1>(m_outcome));
        throw std::logic_error(what);
    }

    std::variant<T, E> m_outcome;
};

/// A call that gives nothing back but may fail.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure) : m_error(std::move(failure.error)), m_failed(true) {}

    bool Ok() const { return !m_failed; }
    const E& Error() const {
        if (!m_failed) throw std::logic_error("Result: Error() of a success");
        return m_error;
    }

private:
    E m_error{};
    bool m_failed = false;
};

}  // namespace engine
