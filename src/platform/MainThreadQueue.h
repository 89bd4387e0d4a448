#pragma once
// Hands work from other threads (ad callbacks, worker threads) to the main
// thread. Post() may be called from any thread; Drain() runs on the main
// thread once per frame and runs what was posted before it began, in order.
// Work posted while draining runs in the next frame's drain.

#include <functional>
#include <mutex>
#include <vector>

namespace dl {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch) work();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace dl
