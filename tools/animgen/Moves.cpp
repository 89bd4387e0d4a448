// Index of this file:
//   Bones and shared poses
//   Idle
//   Attacks
//   Combos
//   Hits
//   Moving about
//   Rolls
//   Deaths
//   Mirroring and the controller

#include "Moves.h"

#include <cstdio>
#include <string>

#include "ClipBuilder.h"

namespace animgen {

namespace {

using dl::AnimationClip;
using dl::Curve;
using glm::vec3;

// ---- Bones and shared poses ----

constexpr const char* kHead = "Head";
constexpr const char* kBody = "Body";
// Mirrored() swaps the prefixes "Right" and "Left" of these names, so a limb must keep its prefix
// to change sides.
constexpr const char* kRightArm = "RightArm";
constexpr const char* kLeftArm = "LeftArm";
constexpr const char* kRightLeg = "RightLeg";
constexpr const char* kLeftLeg = "LeftLeg";

// Both fists up in front of the chest, the sword ready.
void Guard(ClipBuilder& c) { c.Turn(kRightArm, 35, 0, -12).Turn(kLeftArm, 30, 0, 12); }

// Two steps that carry the body from where it stands at `from` to `to`
// (body offset), feet lifting in turn.
void StepsBack(ClipBuilder& c, float from, float to, vec3 start, vec3 end) {
    // Keys fall at the start and at one, two and three quarters of the span: 0.8, 0.925, 1.05 and
    // 1.175 for a span from 0.8 to 1.3. Nothing is keyed at `to`; the caller keys the body there,
    // and Build() brings the legs to rest when `to` is the clip's end.
    const float mid = (from + to) / 2;
    c.At(from).Move(kBody, start).Turn(kRightLeg, 0, 0, 0).Turn(kLeftLeg, 0, 0, 0);
    // The body is 0.6 higher in the middle of each step and back at walking height between them.
    // Going from z = 10 to 0, the three blends put it at 7, 4.5 and 1.5. The second step swaps the
    // two legs' angles.
    c.At((from + mid) / 2)
        .Move(kBody, glm::mix(start, end, 0.3f) + vec3(0, 0.6f, 0))
        .Turn(kRightLeg, 22, 0, 0)
        .Turn(kLeftLeg, -14, 0, 0);
    c.At(mid)
        .Move(kBody, glm::mix(start, end, 0.55f))
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0);
    c.At((mid + to) / 2)
        .Move(kBody, glm::mix(start, end, 0.85f) + vec3(0, 0.6f, 0))
        .Turn(kRightLeg, -14, 0, 0)
        .Turn(kLeftLeg, 22, 0, 0);
}

// ---- Idle ----

AnimationClip Idle() {
    // Breathing: the chest sinks a little, the arms drift out and back.
    ClipBuilder c(2.0f);
    // The same pose at both ends lets the loop wrap without a jump. It also keeps Build() from
    // adding rest keys there, which would pull the right arm from 8 degrees to 0 at the seam.
    for (float t : {0.0f, 2.0f}) {
        c.At(t)
            .Turn(kRightArm, 8, 0, -3)
            .Turn(kLeftArm, 4, 0, 3)
            .Turn(kHead, 0, 0, 0)
            .Move(kBody, 0, 0, 0);
    }
    c.At(1.0f)
        .Turn(kRightArm, 12, 0, -5)
        .Turn(kLeftArm, 0, 0, 5)
        .Turn(kHead, -3, 0, 0)
        .Move(kBody, 0, -0.3f, 0);
    AnimationClip clip = c.Build();
    // The builder has no call for looping, so the flag is set on the finished clip.
    clip.loop = true;
    return clip;
}

// ---- Attacks ----

AnimationClip OverheadChop() {
    // Like most attacks here, a slow wind-up and a fast blow: 0.25 s to raise the arm to 170, then
    // 0.13 s to bring it down to 20. Negative x turns lean the body forward, and negative z
    // carries it forward.
    ClipBuilder c(0.8f);
    c.At(0.25f)
        .Turn(kRightArm, 170, 0, -10)
        .Turn(kLeftArm, -20, 0, 10)
        .Turn(kBody, 6, 10, 0)
        .Turn(kHead, 8, 0, 0);
    c.At(0.38f)
        .Turn(kRightArm, 20, 0, 0)
        .Turn(kLeftArm, 20, 0, 8)
        .Turn(kBody, -14, -8, 0)
        .Move(kBody, 0, -1, -1.5f)
        .Turn(kHead, -10, 0, 0)
        .Turn(kRightLeg, 15, 0, 0)
        .Turn(kLeftLeg, -10, 0, 0);
    // The sword arm and body nearly hold for 0.12 s so that the blow can be read. The head, legs
    // and left arm have no key here, so they already start back to rest from 0.38.
    c.At(0.5f).Turn(kRightArm, 10, 0, 0).Turn(kBody, -12, -6, 0).Move(kBody, 0, -1, -1.5f);
    return c.Build();
}

AnimationClip SlashAcross() {
    // The arm held out sideways and swept about the vertical: a level cut
    // from the right to the left.
    ClipBuilder c(0.8f);
    // The arm is wound back to y = 40 and then swept to -120, a cut of 160 degrees, while the body
    // turns 70 degrees the same way, from 35 to -35. The z of -90 keeps the arm level during the
    // sweep.
    c.At(0.22f).Turn(kRightArm, 0, 40, -90).Turn(kLeftArm, 20, 0, 15).Turn(kBody, 0, 35, 0);
    c.At(0.4f)
        .Turn(kRightArm, 0, -120, -90)
        .Turn(kBody, 0, -35, 0)
        .Move(kBody, 0, -0.5f, -1)
        .Turn(kRightLeg, 10, 0, 0);
    // The arm overshoots by another 15 degrees before it returns, so the cut does not stop dead.
    c.At(0.52f).Turn(kRightArm, 0, -135, -85).Turn(kBody, 0, -40, 0).Move(kBody, 0, -0.5f, -1);
    return c.Build();
}

AnimationClip Backhand() {
    ClipBuilder c(0.8f);
    // Winds up about where SlashAcross() ends, with the arm across the chest, and swings the
    // opposite way: 190 degrees of arm, from -140 to 50. The head turns against the body, 15
    // against -40, to keep facing forward.
    c.At(0.25f)
        .Turn(kRightArm, 0, -140, -80)
        .Turn(kBody, 0, -40, 0)
        .Turn(kHead, 0, 15, 0)
        .Turn(kLeftArm, 10, 0, 20);
    c.At(0.42f)
        .Turn(kRightArm, 10, 50, -95)
        .Turn(kBody, 0, 30, 0)
        .Move(kBody, -0.5f, 0, -0.5f)
        .Turn(kHead, 0, -10, 0);
    c.At(0.55f).Turn(kRightArm, 10, 60, -95).Move(kBody, -0.5f, 0, -0.5f);
    return c.Build();
}

AnimationClip Thrust() {
    ClipBuilder c(0.85f);
    // The body's turn of 25 draws the right shoulder back, and the body shifts 1 unit backward,
    // which leaves room for the thrust.
    c.At(0.22f)
        .Turn(kRightArm, -30, 0, -8)
        .Turn(kBody, 0, 25, 0)
        .Move(kBody, 0, 0, 1)
        .Turn(kHead, 0, -15, 0);
    // The arm swings 120 degrees to point straight ahead at 90, while the body goes 5 units
    // forward, from z = 1 to -4. The legs split to 35 and -25 to make the lunge.
    c.At(0.38f)
        .Turn(kRightArm, 90, 0, 0)
        .Turn(kLeftArm, -40, 0, 10)
        .Turn(kBody, -10, -10, 0)
        .Move(kBody, 0, -1, -4)
        .Turn(kRightLeg, 35, 0, 0)
        .Turn(kLeftLeg, -25, 0, 0)
        .Turn(kHead, 0, 5, 0);
    // A last 0.2 units forward keeps the held pose from freezing.
    c.At(0.55f).Turn(kRightArm, 88, 0, 0).Move(kBody, 0, -1, -4.2f);
    return c.Build();
}

AnimationClip RisingCut() {
    ClipBuilder c(0.9f);
    // Crouched, with the arm behind at -50. The next key takes it to 175, so it passes through 90,
    // straight ahead, and the blade rises in front of the figure. The body goes from -1.5 to 2.5
    // with it.
    c.At(0.25f)
        .Move(kBody, 0, -1.5f, 0)
        .Turn(kBody, -12, 0, 0)
        .Turn(kRightArm, -50, 0, -10)
        .Turn(kLeftArm, 20, 0, 10)
        .Turn(kRightLeg, 25, 0, 0)
        .Turn(kLeftLeg, -20, 0, 0)
        .Turn(kHead, 10, 0, 0);
    c.At(0.45f)
        .Turn(kRightArm, 175, 0, -10)
        .Turn(kBody, 12, 0, 0)
        .Move(kBody, 0, 2.5f, 0)
        .Turn(kHead, 15, 0, 0)
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0)
        .Turn(kLeftArm, -15, 0, 20);
    // The angle runs on past 180 instead of being written as -175, so the numbers keep growing in
    // the direction of the cut.
    c.At(0.6f).Turn(kRightArm, 185, 0, -10).Move(kBody, 0, 2, 0);
    return c.Build();
}

