#pragma once
// DelayedJobs: runs each job once its delay has passed, on a worker thread
// of its own; in the browser, which has no threads here, from the page's
// timers, on the main thread between frames.
//
//   DelayedJobs jobs;
//   const DelayedJobs::Handle load = jobs.Schedule(std::chrono::milliseconds(500), [] { ... });
//   jobs.Cancel(load);  // it never runs, unless it has already begun
//
// Order: one job at a time, by due time; jobs due at the same moment run in
// the order they were scheduled.
//
// Threads: the constructor starts the worker. Schedule, Cancel and
// CancelAll may be called from any thread, from inside a job too: the
// worker holds no lock while a job runs. Cancelling does not wait for a job
// that has begun. Shutdown() and the destructor wait for a job under way and
// join the worker, so neither may be called from a job. A dropped job's
// function is destroyed on the thread that dropped it, outside the lock; a
// job that ran, on the worker.
//
// In the browser every call and every job is on the main thread; a job
// runs between frames, never inside a call of this class.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace dl {

class DelayedJobs {
public:
    // Names one scheduled job; handles are never reused. 0 names none.
    using Handle = std::uint64_t;

    DelayedJobs();
    ~DelayedJobs();  // Shutdown()
    DelayedJobs(const DelayedJobs&) = delete;
    DelayedJobs& operator=(const DelayedJobs&) = delete;

    // Runs `job` once `delay` (negative counts as 0) has passed. After
    // Shutdown() the job is dropped and the handle is 0.
    Handle Schedule(std::chrono::milliseconds delay, std::function<void()> job);
    // Drops the job if it has not begun; a handle that ran, was dropped or
    // is 0 changes nothing.
    void Cancel(Handle handle);
    // Drops every job that has not begun.
    void CancelAll();
    // Drops every pending job, waits for one under way and joins the
    // worker; nothing runs afterwards and later jobs are dropped. Idempotent.
    void Shutdown();

private:
#ifdef __EMSCRIPTEN__
    struct Timer {
        DelayedJobs* owner;
        Handle handle;
        int id = 0;  // the page's timeout
        std::function<void()> job;
    };
    static void Fire(void* timer);

    std::map<Handle, std::unique_ptr<Timer>> timers_;
    Handle last_ = 0;
    bool stopping_ = false;
#else
    using Clock = std::chrono::steady_clock;
    // Handles grow, so jobs due together keep the order they were scheduled in.
    using Key = std::pair<Clock::time_point, Handle>;

    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_:
    std::map<Key, std::function<void()>> jobs_;
    Handle last_ = 0;
    bool stopping_ = false;

    std::thread worker_;  // last: starts once the members above exist
#endif
};

}  // namespace dl
