// A routine is a C++20 coroutine that a component starts and that waits between its
// steps: `co_await WaitForSeconds(2)`, `co_await NextFrame()`, `co_await Until(pred)`.
// The engine's RoutineRunner owns a started routine; it resumes it on the main loop and destroys it
// when it ends, when it is stopped, or when its component is destroyed or deactivated, so a routine
// never runs on behalf of a component that is gone.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineRunner;

struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no routine"

  friend constexpr bool operator==(RoutineId, RoutineId) = default;
};

class Routine {
 public:
  struct promise_type {  // NOLINT(readability-identifier-naming): the name coroutines require
    RoutineRunner* runner = nullptr;  // set when the routine is started
    RoutineId id;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine to its new owner (the engine); this object is empty afterwards.
  Handle Release();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Resumes the routine after this many seconds of scaled game time.
struct WaitForSeconds {
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes the routine after this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes the routine in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes the routine in the first frame in which the condition holds; a condition that
// already holds does not wait at all.
struct Until {
  std::function<bool()> condition;

  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