AnimationClip SpinSlash() {
    // A full turn to the left with the blade held out; the body's last key
    // is a whole turn, which reads as rest.
    ClipBuilder c(1.1f, Curve::Linear);
    // A wind-up of 20 degrees against the turn. From 0.35 on the keys are spaced for an even spin:
    // 120 degrees for each 0.2 s, then the last 60 in 0.1 s, which is 600 degrees a second
    // throughout. The linear curve keeps that speed between keys.
    c.At(0.15f)
        .Turn(kRightArm, 0, 0, -85)
        .Turn(kBody, 0, 20, 0)
        .Move(kBody, 0, -1, 0)
        .Turn(kLeftArm, 0, 0, 30);
    c.At(0.35f).Turn(kBody, 0, -60, 0);
    c.At(0.55f).Turn(kBody, 0, -180, 0).Move(kBody, 0, -1, 0);
    c.At(0.75f).Turn(kBody, 0, -300, 0);
    c.At(0.85f)
        .Turn(kBody, 0, -360, 0)
        .Turn(kRightArm, 0, 0, -80)
        .Turn(kLeftArm, 0, 0, 30)
        .Move(kBody, 0, -0.5f, 0);
    // Without this key Build() would end the channel on 0 instead of -360, and the finished turn
    // would have to unwind in the last quarter second.
    c.At(1.1f).Turn(kBody, 0, -360, 0);
    return c.Build();
}

AnimationClip JumpSlam() {
    ClipBuilder c(1.2f);
    c.At(0.2f)
        .Move(kBody, 0, -2, 0)
        .Turn(kBody, -10, 0, 0)
        .Turn(kRightArm, -30, 0, -10)
        .Turn(kLeftArm, -30, 0, 10)
        .Turn(kRightLeg, 25, 0, 0)
        .Turn(kLeftLeg, -20, 0, 0);
    // The top of the jump, 7 units up, with both legs drawn forward. The heights in this clip are
    // written by hand; Ground() is not used, since it would pull an airborne pose down to the
    // floor.
    c.At(0.45f)
        .Move(kBody, 0, 7, -2)
        .Turn(kBody, 10, 0, 0)
        .Turn(kRightArm, 180, 0, -5)
        .Turn(kLeftArm, 40, 0, 20)
        .Turn(kRightLeg, 40, 0, 0)
        .Turn(kLeftLeg, 20, 0, 0)
        .Turn(kHead, 12, 0, 0);
    // From 7 to -2 in 0.2 s while the arm falls from 180 to 10, so the landing and the blow arrive
    // together.
    c.At(0.65f)
        .Move(kBody, 0, -2, -3)
        .Turn(kBody, -25, 0, 0)
        .Turn(kRightArm, 10, 0, 0)
        .Turn(kLeftArm, -20, 0, 20)
        .Turn(kRightLeg, 30, 0, 0)
        .Turn(kLeftLeg, -20, 0, 0)
        .Turn(kHead, -15, 0, 0);
    c.At(0.8f).Move(kBody, 0, -2, -3).Turn(kBody, -22, 0, 0);
    return c.Build();
}

AnimationClip DoubleJab() {
    ClipBuilder c(0.8f);
    c.At(0.12f)
        .Turn(kRightArm, 90, 0, 0)
        .Move(kBody, 0, 0, -1.5f)
        .Turn(kBody, 0, -15, 0)
        .Turn(kLeftArm, 30, 0, 15);
    // The arm comes only halfway back, to 45, and the body stays 0.5 forward, so the second jab
    // follows quickly. That one reaches further: z = -2 against -1.5, with a twist of -20 against
    // -15.
    c.At(0.25f).Turn(kRightArm, 45, 0, -5).Move(kBody, 0, 0, -0.5f).Turn(kBody, 0, 5, 0);
    c.At(0.37f)
        .Turn(kRightArm, 95, 0, 0)
        .Move(kBody, 0, 0, -2)
        .Turn(kBody, 0, -20, 0)
        .Turn(kRightLeg, 12, 0, 0);
    c.At(0.5f).Turn(kRightArm, 90, 0, 0).Move(kBody, 0, 0, -2);
    return c.Build();
}

