#pragma once
// Sky and BlobShadow: the world around the figures. The renderer reads them
// every frame (step 8, Scene.h); they do nothing themselves. Main thread
// only.
//
// Sky: the first active one in tree order is the colour the first camera
// clears to, in place of its clearColor, and the colour the surfaces fade
// into with their depth from the camera: untouched nearer than fogStart,
// wholly `color` from fogEnd on. With fogEnd short of a camera's farClip
// the ground's far edge never shows, whichever way the camera turns.
// Without a Sky nothing is fogged.
//
// BlobShadow: a soft dark patch on the ground under its object, as the
// scene's DirectionalLight casts it: a disc of `radius` scene units
// (times the object's world scale along x) on the horizontal plane through
// the object's position, its centre shifted away from the light and
// stretched along the light's way the lower the light stands, darkest
// (`darkness`, the share of light it takes) in the middle and fading to
// nothing at its rim. Drawn over the surfaces already there and under
// "cutout" ones; without a DirectionalLight there is none.

#include "platform/Color.h"
#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;

class Sky : public Component {
public:
    Color color{0.62f, 0.8f, 0.97f, 1.0f};
    float fogStart = 20;
    float fogEnd = 70;

    static void Describe(ClassBuilder<Sky>& c);
};

class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float darkness = 0.45f;

    static void Describe(ClassBuilder<BlobShadow>& c);
};

}  // namespace dl
