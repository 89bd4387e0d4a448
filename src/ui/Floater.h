#pragma once
// Helper::Floater moves its object up and down between its height when the
// floater was created (bottomY) and maxDistance above it (topY), at
// floatSpeed units per second. The frame whose step would cross a limit
// turns back instead of moving; a step landing exactly on a limit is a move.
// Only the height is touched. The range is fixed at creation; floatSpeed is
// read every frame. Main thread only.

#include "platform/Component.h"

namespace dl {
template <class T>
class ClassBuilder;
}

namespace dl::Helper {

class Floater : public Component {
public:
    static constexpr int UP = 1;
    static constexpr int DOWN = -1;

    float floatSpeed = 0;
    float maxDistance = 0;
    int direction = UP;
    float bottomY = 0;
    float topY = 0;

    static void Describe(ClassBuilder<Floater>& c);

protected:
    void Created() override;
    void Update() override;
};

}  // namespace dl::Helper