AnimationClip DiagonalCut() {
    ClipBuilder c(0.85f);
    // All three axes of the arm change between this key and the next, which makes the cut slanted:
    // high on the right at first, low on the left at the end. The body's tilt goes from -8 to 8
    // along with it.
    c.At(0.25f)
        .Turn(kRightArm, 160, 30, -30)
        .Turn(kBody, 5, 25, -8)
        .Turn(kHead, 10, -10, 0)
        .Turn(kLeftArm, 10, 0, 25);
    c.At(0.42f)
        .Turn(kRightArm, 30, -70, 0)
        .Turn(kBody, -12, -30, 8)
        .Move(kBody, 0, -1, -1)
        .Turn(kHead, -5, 10, 0)
        .Turn(kLeftLeg, -12, 0, 0)
        .Turn(kRightLeg, 12, 0, 0);
    c.At(0.55f).Turn(kRightArm, 25, -75, 0).Move(kBody, 0, -1, -1);
    return c.Build();
}

AnimationClip FrontKick() {
    ClipBuilder c(0.8f);
    // A leg is a single box without a knee, so the kick is one swing from the hip: 70, then 95 at
    // full reach, then 60 on the way down. The body leans back up to 18 degrees as a
    // counterweight.
    c.At(0.2f)
        .Turn(kRightLeg, 70, 0, 0)
        .Turn(kBody, 8, 0, 0)
        .Turn(kLeftArm, 30, 0, 25)
        .Turn(kRightArm, -20, 0, -15)
        .Move(kBody, 0, 0.5f, 0);
    c.At(0.35f).Turn(kRightLeg, 95, 0, 0).Turn(kBody, 18, 0, 0).Move(kBody, 0, 0.5f, -1);
    c.At(0.5f).Turn(kRightLeg, 60, 0, 0).Turn(kBody, 10, 0, 0);
    return c.Build();
}

AnimationClip SideKick() {
    ClipBuilder c(0.9f);
    // The left leg lifts outward to z = 85 while the body tilts 28 degrees to the right, away from
    // the kick. The head's -15 takes back part of that tilt.
    c.At(0.25f)
        .Turn(kLeftLeg, 20, 0, 40)
        .Turn(kBody, 0, -20, 15)
        .Turn(kRightArm, 30, 0, -30)
        .Turn(kLeftArm, 0, 0, 30);
    c.At(0.42f)
        .Turn(kLeftLeg, 0, 0, 85)
        .Turn(kBody, 0, -25, 28)
        .Move(kBody, -1, 0, 0)
        .Turn(kHead, 0, 0, -15);
    c.At(0.6f).Turn(kLeftLeg, 0, 0, 70).Turn(kBody, 0, -20, 22);
    return c.Build();
}

AnimationClip Roundhouse() {
    ClipBuilder c(1.0f);
    c.At(0.25f)
        .Turn(kBody, 0, 30, -10)
        .Turn(kRightLeg, 20, 0, -20)
        .Turn(kRightArm, 40, 0, -20)
        .Turn(kLeftArm, 40, 0, 20);
    // The leg is held straight out to the side at z = -85; it is the body's turn from 30 to -70
    // that carries it round to the front. The head turns 40 the other way to keep looking at the
    // target.
    c.At(0.5f).Turn(kBody, 0, -70, -20).Turn(kRightLeg, 0, 0, -85).Turn(kHead, 0, 40, 0);
    c.At(0.65f).Turn(kBody, 0, -90, -15).Turn(kRightLeg, 0, 0, -70).Turn(kHead, 0, 45, 0);
    return c.Build();
}

AnimationClip LungeStab() {
    ClipBuilder c(1.1f);
    c.At(0.3f)
        .Turn(kBody, 10, 30, 0)
        .Move(kBody, 0, -1, 2)
        .Turn(kRightArm, -40, 0, -15)
        .Turn(kLeftArm, 60, 0, 10)
        .Turn(kHead, 0, -25, 0);
    // The body travels 9 units, from z = 2 to -7. Ground() then works out the height from the
    // pose, so the y of -2.5 cancels out and only the forward distance is kept.
    c.At(0.5f)
        .Turn(kBody, -18, -15, 0)
        .Move(kBody, 0, -2.5f, -7)
        .Turn(kRightArm, 95, 0, 0)
        .Turn(kLeftArm, -60, 0, 15)
        .Turn(kRightLeg, 50, 0, 0)
        .Turn(kLeftLeg, -40, 0, 0)
        .Turn(kHead, -5, 10, 0)
        .Ground();
    // The legs are not turned here, yet Ground() keys them too, as they stand on the way from 0.5
    // back to rest. With the legs less spread the hips sit higher, and the figure is set on the
    // floor again.
    c.At(0.7f).Move(kBody, 0, -2.5f, -7.2f).Turn(kBody, -16, -15, 0).Ground();
    return c.Build();
}

AnimationClip TwoHandedSmash() {
    ClipBuilder c(1.0f);
    // Both arms share the x angle and have opposite z angles, so the hands go up and come down
    // together.
    c.At(0.35f)
        .Turn(kRightArm, 175, 0, -10)
        .Turn(kLeftArm, 175, 0, 10)
        .Turn(kBody, 12, 0, 0)
        .Turn(kHead, 15, 0, 0)
        .Move(kBody, 0, 0.5f, 0);
    c.At(0.5f)
        .Turn(kRightArm, 25, 0, 0)
        .Turn(kLeftArm, 25, 0, 0)
        .Turn(kBody, -22, 0, 0)
        .Turn(kHead, -10, 0, 0)
        .Move(kBody, 0, -1.5f, -1.5f)
        .Turn(kRightLeg, 10, 0, 0)
        .Turn(kLeftLeg, -15, 0, 0);
    c.At(0.65f).Turn(kRightArm, 20, 0, 0).Turn(kLeftArm, 20, 0, 0).Move(kBody, 0, -1.5f, -1.5f);
    return c.Build();
}

AnimationClip ShoulderCharge() {
    // Turned to the right, the left shoulder leads the rush.
    ClipBuilder c(0.8f);
    // Arms and head are keyed only here, so they ease back to rest during the whole charge. The
    // body covers 7 units in the next 0.15 s, from z = 1 to -6.
    c.At(0.2f)
        .Turn(kBody, -10, 40, 0)
        .Turn(kLeftArm, 10, 0, 5)
        .Turn(kRightArm, 60, 0, -10)
        .Move(kBody, 0, -1, 1)
        .Turn(kHead, 0, -30, 0);
    c.At(0.35f)
        .Move(kBody, 0, -1, -6)
        .Turn(kBody, -15, 45, 0)
        .Turn(kRightLeg, 30, 0, 0)
        .Turn(kLeftLeg, -20, 0, 0);
    c.At(0.5f).Move(kBody, 0, -1, -6.5f);
    return c.Build();
}

