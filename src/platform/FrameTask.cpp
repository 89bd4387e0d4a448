/*
 * Runs a component's coroutines. Start and Step both go through Resume, which destroys a task that
 * has returned or was cancelled while running; its caller then erases the slot.
 */
#include "platform/FrameTask.h"

#include "platform/FrameClock.h"

namespace dl {

void WaitSeconds::await_suspend(FrameTask::Handle h) {
    const FrameClock* clock = h.promise().clock;
    // A wait of 0.5 seconds begun at time 2.0 is due at 2.5.
    const double due = clock->time() + static_cast<double>(seconds);
    h.promise().ready = [clock, due] { return clock->time() >= due; };
}

TaskHandle TaskList::Start(FrameTask task, const FrameClock& clock) {
    FrameTask::Handle h = task.Release();
    if (!h) return {};
    h.promise().clock = &clock;
    auto& slot = slots_.emplace_back(Slot{h, std::make_shared<TaskState>()});
    // Taken before Resume, because the slot may be erased below; the handle then counts as
    // finished.
    TaskHandle handle{std::weak_ptr<const TaskState>(slot.state)};
    auto it = std::prev(slots_.end());
    if (Resume(*it, clock.frameCount())) slots_.erase(it);
    return handle;
}

bool TaskList::Resume(Slot& slot, long frame) {
    slot.handle.promise().ready = nullptr;
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    slot.suspendedFrame = frame;
    if (slot.handle.done()) {
        slot.state->done = true;
        slot.handle.destroy();
        return true;
    }
    if (slot.cancelled) {
        slot.handle.destroy();
        return true;
    }
    return false;
}

bool TaskList::Step(const FrameClock& clock) {
    const long frame = clock.frameCount();
    bool resumed = false;
    for (auto it = slots_.begin(); it != slots_.end();) {
        Slot& slot = *it;
        if (slot.cancelled || slot.suspendedFrame == frame) {
            ++it;
            continue;
        }
        auto& ready = slot.handle.promise().ready;
        if (ready && !ready()) {
            ++it;
            continue;
        }
        resumed = true;
        const bool remove = Resume(slot, frame);
        // Taken only after Resume, as the task may have started others or cancelled its
        // neighbours, which changes the list.
        auto next = std::next(it);
        if (remove) slots_.erase(it);
        it = next;
    }
    return resumed;
}

void TaskList::CancelAll() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->running) {
            // Destroyed by whoever resumed it, once it suspends.
            it->cancelled = true;
            ++it;
        } else {
            // Erasing the slot releases its TaskState, so handles to the task count as finished
            // although done was not set.
            it->handle.destroy();
            it = slots_.erase(it);
        }
    }
}

}  // namespace dl
