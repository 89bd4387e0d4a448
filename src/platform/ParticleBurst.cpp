/*
 * Keeps a burst as three parallel lists: what is drawn, the offset travelled and the velocity,
 * matched by index. Created() fills them together and Update() advances them until the lifetime is
 * over, then empties all three. Offsets are stored apart from the object's position, which is
 * added afresh at each update.
 */
#include "platform/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentClass.h"
#include "platform/FrameClock.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

void ParticleBurst::Describe(ClassBuilder<ParticleBurst>& c) {
    c.Field("count", &ParticleBurst::count)
        .Field("speed", &ParticleBurst::speed)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("size", &ParticleBurst::size)
        .Field("color", &ParticleBurst::color)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("radius", &ParticleBurst::radius);
}

void ParticleBurst::Created() {
    // A negative count gives an empty burst.
    const int n = std::clamp(count, 0, MAX_COUNT);
    Random& random = services().random;
    const glm::vec3 origin = transform().position();
    const float start = std::max(0.0f, radius);
    particles_.clear();
    travelled_.clear();
    velocity_.clear();
    for (int i = 0; i < n; ++i) {
        // Uniform over the sphere: a uniform height and a uniform angle.
        const float y = 2.0f * random.Value() - 1.0f;
        const float angle = 6.2831853f * random.Value();
        // Rounding could take 1 - y * y just below 0, and the square root would then be NaN.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const glm::vec3 direction(ring * std::cos(angle), y, ring * std::sin(angle));
        // Each particle takes three draws in a fixed order: height, angle, speed. Adding or
        // reordering draws changes what a seeded run shows.
        const float v = speed * (0.5f + 0.5f * random.Value());
        travelled_.push_back(start * direction);
        velocity_.push_back(v * direction);
        particles_.push_back({origin + travelled_.back(), size, color});
    }
}

void ParticleBurst::Update() {
    if (spent_) return;
    const float dt = services().clock.deltaTime();
    age_ += dt;
    // This test comes before the division below, so a lifetime of 0 ends the burst at its first
    // update instead of dividing by zero.
    if (age_ >= lifetime) {
        spent_ = true;
        particles_.clear();
        travelled_.clear();
        velocity_.clear();
        return;
    }
    // Size and alpha are scaled from their birth values, not from the last frame's, so the fade is
    // linear: at age 0.2 of 0.8, left is 0.75 and a size of 0.1 becomes 0.075.
    const float left = 1.0f - age_ / lifetime;
    const glm::vec3 origin = transform().position();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // Velocity changes before the offset, so this frame's pull already counts in this frame's
        // move.
        velocity_[i].y -= gravity * dt;
        travelled_[i] += velocity_[i] * dt;
        Particle& p = particles_[i];
        p.position = origin + travelled_[i];
        p.size = size * left;
        p.color = {color.r, color.g, color.b, color.a * left};
    }
}

}  // namespace dl