AnimationClip JabCross() {
    ClipBuilder c(0.9f);
    // The body's twist brings the punching shoulder forward. With the left arm at x = 6, a turn of
    // 25 moves it about 2.5 units ahead (6 times the sine of 25); the turn of -30 at 0.42 does the
    // same for the right arm.
    c.At(0.15f)
        .Turn(kLeftArm, 90, 0, 0)
        .Turn(kBody, 0, 25, 0)
        .Move(kBody, 0, 0, -1)
        .Turn(kRightArm, 30, 0, -15);
    // The body passes through 0 and the left arm comes back before the cross starts, which keeps
    // the two punches apart.
    c.At(0.28f).Turn(kLeftArm, 20, 0, 10).Turn(kBody, 0, 0, 0);
    c.At(0.42f)
        .Turn(kRightArm, 90, 0, 0)
        .Turn(kBody, 0, -30, 0)
        .Move(kBody, 0, -0.5f, -2)
        .Turn(kLeftArm, 30, 0, 15)
        .Turn(kRightLeg, 15, 0, 0);
    c.At(0.58f).Turn(kRightArm, 88, 0, 0).Move(kBody, 0, -0.5f, -2);
    return c.Build();
}

AnimationClip LowSweep() {
    // Down on bent knees, a level cut at shin height.
    ClipBuilder c(1.2f);
    // The spread legs lower the hips, and Ground() finds by how much; the heights written in this
    // clip have no effect on the keys.
    c.At(0.25f)
        .Move(kBody, 0, -3, 0)
        .Turn(kBody, -20, 35, 0)
        .Turn(kRightArm, 0, 40, -60)
        .Turn(kRightLeg, 30, 0, 0)
        .Turn(kLeftLeg, -30, 0, 0)
        .Turn(kLeftArm, 20, 0, 30)
        .Turn(kHead, 15, 0, 0)
        .Ground();
    c.At(0.5f)
        .Turn(kRightArm, 0, -130, -60)
        .Turn(kBody, -25, -40, 0)
        .Move(kBody, 0, -3.5f, -1)
        .Turn(kRightLeg, 35, 0, 0)
        .Turn(kLeftLeg, -35, 0, 0)
        .Ground();
    c.At(0.65f).Turn(kRightArm, 0, -140, -55).Move(kBody, 0, -3.5f, -1).Ground();
    // Ground() sets the figure on the floor only at keyed moments. This extra key halfway up keeps
    // the feet near the floor while the legs close; without it the curve would run from the crouch
    // straight to rest.
    c.At(0.85f)
        .Move(kBody, 0, -1.5f, -0.5f)
        .Turn(kBody, -8, -15, 0)
        .Turn(kRightLeg, 15, 0, 0)
        .Turn(kLeftLeg, -15, 0, 0)
        .Ground();
    return c.Build();
}

AnimationClip GroundStrike() {
    // A hop, then down on one knee driving the blade along the ground.
    ClipBuilder c(1.3f);
    // No Ground() here: the figure is meant to be 4 units up in the air.
    c.At(0.3f)
        .Move(kBody, 0, 4, 0)
        .Turn(kRightArm, 180, 0, 0)
        .Turn(kLeftArm, 150, 0, 0)
        .Turn(kBody, 8, 0, 0)
        .Turn(kRightLeg, 20, 0, 0)
        .Turn(kLeftLeg, 35, 0, 0)
        .Turn(kHead, 12, 0, 0);
    // The left leg goes 80 degrees forward and the right one 60 back, so the body comes down low
    // between them. Ground() computes that height.
    c.At(0.55f)
        .Move(kBody, 0, -6, -1)
        .Turn(kBody, -30, 0, 0)
        .Turn(kRightArm, 30, 0, 0)
        .Turn(kLeftArm, 10, 0, 25)
        .Turn(kLeftLeg, 80, 0, 0)
        .Turn(kRightLeg, -60, 0, 0)
        .Turn(kHead, 10, 0, 0)
        .Ground();
    // Ground() sees only the keys made so far, so it samples the legs as if they went from 0.55
    // straight to rest at 1.3. The key at 1.0 is added afterwards and then takes over from here.
    c.At(0.75f).Move(kBody, 0, -6, -1).Turn(kBody, -28, 0, 0).Turn(kRightArm, 25, 0, 0).Ground();
    c.At(1.0f)
        .Move(kBody, 0, -2, -0.5f)
        .Turn(kBody, -10, 0, 0)
        .Turn(kLeftLeg, 30, 0, 0)
        .Turn(kRightLeg, -20, 0, 0)
        .Ground();
    return c.Build();
}

// ---- Combos ----

AnimationClip BladeCombo() {
    // Across, back, then down.
    ClipBuilder c(1.5f);
    // Joins the moves of the single attacks without returning to rest between them. Offsets are
    // measured from the rest position and not from the key before, so z = -1, -2 and -3.5 mean one
    // steady advance.
    c.At(0.15f).Turn(kRightArm, 0, 40, -90).Turn(kBody, 0, 30, 0).Turn(kLeftArm, 20, 0, 15);
    c.At(0.32f).Turn(kRightArm, 0, -125, -90).Turn(kBody, 0, -35, 0).Move(kBody, 0, 0, -1);
    c.At(0.55f).Turn(kRightArm, 10, 50, -95).Turn(kBody, 0, 30, 0).Move(kBody, 0, 0, -2);
    // Turning the legs to 0 pins them at rest up to this moment. Without these keys they would
    // drift from the start of the clip toward the stride at 0.92.
    c.At(0.78f)
        .Turn(kRightArm, 170, 0, -10)
        .Turn(kBody, 8, 10, 0)
        .Move(kBody, 0, 0.5f, -2)
        .Turn(kHead, 8, 0, 0)
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0);
    c.At(0.92f)
        .Turn(kRightArm, 20, 0, 0)
        .Turn(kBody, -15, -5, 0)
        .Move(kBody, 0, -1.5f, -3.5f)
        .Turn(kHead, -10, 0, 0)
        .Turn(kRightLeg, 20, 0, 0)
        .Turn(kLeftLeg, -15, 0, 0);
    c.At(1.1f).Turn(kRightArm, 15, 0, 0).Turn(kBody, -12, -5, 0).Move(kBody, 0, -1.5f, -3.5f);
    return c.Build();
}

AnimationClip StrikeCombo() {
    // Jab, cross, front kick.
    ClipBuilder c(1.5f);
    c.At(0.12f)
        .Turn(kLeftArm, 90, 0, 0)
        .Turn(kBody, 0, 25, 0)
        .Move(kBody, 0, 0, -1)
        .Turn(kRightArm, 30, 0, -15);
    c.At(0.25f).Turn(kLeftArm, 30, 0, 10).Turn(kBody, 0, 0, 0);
    c.At(0.38f).Turn(kRightArm, 90, 0, 0).Turn(kBody, 0, -30, 0).Move(kBody, 0, -0.5f, -2);
    // The right leg's 0 holds it still during the punches, so the kick starts here and not at the
    // beginning of the clip.
    c.At(0.52f)
        .Turn(kRightArm, 30, 0, -10)
        .Turn(kBody, 0, 0, 0)
        .Move(kBody, 0, 0, -2)
        .Turn(kRightLeg, 0, 0, 0);
    c.At(0.7f)
        .Turn(kRightLeg, 70, 0, 0)
        .Turn(kBody, 8, 0, 0)
        .Turn(kLeftArm, 30, 0, 25)
        .Turn(kRightArm, -10, 0, -20);
    // The kick moves the body on to z = -3, from the -2 that the cross reached.
    c.At(0.85f).Turn(kRightLeg, 100, 0, 0).Turn(kBody, 18, 0, 0).Move(kBody, 0, 0.5f, -3);
    c.At(1.0f).Turn(kRightLeg, 50, 0, 0).Turn(kBody, 8, 0, 0).Move(kBody, 0, 0, -3);
    return c.Build();
}

