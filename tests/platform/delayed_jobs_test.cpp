// DelayedJobs: jobs run on the worker by due time; a cancelled job never
// runs, and cancelling one that ran touches nothing else; shutting down runs
// none of what is pending and joins the worker.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/DelayedJobs.h"

namespace dl {
namespace {

using namespace std::chrono_literals;

// What the jobs did, in order, and on which threads.
class Journal {
public:
    std::function<void()> Note(int id) {
        return [this, id] {
            std::lock_guard lock(mutex_);
            ids_.push_back(id);
            threads_.push_back(std::this_thread::get_id());
        };
    }
    std::vector<int> ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::vector<int> ids_;
    std::vector<std::thread::id> threads_;
};

// A one-shot signal that a job may hold on to after the test stopped waiting.
class Signal {
public:
    void Set() const { state_->set_value(); }
    bool WaitFor(std::chrono::milliseconds limit) const { return future_.wait_for(limit) == std::future_status::ready; }

private:
    std::shared_ptr<std::promise<void>> state_ = std::make_shared<std::promise<void>>();
    std::shared_future<void> future_ = state_->get_future().share();
};

// Schedules a job that holds the worker until the returned signal is set.
Signal HoldWorker(DelayedJobs& jobs) {
    Signal holding;
    Signal release;
    jobs.Schedule(0ms, [holding, release] {
        holding.Set();
        release.WaitFor(10s);
    });
    EXPECT_TRUE(holding.WaitFor(10s));
    return release;
}

// Runs a marker job `delay` from now and waits for it: everything due
// before it has run by then.
void RunUntil(DelayedJobs& jobs, std::chrono::milliseconds delay) {
    Signal ran;
    jobs.Schedule(delay, [ran] { ran.Set(); });
    ASSERT_TRUE(ran.WaitFor(10s));
}

TEST(DelayedJobs, RunOnTheWorkerByDueTimeTiesInScheduleOrder) {
    DelayedJobs jobs;
    Journal journal;
    Signal release = HoldWorker(jobs);
    jobs.Schedule(60ms, journal.Note(0));
    jobs.Schedule(0ms, journal.Note(1));
    jobs.Schedule(30ms, journal.Note(2));
    jobs.Schedule(-5ms, journal.Note(3));  // as 0, not earlier
    jobs.Schedule(0ms, journal.Note(4));
    release.Set();
    RunUntil(jobs, 60ms);
    EXPECT_EQ(journal.ids(), (std::vector<int>{1, 3, 4, 2, 0}));
    for (std::thread::id id : journal.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DelayedJobs, ACancelledJobNeverRuns) {
    DelayedJobs jobs;
    Journal journal;
    jobs.Cancel(jobs.Schedule(20ms, journal.Note(0)));
    // Due at once, held back behind a busy worker.
    Signal release = HoldWorker(jobs);
    const DelayedJobs::Handle due = jobs.Schedule(0ms, journal.Note(1));
    jobs.Schedule(0ms, journal.Note(2));
    jobs.Cancel(due);
    release.Set();
    RunUntil(jobs, 40ms);
    EXPECT_EQ(journal.ids(), std::vector<int>{2});
}

TEST(DelayedJobs, CancellingAJobThatRanOrNoJobTouchesNoOther) {
    DelayedJobs jobs;
    Journal journal;
    const DelayedJobs::Handle ran = jobs.Schedule(0ms, journal.Note(0));
    RunUntil(jobs, 0ms);
    jobs.Schedule(10ms, journal.Note(1));
    jobs.Cancel(ran);
    jobs.Cancel(0);
    RunUntil(jobs, 10ms);
    EXPECT_EQ(journal.ids(), (std::vector<int>{0, 1}));
}

TEST(DelayedJobs, CancelAllDropsWhatIsPendingAndLaterJobsStillRun) {
    DelayedJobs jobs;
    Journal journal;
    Signal release = HoldWorker(jobs);
    jobs.Schedule(0ms, journal.Note(0));
    jobs.Schedule(10ms, journal.Note(1));
    jobs.CancelAll();
    jobs.Schedule(0ms, journal.Note(2));
    release.Set();
    RunUntil(jobs, 20ms);
    EXPECT_EQ(journal.ids(), std::vector<int>{2});
}

TEST(DelayedJobs, AJobMayScheduleAndCancelOthers) {
    DelayedJobs jobs;
    Journal journal;
    const DelayedJobs::Handle later = jobs.Schedule(30ms, journal.Note(0));
    jobs.Schedule(0ms, [&] {
        jobs.Cancel(later);
        jobs.Schedule(0ms, journal.Note(1));
    });
    RunUntil(jobs, 40ms);
    EXPECT_EQ(journal.ids(), std::vector<int>{1});
}

TEST(DelayedJobs, ShutdownRunsNoPendingJobAndDropsLaterOnes) {
    DelayedJobs jobs;
    Journal journal;
    Signal release = HoldWorker(jobs);
    jobs.Schedule(0ms, journal.Note(0));  // due, behind the busy worker
    jobs.Schedule(10min, journal.Note(1));
    std::thread stopper([&] { jobs.Shutdown(); });
    // Schedule answers 0 once Shutdown has dropped what was pending; only
    // then may the held job end.
    while (jobs.Schedule(0ms, journal.Note(2)) != 0) std::this_thread::yield();
    release.Set();
    stopper.join();  // returns without waiting ten minutes
    jobs.Shutdown();  // again: nothing left to stop
    EXPECT_EQ(jobs.Schedule(0ms, journal.Note(3)), 0u);
    EXPECT_TRUE(journal.ids().empty());
}

TEST(DelayedJobs, DestructionWaitsForTheJobUnderWay) {
    std::atomic<bool> finished = false;
    {
        DelayedJobs jobs;
        Signal started;
        jobs.Schedule(0ms, [&finished, started] {
            started.Set();
            std::this_thread::sleep_for(20ms);
            finished = true;
        });
        ASSERT_TRUE(started.WaitFor(10s));
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace dl
