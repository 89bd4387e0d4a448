#pragma once
// The frame clock. The frame loop advances it once at the start of every
// frame by the duration of the last frame; nothing else moves it, so a test
// drives time exactly by choosing each frame's step.

namespace dl {

class FrameClock {
public:
    // Seconds since the clock started, as of the current frame.
    double time() const { return time_; }
    // Duration of the last frame in seconds.
    float deltaTime() const { return deltaTime_; }
    // Number of frames begun so far; the first frame is 1.
    long frameCount() const { return frameCount_; }

    void BeginFrame(float dt) {
        deltaTime_ = dt < 0 ? 0 : dt;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    double time_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
};

}  // namespace dl