// ---- Hits ----

AnimationClip HitFront(bool heavy) {
    // A heavy hit gets its own keys and more time, and is not a scaled light one. Positive x turns
    // bend the figure backward, and positive z pushes it back.
    ClipBuilder c(heavy ? 0.9f : 0.6f);
    if (!heavy) {
        c.At(0.1f)
            .Turn(kBody, 18, 0, 0)
            .Move(kBody, 0, 0, 1.5f)
            .Turn(kHead, 25, 0, 0)
            .Turn(kRightArm, 35, 0, -20)
            .Turn(kLeftArm, 35, 0, 20);
        // The body still slides back, from 1.5 to 2, while the lean already eases from 18 to 12.
        c.At(0.25f).Turn(kBody, 12, 0, 0).Move(kBody, 0, 0, 2).Turn(kHead, 10, 0, 0);
        return c.Build();
    }
    c.At(0.1f)
        .Turn(kBody, 28, 0, 0)
        .Move(kBody, 0, 0.5f, 3)
        .Turn(kHead, 30, 0, 0)
        .Turn(kRightArm, 50, 0, -30)
        .Turn(kLeftArm, 50, 0, 30)
        .Turn(kRightLeg, -15, 0, 0)
        .Turn(kLeftLeg, 20, 0, 0);
    c.At(0.35f)
        .Turn(kBody, 15, 0, 0)
        .Move(kBody, 0, -1, 4.5f)
        .Turn(kHead, 5, 0, 0)
        .Turn(kRightArm, 20, 0, -15)
        .Turn(kLeftArm, 20, 0, 15)
        .Turn(kRightLeg, -20, 0, 0)
        .Turn(kLeftLeg, 15, 0, 0);
    // The legs are under the body again while it is still 4 units back; it slides home in the
    // remaining 0.35 s.
    c.At(0.55f)
        .Turn(kBody, 5, 0, 0)
        .Move(kBody, 0, -0.5f, 4)
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0);
    return c.Build();
}

// Struck on the left side: thrown toward the right.
AnimationClip HitLeft(bool heavy) {
    // Negative x is the figure's right, so the body is pushed to -2, or -4.5 when heavy. The blows
    // from the right are this clip passed through Mirrored(), so a change here changes both sides.
    ClipBuilder c(heavy ? 0.9f : 0.6f);
    if (!heavy) {
        c.At(0.1f)
            .Turn(kBody, 0, 20, 18)
            .Move(kBody, -1.5f, 0, 0)
            .Turn(kHead, 0, 10, 22)
            .Turn(kLeftArm, 0, 0, 35)
            .Turn(kRightArm, 0, 0, -20);
        c.At(0.25f).Turn(kBody, 0, 12, 10).Move(kBody, -2, 0, 0).Turn(kHead, 0, 5, 10);
        return c.Build();
    }
    c.At(0.1f)
        .Turn(kBody, 5, 30, 28)
        .Move(kBody, -3, 0.5f, 0)
        .Turn(kHead, 0, 15, 30)
        .Turn(kLeftArm, 20, 0, 55)
        .Turn(kRightArm, 10, 0, -40)
        .Turn(kLeftLeg, 0, 0, 20);
    c.At(0.35f)
        .Turn(kBody, 0, 20, 15)
        .Move(kBody, -4.5f, -1, 0)
        .Turn(kRightLeg, 0, 0, -10)
        .Turn(kLeftLeg, 0, 0, 8);
    // The legs have no key here and are on their way to rest, while the body and head are still
    // tilted.
    c.At(0.55f).Turn(kBody, 0, 8, 6).Move(kBody, -4, -0.5f, 0).Turn(kHead, 0, 5, 8);
    return c.Build();
}

// ---- Moving about ----

AnimationClip Dash() {
    ClipBuilder c(0.9f);
    // The arms are thrown back within 0.08 s, so the rush starts almost at once.
    c.At(0.08f)
        .Turn(kBody, -20, 0, 0)
        .Move(kBody, 0, -1, 0)
        .Turn(kRightArm, -50, 0, -10)
        .Turn(kLeftArm, -50, 0, 10);
    c.At(0.3f)
        .Move(kBody, 0, -1, -12)
        .Turn(kBody, -28, 0, 0)
        .Turn(kRightLeg, 40, 0, 0)
        .Turn(kLeftLeg, -40, 0, 0);
    // Braking: the lean goes from -28 to -10, the stride closes and the arms come forward.
    c.At(0.42f)
        .Move(kBody, 0, -1.5f, -13)
        .Turn(kBody, -10, 0, 0)
        .Turn(kRightLeg, 15, 0, 0)
        .Turn(kLeftLeg, -10, 0, 0)
        .Turn(kRightArm, 20, 0, -10)
        .Turn(kLeftArm, 20, 0, 10);
    // The clip must end where it started, so the body hops back, 1.5 units up, from z = -13 past
    // -6 to -0.5 and rest.
    c.At(0.6f)
        .Move(kBody, 0, 1.5f, -6)
        .Turn(kBody, 5, 0, 0)
        .Turn(kRightLeg, -15, 0, 0)
        .Turn(kLeftLeg, 10, 0, 0);
    c.At(0.75f).Move(kBody, 0, -0.5f, -0.5f);
    return c.Build();
}

AnimationClip StepBack() {
    ClipBuilder c(0.9f);
    c.At(0.2f)
        .Turn(kRightLeg, -25, 0, 0)
        .Turn(kLeftLeg, 10, 0, 0)
        .Move(kBody, 0, 0.5f, 2.5f)
        .Turn(kBody, 5, 0, 0);
    // Guard() keys the arms at the moment chosen by the last At(), here 0.2.
    Guard(c);
    c.At(0.35f)
        .Move(kBody, 0, 0, 4.5f)
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0)
        .Turn(kBody, 3, 0, 0);
    // The same offset as at 0.35 makes the figure stand still for 0.15 s. The second Guard() holds
    // the fists up until the step forward begins.
    c.At(0.5f).Move(kBody, 0, 0, 4.5f);
    Guard(c);
    c.At(0.68f).Turn(kRightLeg, 20, 0, 0).Turn(kLeftLeg, -10, 0, 0).Move(kBody, 0, 0.5f, 2);
    return c.Build();
}

