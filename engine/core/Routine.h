#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Identifies a started routine; 0 is none.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Waits for the next frame's routine step.
struct NextFrame {};
/// Waits until the end of the current frame (after drawing).
struct EndOfFrame {};
/// Waits a number of seconds of scaled game time.
struct Seconds {
    float seconds = 0;
};
/// A callable a wait can hold. GCC 12 destroys a closure twice when the lambda is written
/// inside the co_await and its captures own something (a shared_ptr, a string), so such a
/// lambda is refused there; name it first:
///     auto loaded = [request] { return request->IsDone(); };
///     co_await engine::Until{loaded};
/// Lambdas that capture only references, `this` or plain values can stay inline.
template <class F>
concept WaitPredicate = std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

/// Waits, frame by frame, until the predicate holds (checked after every frame's updates).
struct Until {
    // A constructor, not an aggregate: GCC 12 also destroys an aggregate's members twice
    // when it is built inside the co_await.
    template <class F>
    requires WaitPredicate<F>
    explicit Until(F&& ready) : predicate(std::forward<F>(ready)) {}
    std::function<bool()> predicate;
};
/// Waits, frame by frame, while the predicate holds.
struct While {
    template <class F>
    requires WaitPredicate<F>
    explicit While(F&& holds) : predicate(std::forward<F>(holds)) {}
    std::function<bool()> predicate;
};

/// Anything with IsDone() can be awaited (scene loads, web requests); the routine
/// resumes on the first routine step at which it reports done.
template <class T>
concept Pollable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

/// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until };
    Kind kind = Kind::None;
    double until_time = 0;         // Seconds: game time to resume at
    bool stamped = false;          // set once the scheduler has fixed the times below
    std::function<bool()> ready;   // Until: resume once true
    std::int64_t since_frame = 0;  // never resume in the frame that suspended
    int since_phase = 0;
};

/// A multi-frame sequence written as a C++20 coroutine:
///     engine::Routine Blink() { co_await engine::Seconds{0.5f}; ... }
/// Started with Component::StartRoutine; owned by the component's scheduler from then on.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(wait); }
            void await_resume() const noexcept {}
        };

        Awaiter Wait(RoutineWait::Kind kind, double until_time = 0, std::function<bool()> ready = {}) {
            RoutineWait wait;
            wait.kind = kind;
            wait.until_time = until_time;
            wait.ready = std::move(ready);
            return {this, std::move(wait)};
        }

        Awaiter await_transform(NextFrame) { return Wait(RoutineWait::Kind::NextFrame); }
        Awaiter await_transform(EndOfFrame) { return Wait(RoutineWait::Kind::EndOfFrame); }
        Awaiter await_transform(Seconds s) {
            // Stored relative; the scheduler turns it into a game time once the routine has suspended.
            return Wait(RoutineWait::Kind::Seconds, s.seconds);
        }
        Awaiter await_transform(Until u) { return Wait(RoutineWait::Kind::Until, 0, std::move(u.predicate)); }
        Awaiter await_transform(While w) {
            auto pred = std::move(w.predicate);
            return Wait(RoutineWait::Kind::Until, 0, [pred] { return !pred(); });
        }

        /// A pollable held by reference: it must outlive the wait (a shared_ptr to it is best).
        template <Pollable P>
        Awaiter await_transform(P& pollable) {
            return Wait(RoutineWait::Kind::Until, 0, [&pollable] { return pollable.IsDone(); });
        }
        template <Pollable P>
        Awaiter await_transform(const std::shared_ptr<P>& pollable) {
            return Wait(RoutineWait::Kind::Until, 0, [pollable] { return pollable->IsDone(); });
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

}  // namespace engine
