/*
 * Moves ownership of a coroutine frame between handles and turns each co_await into a wake-up
 * request to the runner. A Routine destroys the frame it still holds; after Release that duty
 * passes to the caller. The awaitables read the runner and id from the promise, so both must be
 * set before the coroutine first runs.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/RoutineRunner.h"

#include <exception>
#include <utility>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Rethrowing gives access to the exception's type. Because nothing escapes, the coroutine goes
  // on to its final suspend and the runner finishes it like any other.
  try {
    throw;
  } catch (const std::exception& error) {
    Log().error("a routine failed: {}", error.what());
  } catch (...) {
    Log().error("a routine failed with an unknown error");
  }
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

Routine::Handle Routine::Release() { return std::exchange(handle_, {}); }

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().runner->WakeAfter(handle.promise().id, seconds, Timeline::Scaled);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
  handle.promise().runner->WakeAfter(handle.promise().id, seconds, Timeline::Real);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().runner->WakeNextFrame(handle.promise().id);
}

void Until::await_suspend(Routine::Handle handle) const {
  handle.promise().runner->WakeWhen(handle.promise().id, condition);
}

}  // namespace engine