AnimationClip StepLeft() {
    ClipBuilder c(0.9f);
    // Positive x is the figure's left. The left leg reaches out first and the right one follows.
    // Step_Right is this clip mirrored, so the leading leg changes sides with it.
    c.At(0.2f).Turn(kLeftLeg, 0, 0, 25).Move(kBody, 2.5f, 0.5f, 0).Turn(kBody, 0, 0, -6);
    Guard(c);
    c.At(0.35f)
        .Move(kBody, 4.5f, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0)
        .Turn(kRightLeg, 0, 0, 12)
        .Turn(kBody, 0, 0, -3);
    c.At(0.5f).Move(kBody, 4.5f, 0, 0).Turn(kRightLeg, 0, 0, 0);
    Guard(c);
    c.At(0.68f).Turn(kRightLeg, 0, 0, -20).Move(kBody, 2, 0.5f, 0).Turn(kBody, 0, 0, 4);
    return c.Build();
}

// ---- Rolls ----

// Knees to the chest and chin down, for tumbling.
void Tuck(ClipBuilder& c) {
    // Sets only the limbs and the head, at the moment already chosen with At(); the body's turn
    // belongs to the caller. Call it before Ground(), which measures the pose as it stands.
    c.Turn(kRightLeg, 70, 0, -5)
        .Turn(kLeftLeg, 70, 0, 5)
        .Turn(kRightArm, 70, 0, -10)
        .Turn(kLeftArm, 70, 0, 10)
        .Turn(kHead, -30, 0, 0);
}

void Untuck(ClipBuilder& c) {
    // The arms stop at 30 and not at 0, so they keep swinging down during the steps that follow.
    c.Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0)
        .Turn(kRightArm, 30, 0, -15)
        .Turn(kLeftArm, 30, 0, 15)
        .Turn(kHead, 0, 0, 0);
}

// A roll over the ground: a whole turn `axis` * 360 about the tucked body's
// middle while travelling `travel`, then steps back to the start.
AnimationClip GroundRoll(vec3 axis, vec3 travel) {
    // Keyed every eighth of a turn, each key resting on the ground, so the
    // straight lines between keys stay close to rolling.
    ClipBuilder c(1.3f, Curve::Linear);
    const vec3 center(0, 14, 0);
    // A lean of 12 degrees in the direction of the roll starts the tumble: forward for an axis of
    // x = -1, backward for x = 1.
    c.At(0.15f).Turn(kBody, 12 * axis.x, 0, 12 * axis.z);
    Tuck(c);
    c.Ground();
    for (int step = 1; step <= 8; ++step) {
        const float f = static_cast<float>(step) / 8.0f;
        // Step 2, for example, comes at 0.275 s with a turn of 90 degrees and a quarter of the
        // way, 2.5 units out of 10. Step 8 completes the turn at 0.65 s.
        c.At(0.15f + 0.0625f * static_cast<float>(step)).TurnBodyAbout(axis * (360.0f * f), center, travel * f);
        Tuck(c);
        // Has to follow both the turn and Tuck(), because the lowest corner depends on the whole
        // pose.
        c.Ground();
    }
    // After a whole turn the offset about the centre cancels out and only `travel` remains, so the
    // figure stands at its normal height without Ground().
    c.At(0.8f).TurnBodyAbout(axis * 360.0f, center, travel);
    Untuck(c);
    StepsBack(c, 0.8f, 1.3f, travel, vec3(0.0f));
    // Keeps the body at the whole turn up to the end; otherwise Build() would put 0 there and the
    // roll would unwind during the steps back.
    c.At(1.3f).Turn(kBody, 360 * axis.x, 360 * axis.y, 360 * axis.z).Move(kBody, 0, 0, 0);
    return c.Build();
}

AnimationClip Backflip() {
    ClipBuilder c(1.4f, Curve::Linear);
    const vec3 center(0, 16, 0);
    c.At(0.15f)
        .Turn(kBody, -10, 0, 0)
        .Turn(kRightArm, -50, 0, -10)
        .Turn(kLeftArm, -50, 0, 10)
        .Turn(kRightLeg, 30, 0, 0)
        .Turn(kLeftLeg, -25, 0, 0)
        .Move(kBody, 0, 0, 0)
        .Ground();
    // The shift draws the jump: up 6, 12, 12, 7 and 0 units, while z runs from 2 to 8 backward.
    // The airborne keys leave out Ground(), which would flatten that arc.
    c.At(0.3f)
        .TurnBodyAbout({60, 0, 0}, center, {0, 6, 2})
        .Turn(kRightArm, 170, 0, -10)
        .Turn(kLeftArm, 170, 0, 10);
    // From 0.3 to 0.66 each 0.12 s adds 90 degrees, an even spin; the last 30 degrees take 0.1 s,
    // up to the landing.
    c.At(0.42f).TurnBodyAbout({150, 0, 0}, center, {0, 12, 4});
    Tuck(c);
    c.At(0.54f).TurnBodyAbout({240, 0, 0}, center, {0, 12, 6});
    Tuck(c);
    c.At(0.66f).TurnBodyAbout({330, 0, 0}, center, {0, 7, 7});
    c.Turn(kRightLeg, 20, 0, 0)
        .Turn(kLeftLeg, 20, 0, 0)
        .Turn(kRightArm, 60, 0, -20)
        .Turn(kLeftArm, 60, 0, 20)
        .Turn(kHead, 0, 0, 0);
    c.At(0.76f)
        .TurnBodyAbout({360, 0, 0}, center, {0, 0, 8})
        .Turn(kRightArm, 40, 0, -25)
        .Turn(kLeftArm, 40, 0, 25);
    // Landing with one leg forward and one back lowers the hips a little, so the height is taken
    // from the pose.
    c.Turn(kRightLeg, 30, 0, 0).Turn(kLeftLeg, -25, 0, 0).Ground();
    c.At(0.9f).Move(kBody, 0, 0, 8).Turn(kRightArm, 20, 0, -10).Turn(kLeftArm, 20, 0, 10);
    StepsBack(c, 0.9f, 1.4f, {0, 0, 8}, vec3(0.0f));
    // As in the ground roll, the body ends on 360 so that Build() adds no 0 key.
    c.At(1.4f).Turn(kBody, 360, 0, 0).Move(kBody, 0, 0, 0);
    return c.Build();
}

// ---- Deaths ----

