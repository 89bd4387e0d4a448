#include "main/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "main/SceneMainManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "platform/ui/UiRect.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"

namespace dl {
namespace {

// Clip sampling for the reach: finer than a frame at 60 Hz.
constexpr float REACH_STEP = 1.0f / 120.0f;
// Figure pixels the reach is widened by, for the blend between clips.
constexpr float REACH_SLACK = 0.75f;

// The window less a band for each active element of `clear`.
ScreenRect FreePart(const ScreenRect& window, const std::vector<UiRect*>& clear) {
    ScreenRect free = window;
    auto area = [](const ScreenRect& r) {
        const glm::vec2 s = glm::max(r.size(), glm::vec2(0.0f));
        return s.x * s.y;
    };
    for (const UiRect* element : clear) {
        if (!element || !element->gameObject().activeInHierarchy()) continue;
        const ScreenRect& e = element->screenRect();
        const bool overlaps = e.min.x < free.max.x && e.max.x > free.min.x && e.min.y < free.max.y &&
                              e.max.y > free.min.y;
        if (!overlaps) continue;
        ScreenRect cuts[4] = {free, free, free, free};
        cuts[0].min.y = e.max.y;  // a band along the top
        cuts[1].max.y = e.min.y;  // along the bottom
        cuts[2].min.x = e.max.x;  // along the left
        cuts[3].max.x = e.min.x;  // along the right
        free = *std::max_element(std::begin(cuts), std::end(cuts),
                                 [&](const ScreenRect& a, const ScreenRect& b) { return area(a) < area(b); });
    }
    const float margin = window.size().y * CameraFraming::FRAME_MARGIN;
    free.min += margin;
    free.max -= margin;
    return free;
}

// The camera position, for a camera turned `turn` with vertical field of
// view `fovY` on a window of `aspect`, from which every point of `points`
// appears inside `ndc` (GL's normalised device x and y, min to max) and the
// points come as close as that allows. In the camera's axes (right r, up
// u, forward f) a position a r + b u + c f sees point p at
//   x = (r.p - a) / ((f.p - c) tx),  y = (u.p - b) / ((f.p - c) ty),
// so each edge of `ndc` bounds a linear form of (a, c) or (b, c): the
// nearest c both axes allow, then a and b in the middle of their ranges.
glm::vec3 FitPosition(const std::vector<glm::vec3>& points, const glm::quat& turn, float fovY, float aspect,
                      glm::vec2 ndcMin, glm::vec2 ndcMax) {
    const glm::vec3 r = turn * glm::vec3(1, 0, 0), u = turn * glm::vec3(0, 1, 0), f = turn * glm::vec3(0, 0, 1);
    const float ty = std::tan(glm::radians(fovY) * 0.5f), tx = ty * aspect;
    constexpr float inf = std::numeric_limits<float>::infinity();
    float xLow = inf, xHigh = -inf, yLow = inf, yHigh = -inf, nearest = inf;
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(f, p);
        xLow = std::min(xLow, glm::dot(r, p) - ndcMin.x * tx * depth);
        xHigh = std::max(xHigh, glm::dot(r, p) - ndcMax.x * tx * depth);
        yLow = std::min(yLow, glm::dot(u, p) - ndcMin.y * ty * depth);
        yHigh = std::max(yHigh, glm::dot(u, p) - ndcMax.y * ty * depth);
        nearest = std::min(nearest, depth);
    }
    const glm::vec2 span = glm::max(ndcMax - ndcMin, glm::vec2(1e-3f));
    const float c = std::min({(xLow - xHigh) / (span.x * tx), (yLow - yHigh) / (span.y * ty), nearest - 0.5f});
    const float a = 0.5f * (xHigh + ndcMax.x * tx * c + xLow + ndcMin.x * tx * c);
    const float b = 0.5f * (yHigh + ndcMax.y * ty * c + yLow + ndcMin.y * ty * c);
    return a * r + b * u + c * f;
}

}  // namespace

