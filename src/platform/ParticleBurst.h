#pragma once
// ParticleBurst: a one-off spray of small glowing particles, e.g. when the
// figure's sword changes. When created it spawns `count` particles (at most
// MAX_COUNT) on a sphere of `radius` around its object, each flying outward
// in a random direction (drawn from Services::random, so a seeded run
// repeats) at between half and all of `speed`.
//
// Every Update() moves the particles by the frame's deltaTime, pulls them
// down by `gravity`, and shrinks and fades them so that they vanish at the
// end of their `lifetime`; then the list is emptied. The burst's object
// stays: whoever placed it destroys it, as with any other object, and a
// burst outliving its particles draws nothing. Positions are world space:
// the burst's origin is its object's world position at each update, so
// moving the object carries the whole burst. The renderer draws
// particles() as small glowing cubes of their size in scene units, over
// what the camera sees, so that no figure hides them. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;

class ParticleBurst : public Component {
public:
    static constexpr int MAX_COUNT = 4096;

    struct Particle {
        glm::vec3 position{0.0f};
        float size = 0;
        Color color;
    };

    int count = 24;
    float speed = 2;        // scene units per second
    float lifetime = 0.8f;  // seconds
    float size = 0.1f;      // scene units, at birth
    Color color;            // at birth; alpha fades to 0
    float gravity = 4;      // scene units per second squared, downward
    float radius = 0;       // scene units from the object at birth

    static void Describe(ClassBuilder<ParticleBurst>& c);

    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds since the burst was created.
    float age() const { return age_; }
    // Whether the particles have run their lifetime out.
    bool spent() const { return spent_; }

protected:
    void Created() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::vector<glm::vec3> travelled_;  // from the origin, per particle
    std::vector<glm::vec3> velocity_;
    float age_ = 0;
    bool spent_ = false;
};

}  // namespace dl
