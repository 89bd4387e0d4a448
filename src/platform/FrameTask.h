#pragma once
// Frame tasks: C++20 coroutines that run across frames under a component.
//
//   FrameTask Fader::FadeOut() {
//       while (alpha > 0) { alpha -= 0.1f; co_await WaitSeconds(0.03f); }
//   }
//   ...  StartTask(FadeOut());
//
// Contract
// - A task starts running inside StartTask() and runs until its first
//   co_await; the frame loop resumes it in the task step of a later frame.
// - A wait always spans at least one frame: a task is never resumed in the
//   same frame step in which it suspended.
// - co_await WaitSeconds(s): resumed in the first frame whose clock time is
//   at least (time of the await) + s.
// - co_await handle (a TaskHandle from StartTask): resumed in the same task
//   step in which that task returns or is cancelled (or the next step, if it
//   ended outside one).
// - co_await WaitUntil(pred) / co_await WaitFor(operation): resumed in the
//   first task step at which the condition holds; this is how a task waits
//   for a web request or any other operation that finishes on its own.
// - Deactivating the owner's object or destroying the owner cancels every
//   task of that component: the coroutine frame is destroyed without being
//   resumed again, so no task ever runs with a dangling `this`. A task that
//   cancels itself (e.g. deactivates its own object) runs on until its next
//   co_await and is destroyed there.
// - Main thread only.

#include <coroutine>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <utility>

namespace dl {

class FrameClock;

struct TaskState {
    bool done = false;
};

// Weak reference to a task; awaitable. An empty handle counts as finished.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<const TaskState> state) : state_(std::move(state)) {}

    // True once the task has returned or was cancelled.
    bool finished() const {
        auto s = state_.lock();
        return !s || s->done;
    }

    auto operator co_await() const;

private:
    std::weak_ptr<const TaskState> state_;
};

class FrameTask {
public:
    struct promise_type {
        const FrameClock* clock = nullptr;
        std::function<bool()> ready;  // the current wait's condition

        FrameTask get_return_object() {
            return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&&) = delete;
    FrameTask(const FrameTask&) = delete;
    ~FrameTask() {
        if (handle_) handle_.destroy();
    }

    // Takes ownership of the coroutine frame away from this object.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit FrameTask(Handle h) : handle_(h) {}
    Handle handle_;
};

// Base of the awaitables: suspends the task until `ready` holds.
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) { h.promise().ready = std::move(ready); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h);
    void await_resume() const noexcept {}
};

inline WaitCondition WaitUntil(std::function<bool()> pred) { return {std::move(pred)}; }

// Something that finishes on its own, outside the task (a web request).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

inline WaitCondition WaitFor(std::shared_ptr<const AsyncOperation> op) {
    return {[op = std::move(op)] { return !op || op->IsDone(); }};
}

inline auto TaskHandle::operator co_await() const {
    return WaitCondition{[state = state_] {
        auto s = state.lock();
        return !s || s->done;
    }};
}

// The tasks of one component. Owned by the component; stepped by the frame
// loop.
class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() { CancelAll(); }

    TaskHandle Start(FrameTask task, const FrameClock& clock);
    // Resumes every task whose wait is over and that did not suspend during
    // this frame; true if any was resumed.
    bool Step(const FrameClock& clock);
    void CancelAll();
    bool empty() const { return slots_.empty(); }
    std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        FrameTask::Handle handle;
        std::shared_ptr<TaskState> state;
        long suspendedFrame = 0;
        bool running = false;
        bool cancelled = false;
    };
    // Resumes a slot; returns true when it must be removed.
    bool Resume(Slot& slot, long frame);

    std::list<Slot> slots_;  // a list keeps slots in place while tasks start tasks
};

}  // namespace dl
