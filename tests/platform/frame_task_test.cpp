// Frame tasks and timed calls: when they resume, and how they stop.

#include <gtest/gtest.h>

#include "platform/FrameClock.h"
#include "tests/platform/engine_fixture.h"

namespace dl::test {
namespace {

// Runs scripted tasks and records, per step, the clock time it ran at.
class Runner : public Component {
public:
    static void Describe(ClassBuilder<Runner>&) {}

    // Most entries are clock times, in the order the steps ran. Parent negates its time and
    // SelfDeactivating stores plain step numbers, so a value also tells which step wrote it.
    std::vector<double> marks;
    bool finished = false;
    bool destroyedLocal = false;

    // The destructor sets the flag both when the coroutine runs to its end and when it is
    // destroyed while suspended, so the flag means the frame is gone, not that the task finished.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };

    // The vector is taken by value so that the coroutine frame holds its own copy; a reference to
    // the caller's temporary would dangle after the first suspension. n waits leave n + 1 marks:
    // {0.25, 0} started at 0.1 with frames of 0.1 gives 0.1, 0.4 and 0.5.
    FrameTask Waits(std::vector<float> waits) {
        Guard g{&destroyedLocal};
        for (float w : waits) {
            marks.push_back(services().clock.time());
            co_await WaitSeconds(w);
        }
        marks.push_back(services().clock.time());
        finished = true;
    }

    FrameTask Child(float seconds) {
        co_await WaitSeconds(seconds);
        marks.push_back(services().clock.time());
    }

    FrameTask Parent(float childSeconds) {
        TaskHandle child = StartTask(Child(childSeconds));
        co_await child;
        marks.push_back(-services().clock.time());
    }

    FrameTask SelfDeactivating() {
        marks.push_back(1);
        gameObject().SetActive(false);
        marks.push_back(2);  // runs on to the next await
        co_await WaitSeconds(0);
        marks.push_back(3);  // never
    }

    FrameTask UntilFlag(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        marks.push_back(services().clock.time());
    }

    // Writes only to what outlives the runner: "resumed" into `log` when it
    // resumes, and *frameGone when its frame is destroyed.
    FrameTask Watched(const bool* flag, std::vector<std::string>* log, bool* frameGone) {
        Guard g{frameGone};
        co_await WaitUntil([flag] { return *flag; });
        log->push_back("resumed");
    }
};

class FrameTaskTest : public EngineTest {
protected:
    // The reference points into the loaded scene, so it must not be used once the object has been
    // destroyed.
    Runner& Make() {
        t.registry().Register<Runner>("Runner");
        Scene& s = Load(R"({"objects": [{"name": "R", "components": [{"class": "Runner"}]}]})");
        return *s.Find("R")->GetComponent<Runner>();
    }
};

TEST_F(FrameTaskTest, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheDueTime) {
    Runner& r = Make();
    Frame(0.1f);  // t = 0.1
    r.StartTask(r.Waits({0.25f, 0.0f}));
    ASSERT_EQ(r.marks.size(), 1u);  // ran synchronously to its first wait
    Frame(0.1f);                    // 0.2
    Frame(0.1f);                    // 0.3
    EXPECT_EQ(r.marks.size(), 1u);
    Frame(0.1f);  // 0.4 >= 0.35
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_NEAR(r.marks[1], 0.4, 1e-6);
    // A zero wait still waits for the next frame.
    EXPECT_FALSE(r.finished);
    Frame(0.1f);
    EXPECT_TRUE(r.finished);
    EXPECT_NEAR(r.marks[2], 0.5, 1e-6);
    EXPECT_EQ(r.runningTaskCount(), 0u);
}

TEST_F(FrameTaskTest, AwaitingAnotherTaskResumesAfterItEnds) {
    Runner& r = Make();
    Frame(0.1f);
    // The child starts inside the parent's first step at 0.1, so it is due at 0.1 + 0.15 = 0.25,
    // between two frames.
    r.StartTask(r.Parent(0.15f));
    Frame(0.1f);  // 0.2: child not due (0.25)
    EXPECT_TRUE(r.marks.empty());
    Frame(0.1f);  // 0.3: child resumes and ends; parent resumes in the same step
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_NEAR(r.marks[0], 0.3, 1e-6);
    // The minus sign marks this entry as the parent's, which proves that it resumed after the
    // child had written its own.
    EXPECT_NEAR(r.marks[1], -0.3, 1e-6);
}

TEST_F(FrameTaskTest, DeactivationCancelsTasksAndDestroysTheirFrames) {
    Runner& r = Make();
    Frame();
    TaskHandle h = r.StartTask(r.Waits({1.0f}));
    EXPECT_FALSE(h.finished());
    r.gameObject().SetActive(false);
    EXPECT_TRUE(r.destroyedLocal);  // the coroutine's locals were destroyed
    EXPECT_TRUE(h.finished());
    r.gameObject().SetActive(true);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(r.finished);  // never resumed after reactivation
    // The single mark dates from the synchronous start, before the first wait.
    EXPECT_EQ(r.marks.size(), 1u);
}

TEST_F(FrameTaskTest, DeactivatingAnAncestorCancelsToo) {
    t.registry().Register<Runner>("Runner");
    Scene& s = Load(R"({"objects": [{"name": "P", "children": [
      {"name": "R", "components": [{"class": "Runner"}]}]}]})");
    Runner& r = *s.Find("P/R")->GetComponent<Runner>();
    r.StartTask(r.Waits({0.1f}));
    // Only P is switched off here, so the cancellation has to reach R down the hierarchy.
    s.Find("P")->SetActive(false);
    EXPECT_EQ(r.runningTaskCount(), 0u);
}

