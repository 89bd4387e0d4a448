#include "platform/DelayedJobs.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace dl {

#ifdef __EMSCRIPTEN__

DelayedJobs::DelayedJobs() = default;

DelayedJobs::~DelayedJobs() { Shutdown(); }

DelayedJobs::Handle DelayedJobs::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    if (stopping_) return 0;
    auto timer = std::make_unique<Timer>(Timer{this, ++last_, 0, std::move(job)});
    timer->id = emscripten_set_timeout(&DelayedJobs::Fire,
                                       static_cast<double>(std::max(delay.count(), std::int64_t{0})), timer.get());
    const Handle handle = timer->handle;
    timers_.emplace(handle, std::move(timer));
    return handle;
}

void DelayedJobs::Fire(void* data) {
    auto* timer = static_cast<Timer*>(data);
    DelayedJobs& owner = *timer->owner;
    const auto it = owner.timers_.find(timer->handle);
    std::function<void()> job = std::move(it->second->job);
    owner.timers_.erase(it);
    job();
}

void DelayedJobs::Cancel(Handle handle) {
    const auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    emscripten_clear_timeout(it->second->id);
    timers_.erase(it);
}

void DelayedJobs::CancelAll() {
    // Taken out first: a dropped job's captures may schedule or cancel.
    std::map<Handle, std::unique_ptr<Timer>> dropped;
    dropped.swap(timers_);
    for (const auto& [handle, timer] : dropped) emscripten_clear_timeout(timer->id);
}

void DelayedJobs::Shutdown() {
    stopping_ = true;
    CancelAll();
}

#else

DelayedJobs::DelayedJobs() : worker_([this] { Work(); }) {}

DelayedJobs::~DelayedJobs() { Shutdown(); }

DelayedJobs::Handle DelayedJobs::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    Handle handle = 0;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return 0;
        handle = ++last_;
        jobs_.emplace(Key{Clock::now() + std::max(delay, std::chrono::milliseconds(0)), handle}, std::move(job));
    }
    wake_.notify_one();
    return handle;
}

void DelayedJobs::Cancel(Handle handle) {
    std::function<void()> dropped;  // before the lock: destroyed once it is released
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& entry) { return entry.first.second == handle; });
    if (it == jobs_.end()) return;
    dropped = std::move(it->second);
    jobs_.erase(it);
}

void DelayedJobs::CancelAll() {
    std::map<Key, std::function<void()>> dropped;  // before the lock: destroyed once it is released
    std::lock_guard lock(mutex_);
    dropped.swap(jobs_);
}

void DelayedJobs::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    CancelAll();
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void DelayedJobs::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = jobs_.begin();
        // A copy: the job may be cancelled while the worker waits for it.
        const Clock::time_point due = first->first.first;
        if (due > Clock::now()) {
            wake_.wait_until(lock, due);
            continue;
        }
        {
            std::function<void()> job = std::move(first->second);
            jobs_.erase(first);
            lock.unlock();
            job();
        }  // its captures go before the lock is taken again
        lock.lock();
    }
}

#endif

}  // namespace dl
