// Timed tasks as C++20 coroutines. A behaviour starts one with StartTask(Routine());
// inside, `co_await WaitForSeconds(1.0f)` waits scaled time and `co_await NextFrame()` one frame.
// The task belongs to its behaviour and ends, without running further steps, when the
// behaviour's entity is destroyed or deactivated. The World runs them
// (platform/scene/WorldTasks.cpp).
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace brasvel {

enum class WaitKind { None, Seconds, Frame };

class Task {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at birth: the scheduler runs the first step inside the start request.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await WaitForSeconds(s): resumes in the first later frame in which at least `s` seconds of
// scaled time have passed since the wait began. 0 resumes next frame. A time scale of 0 holds it.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = WaitKind::Frame; }
    void await_resume() const noexcept {}
};

}  // namespace brasvel
