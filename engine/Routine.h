#pragma once
// Routines: C++20 coroutines that spread work over frames.
//
//   engine::Routine Blink(Image& img) {
//     co_await engine::NextFrame();          // resume in the next frame
//     co_await engine::WaitSeconds(0.5f);    // resume after 0.5 s of game time
//     co_await OtherRoutine();               // run another routine to its end
//   }
//
// A Routine owns its coroutine frame. It does nothing until a Scheduler starts it (or a
// running routine awaits it); destroying it destroys the frame and every routine it is
// awaiting. All of it runs on the frame thread.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {

// What the innermost suspended routine of one started routine waits for.
struct RoutineSlot {
  enum class Wait { None, Frames, Seconds, Until };
  std::coroutine_handle<> leaf;  // the coroutine to resume
  Wait wait = Wait::None;
  int framesLeft = 0;
  double secondsLeft = 0;
  std::function<bool()> until;
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle done) noexcept {
      auto parent = done.promise().continuation;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::RoutineSlot* slot = nullptr;   // shared by the whole chain of awaiting routines
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(m_Handle); }  // holds a coroutine
  bool Done() const { return !m_Handle || m_Handle.done(); }  // ran to its end
  Handle GetHandle() const { return m_Handle; }               // for the scheduler

  // Awaiting a routine runs it now, inside the awaiting routine's frame, to its end.
  bool await_ready() const noexcept { return Done(); }
  template <typename Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    m_Handle.promise().slot = parent.promise().slot;
    m_Handle.promise().continuation = parent;
    return m_Handle;
  }
  void await_resume() const {
    if (m_Handle && m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
  }

 private:
  explicit Routine(Handle handle) : m_Handle(handle) {}
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

namespace detail {
inline void Park(std::coroutine_handle<Routine::promise_type> self, RoutineSlot::Wait wait) {
  RoutineSlot* slot = self.promise().slot;
  slot->leaf = self;
  slot->wait = wait;
}
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
    detail::Park(self, detail::RoutineSlot::Wait::Frames);
    self.promise().slot->framesLeft = 1;
  }
  void await_resume() const noexcept {}
};

// Resumes in the frame N frames from now (N <= 1 means the next frame).
struct WaitFrames {
  int frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
    detail::Park(self, detail::RoutineSlot::Wait::Frames);
    self.promise().slot->framesLeft = frames < 1 ? 1 : frames;
  }
  void await_resume() const noexcept {}
};

// Resumes in the first later frame by which `seconds` of game time have passed since the frame
// in which the wait began (0.5 s at 60 frames a second: 30 frames later). Zero or less means
// the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> self) const noexcept {
    detail::Park(self, detail::RoutineSlot::Wait::Seconds);
    self.promise().slot->secondsLeft = seconds;
  }
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `condition` holds (checked once a frame).
// The constructor is not decoration: GCC 12 destroys the condition of a co_awaited
// aggregate twice when the condition is too large for std::function's inline storage.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> test) : condition(std::move(test)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept {
    detail::Park(self, detail::RoutineSlot::Wait::Until);
    self.promise().slot->until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