void CameraFraming::Describe(ClassBuilder<CameraFraming>& c) {
    c.Field("manager", &CameraFraming::manager)
        .Field("pageClear", &CameraFraming::pageClear)
        .Field("showClear", &CameraFraming::showClear)
        .Field("pagePitch", &CameraFraming::pagePitch)
        .Field("showPitch", &CameraFraming::showPitch);
}

std::vector<glm::vec3> CameraFraming::PagePoints() {
    std::vector<glm::vec3> points;
    for (const CubeDude* figure : manager->catalogueFigures()) {
        if (!figure || !figure->gameObject().activeInHierarchy()) continue;
        const auto* animator = figure->GetComponent<Animator>();
        const AnimatorController* clips = animator ? animator->controllerData() : nullptr;
        auto known = reach_.find(clips);
        if (known == reach_.end()) {
            known = reach_.emplace(clips, ClipReach(clips ? *clips : AnimatorController{}, REACH_STEP, REACH_SLACK)).first;
        }
        const glm::mat4 toWorld = figure->transform().LocalToWorldMatrix() *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(FIGURE_PIXEL));
        for (const glm::vec3& c : known->second.Corners()) points.emplace_back(toWorld * glm::vec4(c, 1.0f));
    }
    return points;
}

std::vector<glm::vec3> CameraFraming::ShowPoints() const {
    const Character* figure = manager->characterShow;
    const glm::vec3 axis = manager->showBody ? manager->showBody->position() : figure->transform().position();
    // Each corner sweeps a circle about the axis as the body spins; the
    // polygon of each circle's tangents holds it.
    const float outer = 1.0f / std::cos(glm::pi<float>() / PRISM_SIDES);
    std::vector<glm::vec3> points;
    for (const glm::vec3& c : ShowcaseCorners(*figure, services().resources)) {
        const float radius = glm::length(glm::vec2(c.x - axis.x, c.z - axis.z)) * outer;
        for (int i = 0; i < PRISM_SIDES; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / PRISM_SIDES;
            points.push_back({axis.x + radius * std::cos(angle), c.y, axis.z + radius * std::sin(angle)});
        }
    }
    return points;
}

void CameraFraming::Update() {
    auto* camera = GetComponent<Camera>();
    if (!manager || !camera || !manager->panelIndex || !manager->panelShow || !manager->characterShow) return;
    const bool page = manager->panelIndex->activeInHierarchy();
    const bool show = manager->characterShow->gameObject().activeInHierarchy();
    if (!page && !show) return;
    const auto* panel = (page ? manager->panelIndex : manager->panelShow)->GetComponent<UiRect>();
    if (!panel) return;
    const ScreenRect window = panel->screenRect();
    const glm::vec2 size = window.size();
    if (size.x < 1 || size.y < 1) return;

    const std::vector<glm::vec3> points = page ? PagePoints() : ShowPoints();
    if (points.empty()) return;
    const ScreenRect free = FreePart(window, page ? pageClear : showClear);
    const glm::vec2 ndcMin{2 * (free.min.x - window.min.x) / size.x - 1, 1 - 2 * (free.max.y - window.min.y) / size.y};
    const glm::vec2 ndcMax{2 * (free.max.x - window.min.x) / size.x - 1, 1 - 2 * (free.min.y - window.min.y) / size.y};

    glm::quat heading(1.0f, 0.0f, 0.0f, 0.0f);
    if (!page) {
        if (const SceneObject* rig = gameObject().parent()) heading = rig->transform().rotation();
    }
    const glm::quat turn = heading * Transform::EulerToQuat({page ? pagePitch : showPitch, 0.0f, 0.0f});
    transform().SetRotation(turn);
    transform().SetPosition(FitPosition(points, turn, camera->fieldOfView, size.x / size.y, ndcMin, ndcMax));
}

}  // namespace dl
