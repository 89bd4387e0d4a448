#include "platform/Component.h"

#include <algorithm>

#include "platform/FrameClock.h"
#include "platform/Scene.h"

namespace dl {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
const Services& Component::services() const { return object_->scene().services(); }

TaskHandle Component::StartTask(FrameTask task) {
    // An inactive object runs no tasks: the task is dropped unstarted.
    if (!object_->activeInHierarchy()) return {};
    return tasks_.Start(std::move(task), services().clock);
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float interval) {
    const double now = services().clock.time();
    timed_.push_back({nextTimedId_++, std::move(call), now + delay, interval});
}

void Component::StepTimedCalls() {
    const double now = services().clock.time();
    std::vector<long> due;
    for (const auto& t : timed_) {
        if (now >= t.due) due.push_back(t.id);
    }
    for (long id : due) {
        // A call may cancel or add timed calls; look each one up again.
        auto it = std::find_if(timed_.begin(), timed_.end(), [id](auto& t) { return t.id == id; });
        if (it == timed_.end()) continue;
        // Ticks missed during a long frame are skipped, not bunched up.
        const double step = std::max(it->interval, 1e-6f);
        do {
            it->due += step;
        } while (it->due <= now);
        auto call = it->call;
        call();
    }
}

}  // namespace dl