// Down over `fallen` (body angles) about `pivot` on the ground, lying there,
// and up again at the end.
// The limbs must be keyed first: each moment is set on the ground as it
// stands.
void FallAndRise(ClipBuilder& c, vec3 fallen, vec3 pivot, vec3 start) {
    // The fractions are written as ninetieths so that they read as degrees for a fall of 90: 35,
    // 75, then flat. The times are fixed, so the clip must last longer than 1.35 s, or At() would
    // press the last keys together at its end.
    c.At(0.3f).TurnBodyAbout(fallen * (35.0f / 90.0f), pivot, start).Ground();
    c.At(0.45f).TurnBodyAbout(fallen * (75.0f / 90.0f), pivot, start).Ground();
    c.At(0.55f).TurnBodyAbout(fallen, pivot, start).Ground();
    // A small bounce: the body comes back to 85 degrees with its lowest corner 0.8 above the
    // ground, and lies flat again at 0.7.
    c.At(0.62f).TurnBodyAbout(fallen * (85.0f / 90.0f), pivot, start).Ground(0.8f);
    c.At(0.7f).TurnBodyAbout(fallen, pivot, start).Ground();
    c.At(1.1f).TurnBodyAbout(fallen, pivot, start).Ground();
    // Halfway up again, 20 degrees from standing; Build() adds the rest pose at the end.
    c.At(1.35f).TurnBodyAbout(fallen * (20.0f / 90.0f), pivot, start * 0.5f).Ground();
}

AnimationClip FallBackward() {
    ClipBuilder c(1.5f);
    c.At(0.12f)
        .Turn(kBody, 10, 0, 0)
        .Move(kBody, 0, 0, 1)
        .Turn(kHead, 20, 0, 0)
        .Turn(kRightArm, 40, 0, -30)
        .Turn(kLeftArm, 40, 0, 30);
    // The same limb pose at 0.55 and 1.1 keeps arms and legs spread while the figure lies. These
    // keys must exist before FallAndRise(), whose Ground() calls sample the limbs; Key() sorts by
    // time, so writing later moments first does no harm.
    for (float t : {0.55f, 1.1f}) {
        c.At(t)
            .Turn(kRightArm, 0, 0, -70)
            .Turn(kLeftArm, 0, 0, 70)
            .Turn(kRightLeg, 0, 0, -8)
            .Turn(kLeftLeg, 0, 0, 8)
            .Turn(kHead, 10, 0, 0);
    }
    // The pivot is the heels' edge: the leg boxes are 4 deep and centred on z = 0, so their back
    // reaches z = 2.
    FallAndRise(c, {90, 0, 0}, {0, 0, 2}, {0, 0, 1});
    return c.Build();
}

AnimationClip KneelAndFall() {
    ClipBuilder c(1.5f);
    c.At(0.1f)
        .Turn(kBody, -10, 0, 0)
        .Turn(kHead, -15, 0, 0)
        .Turn(kRightArm, 30, 0, -10)
        .Turn(kLeftArm, 30, 0, 10);
    // On the knees: the hips drop and the legs fold back.
    c.At(0.3f)
        .Move(kBody, 0, -5, 0)
        .Turn(kBody, -10, 0, 0)
        .Turn(kRightLeg, -70, 0, 0)
        .Turn(kLeftLeg, -70, 0, 0)
        .Ground();
    // Then over onto the face, about the ground under the knees.
    const vec3 knees(0, -5, 0);
    // The pivot is given before the shift by `knees`. A turn leaves its pivot in place, so (0, 5,
    // -2) moved by (0, -5, 0) ends at (0, 0, -2), the spot on the ground the figure tips over,
    // before Ground() adjusts the height.
    const vec3 pivot = vec3(0, 0, -2) - knees;
    c.At(0.5f)
        .TurnBodyAbout({-40, 0, 0}, pivot, knees)
        .Turn(kRightLeg, -40, 0, 0)
        .Turn(kLeftLeg, -40, 0, 0)
        .Ground();
    // With the body face down, arms at 180 stretch out beyond the head.
    c.At(0.65f)
        .TurnBodyAbout({-90, 0, 0}, pivot, knees + vec3(0, 0.5f, 0))
        .Turn(kRightLeg, -10, 0, 0)
        .Turn(kLeftLeg, -10, 0, 0)
        .Turn(kRightArm, 180, 0, -10)
        .Turn(kLeftArm, 180, 0, 10)
        .Turn(kHead, 10, 0, 0)
        .Ground();
    // Bounces like FallAndRise(): 5 degrees back up and 0.8 off the ground, then flat at 0.8 s.
    c.At(0.72f).TurnBodyAbout({-85, 0, 0}, pivot, knees).Ground(0.8f);
    c.At(0.8f).TurnBodyAbout({-90, 0, 0}, pivot, knees).Ground();
    c.At(1.1f)
        .TurnBodyAbout({-90, 0, 0}, pivot, knees + vec3(0, 0.5f, 0))
        .Turn(kRightArm, 175, 0, -12)
        .Turn(kLeftArm, 178, 0, 10)
        .Turn(kRightLeg, -10, 0, 0)
        .Turn(kLeftLeg, -10, 0, 0)
        .Turn(kHead, 10, 0, 0)
        .Ground();
    // The shift shrinks to a fifth, so the body moves back over its starting place while it rises.
    c.At(1.35f)
        .TurnBodyAbout({-20, 0, 0}, pivot, knees * 0.2f)
        .Turn(kRightArm, 20, 0, -10)
        .Turn(kLeftArm, 20, 0, 10)
        .Turn(kHead, -5, 0, 0)
        .Turn(kRightLeg, 0, 0, 0)
        .Turn(kLeftLeg, 0, 0, 0)
        .Ground();
    return c.Build();
}

AnimationClip FallSideways() {
    // Struck from the left, over onto the right side, the right arm flung
    // up so it ends under the head.
    ClipBuilder c(1.5f);
    c.At(0.12f)
        .Turn(kBody, 0, 10, 10)
        .Turn(kHead, 0, 0, 20)
        .Turn(kLeftArm, 0, 0, 40)
        .Turn(kRightArm, 0, 0, -60);
    for (float t : {0.55f, 1.1f}) {
        c.At(t)
            .Turn(kRightArm, 0, 0, -170)
            .Turn(kLeftArm, 15, 0, 10)
            .Turn(kLeftLeg, 12, 0, -10)
            .Turn(kRightLeg, -5, 0, 0)
            .Turn(kHead, 0, 0, 10);
    }
    // A turn of 90 about z tips the figure to its right. The pivot is the outer edge of the right
    // foot: the box is centred on x = -2 and 4 wide, so it ends at -4.
    FallAndRise(c, {0, 0, 90}, {-4, 0, 0}, {0, 0, 0});
    return c.Build();
}