TEST_F(FrameTaskTest, ATaskStartedOnAnInactiveObjectNeverRuns) {
    Runner& r = Make();
    r.gameObject().SetActive(false);
    TaskHandle h = r.StartTask(r.Waits({0.1f}));
    // Not even the code before the first await ran; on an active object it would have left one
    // mark at once.
    EXPECT_TRUE(r.marks.empty());
    EXPECT_TRUE(h.finished());
}

TEST_F(FrameTaskTest, ATaskThatDeactivatesItsOwnObjectStopsAtItsNextAwait) {
    Runner& r = Make();
    Frame();
    r.StartTask(r.SelfDeactivating());
    EXPECT_EQ(r.marks, (std::vector<double>{1, 2}));
    // No frame has run since the start: the task was already dropped when it reached its await.
    EXPECT_EQ(r.runningTaskCount(), 0u);
    r.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(r.marks.size(), 2u);
}

TEST_F(FrameTaskTest, DestroyingTheObjectCancelsItsTasks) {
    Runner& r = Make();
    Frame();
    bool flag = false;
    bool frameGone = false;
    std::vector<std::string> log;
    r.StartTask(r.Watched(&flag, &log, &frameGone));
    r.scene().Destroy(r.gameObject());
    EXPECT_FALSE(frameGone) << "the object lives to the end of the frame";
    Frame();
    EXPECT_TRUE(frameGone) << "the task went with its object";
    // From here on r refers to a destroyed component, so the checks use only t.scene() and the
    // test's locals.
    EXPECT_EQ(t.scene().Find("R"), nullptr);
    flag = true;
    Frame();
    EXPECT_TRUE(log.empty()) << "a destroyed task never resumes";
}

TEST_F(FrameTaskTest, WaitUntilPollsEachTaskStep) {
    Runner& r = Make();
    Frame(0.1f);
    bool flag = false;
    r.StartTask(r.UntilFlag(&flag));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(r.marks.empty());
    flag = true;
    Frame(0.1f);
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_NEAR(r.marks[0], 0.4, 1e-6);
}

TEST_F(FrameTaskTest, RepeatingTimedCallsRunAtDelayThenEveryIntervalUntilCancelled) {
    Runner& r = Make();
    std::vector<double> ticks;
    Frame(0.5f);  // t = 0.5
    // Due at 0.5 + 2 = 2.5, then at 4.5 and 6.5; the next, 8.5, lies past the loop's end. Steps of
    // 0.5 are exact in binary, so the times can be compared for equality.
    r.InvokeRepeating([&] { ticks.push_back(r.services().clock.time()); }, 2.0f, 2.0f);
    for (int i = 0; i < 13; ++i) Frame(0.5f);  // to t = 7.0
    EXPECT_EQ(ticks, (std::vector<double>{2.5, 4.5, 6.5}));
    r.CancelInvoke();
    // Runs on to t = 11.0, past 8.5 and 10.5, where further ticks would have come without the
    // cancel.
    for (int i = 0; i < 8; ++i) Frame(0.5f);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(FrameTaskTest, TimedCallsKeepTickingWhileInactiveAndMayCancelThemselves) {
    Runner& r = Make();
    int ticks = 0;
    r.InvokeRepeating([&] {
        // Cancels from inside the running callback. Ten frames leave room for more than three
        // ticks, so a count that stays at 3 shows the cancel took hold.
        if (++ticks == 3) r.CancelInvoke();
    }, 0.1f, 0.1f);
    r.gameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(r.pendingTimedCalls(), 0u);
}

TEST_F(FrameTaskTest, ATimedCallRunsAtMostOncePerFrameAndSkipsMissedTicks) {
    Runner& r = Make();
    int ticks = 0;
    // Ticks fall due at 0, 0.25, 0.5 and so on. The frame to t = 1.0 passes five of them but runs
    // the callback once.
    r.InvokeRepeating([&] { ++ticks; }, 0.0f, 0.25f);
    Frame(1.0f);
    EXPECT_EQ(ticks, 1);
    Frame(0.125f);  // t = 1.125: the ticks due at 0.25 … 1.0 are not replayed
    EXPECT_EQ(ticks, 1);
    Frame(0.125f);  // t = 1.25
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace dl::test
