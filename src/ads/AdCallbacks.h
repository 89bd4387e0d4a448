#pragma once
// AdCallbacks: turns work of an ad controller into the callbacks the ad
// SDKs take. Whatever thread an SDK raises them on, the work is posted to
// the main-thread queue and runs in the frame loop's queue step; once the
// AdCallbacks is destroyed (its controller's scene was replaced) nothing
// more is posted, and work posted earlier is dropped instead of run.
//
// Created and destroyed on the main thread; the callbacks it makes may be
// called from any thread. The queue must outlive it.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/MainThreadQueue.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

namespace dl {

class AdCallbacks {
public:
    explicit AdCallbacks(MainThreadQueue& queue) : shared_(std::make_shared<Shared>(queue)) {}
    ~AdCallbacks() {
        std::lock_guard lock(shared_->mutex);
        shared_->alive = false;
    }
    AdCallbacks(const AdCallbacks&) = delete;
    AdCallbacks& operator=(const AdCallbacks&) = delete;

    // For loaded and closed events; sender and arguments are not read.
    AdEventHandler Event(std::function<void()> work) const {
        return [post = Poster(std::move(work))](InterstitialAd&, const AdEventArgs&) { post(); };
    }
    // For video results; the result is not read.
    std::function<void(ShowResult)> Result(std::function<void()> work) const {
        return [post = Poster(std::move(work))](ShowResult) { post(); };
    }
    // For the SDK's start-up.
    std::function<void()> Plain(std::function<void()> work) const { return Poster(std::move(work)); }

private:
    struct Shared {
        explicit Shared(MainThreadQueue& q) : queue(q) {}
        std::mutex mutex;
        MainThreadQueue& queue;
        bool alive = true;
    };

    std::function<void()> Poster(std::function<void()> work) const {
        return [shared = shared_, work = std::move(work)] {
            std::lock_guard lock(shared->mutex);
            if (!shared->alive) return;
            // Checked again on the main thread: the owner may have gone
            // between the post and the queue's step.
            shared->queue.Post([weak = std::weak_ptr<Shared>(shared), work] {
                auto s = weak.lock();
                if (s && s->alive) work();
            });
        };
    }

    std::shared_ptr<Shared> shared_;
};

}  // namespace dl