AnimationClip Collapse() {
    // Staggers back, sits down hard and slumps forward.
    ClipBuilder c(1.5f);
    c.At(0.15f)
        .Move(kBody, 0, 0, 2)
        .Turn(kBody, 12, 0, 0)
        .Turn(kHead, 15, 0, 0)
        .Turn(kRightArm, 25, 0, -25)
        .Turn(kLeftArm, 25, 0, 25);
    c.At(0.35f)
        .Move(kBody, 0, 0, 3)
        .Turn(kBody, -5, -15, 0)
        .Turn(kHead, -20, 0, 0)
        .Turn(kRightLeg, 10, 0, 0)
        .Turn(kLeftLeg, -10, 0, 0);
    // The legs point forward at 85 while the body stays almost upright, so the figure sits.
    // Ground() brings it down until its lowest corner touches the floor.
    c.At(0.6f)
        .Move(kBody, 0, -10, 3)
        .Turn(kBody, 10, -10, 0)
        .Turn(kRightLeg, 85, 0, -8)
        .Turn(kLeftLeg, 85, 0, 8)
        .Turn(kRightArm, -20, 0, -20)
        .Turn(kLeftArm, -20, 0, 20)
        .Turn(kHead, -10, 0, 0)
        .Ground();
    // No new pose: Ground() keys each bone that already moves as it stands, half a unit above the
    // floor, for a short bounce after the sitting down.
    c.At(0.72f).Ground(0.5f);
    c.At(0.85f)
        .Move(kBody, 0, -10, 3)
        .Turn(kBody, -25, -10, 5)
        .Turn(kHead, -40, 0, 10)
        .Turn(kRightArm, 5, 0, -5)
        .Turn(kLeftArm, 5, 0, 5)
        .Turn(kRightLeg, 85, 0, -8)
        .Turn(kLeftLeg, 85, 0, 8)
        .Ground();
    // Repeats the pose of 0.85 so that the slump is held for a quarter second.
    c.At(1.1f)
        .Move(kBody, 0, -10, 3)
        .Turn(kBody, -25, -10, 5)
        .Turn(kHead, -40, 0, 10)
        .Turn(kRightLeg, 85, 0, -8)
        .Turn(kLeftLeg, 85, 0, 8)
        .Turn(kRightArm, 5, 0, -5)
        .Turn(kLeftArm, 5, 0, 5)
        .Ground();
    c.At(1.35f)
        .Move(kBody, 0, -3, 1.5f)
        .Turn(kBody, -15, 0, 0)
        .Turn(kRightLeg, 30, 0, 0)
        .Turn(kLeftLeg, 30, 0, 0)
        .Turn(kHead, -5, 0, 0)
        .Turn(kRightArm, 15, 0, -10)
        .Turn(kLeftArm, 15, 0, 10)
        .Ground();
    return c.Build();
}

// ---- Mirroring and the controller ----

std::string Numbered(const char* stem, int n) {
    char name[32];
    // Two digits with a leading zero: "Attack" and 1 give "Attack_01". A name longer than 31
    // characters would be cut off.
    std::snprintf(name, sizeof name, "%s_%02d", stem, n);
    return name;
}

}  // namespace

AnimationClip Mirrored(const AnimationClip& clip) {
    // The copy keeps the length, curve and loop flag; only the bones are filled in again, under
    // their swapped names.
    AnimationClip out = clip;
    out.bones.clear();
    for (const auto& [bone, track] : clip.bones) {
        std::string name = bone;
        // The second test must be an else: a name just changed to "Left" would otherwise be
        // changed straight back. Head and Body keep their names.
        if (name.starts_with("Right")) {
            name.replace(0, 5, "Left");
        } else if (name.starts_with("Left")) {
            name.replace(0, 4, "Right");
        }
        dl::BoneTrack mirrored = track;
        // Reflecting left and right keeps turns about x and reverses those about y and z. A right
        // arm at (0, -120, -90) becomes a left arm at (0, 120, 90). Adding 0.0f turns a negative
        // zero into a plain one.
        for (auto& k : mirrored.euler) k.value = {k.value.x, -k.value.y + 0.0f, -k.value.z + 0.0f};
        for (auto& k : mirrored.offset) k.value = {-k.value.x + 0.0f, k.value.y, k.value.z};
        out.bones.emplace(std::move(name), std::move(mirrored));
    }
    return out;
}

dl::AnimatorController FigureController() {
    dl::AnimatorController c;
    c.idle = "Idle";
    c.blend = 0.15f;
    c.clips.emplace("Idle", Idle());

    // The position decides the name: the first entry becomes Attack_01, the last Attack_18.
    // Inserting a move in the middle renames all that follow, so a new one belongs at the end,
    // with both 18s raised.
    const AnimationClip attacks[18] = {
        OverheadChop(), SlashAcross(), Backhand(),    Thrust(),         RisingCut(),
        SpinSlash(),    JumpSlam(),    DoubleJab(),   DiagonalCut(),    FrontKick(),
        SideKick(),     Roundhouse(),  LungeStab(),   TwoHandedSmash(), ShoulderCharge(),
        JabCross(),     LowSweep(),    GroundStrike()};
    for (int i = 0; i < 18; ++i) {
        const std::string name = Numbered("Attack", i + 1);
        c.clips.emplace(name, attacks[i]);
        c.triggers.emplace(name, name);
    }
    c.clips.emplace("Combo_01", BladeCombo());
    c.clips.emplace("Combo_02", StrikeCombo());
    c.clips.emplace("Damage_01", HitFront(false));
    c.clips.emplace("Damage_02", HitFront(true));
    c.clips.emplace("Damage_Left_01", HitLeft(false));
    c.clips.emplace("Damage_Left_02", HitLeft(true));
    c.clips.emplace("Damage_Right_01", Mirrored(HitLeft(false)));
    c.clips.emplace("Damage_Right_02", Mirrored(HitLeft(true)));
    c.clips.emplace("Dash", Dash());
    c.clips.emplace("Dead_01", FallBackward());
    c.clips.emplace("Dead_02", KneelAndFall());
    c.clips.emplace("Dead_03", FallSideways());
    c.clips.emplace("Dead_04", Collapse());
    // The axis and the travel must agree, or the figure would spin against its own motion. A turn
    // of x = 1 tips it backward, so it travels toward positive z; the front roll reverses both,
    // and the side rolls use z with x in the same way.
    c.clips.emplace("Rolling_Back_01", GroundRoll({1, 0, 0}, {0, 0, 10}));
    c.clips.emplace("Rolling_Back_02", Backflip());
    c.clips.emplace("Rolling_Front", GroundRoll({-1, 0, 0}, {0, 0, -10}));
    c.clips.emplace("Rolling_Left", GroundRoll({0, 0, -1}, {10, 0, 0}));
    c.clips.emplace("Rolling_Right", GroundRoll({0, 0, 1}, {-10, 0, 0}));
    c.clips.emplace("Step_Back", StepBack());
    c.clips.emplace("Step_Left", StepLeft());
    c.clips.emplace("Step_Right", Mirrored(StepLeft()));

    // Every move but the idle loop is also a parameter of its own name.
    for (const auto& [name, clip] : c.clips) {
        // Must run after the last clip is added, since a clip added later would get no parameter.
        // The attacks end up both here and among the triggers.
        if (name != c.idle) c.bools.emplace(name, name);
    }
    return c;
}

}  // namespace animgen
