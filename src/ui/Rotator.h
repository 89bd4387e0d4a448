#pragma once
// Helper::Rotator turns its object about its own vertical axis every frame
// by rotateSpeed degrees per second of frame time: clockwise seen from above
// when dirClockWise is set, the other way when not. A speed of 0 stands
// still. Main thread only.

#include "platform/Component.h"

namespace dl {
template <class T>
class ClassBuilder;
}

namespace dl::Helper {

class Rotator : public Component {
public:
    float rotateSpeed = 0;
    bool dirClockWise = true;

    static void Describe(ClassBuilder<Rotator>& c);

protected:
    void Update() override { RotateStep(); }

private:
    void RotateStep();
};

}  // namespace dl::Helper
