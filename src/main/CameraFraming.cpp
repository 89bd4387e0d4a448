#include "main/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// Where the camera goes for one framing, and how far that is from the
// middle of what it frames: the nearer, the larger the figures.
struct Shot {
    glm::vec3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
};

// The camera position, for a camera turned `turn` with vertical field of
// view `fovY`, from which every point of `points` appears inside `free`
// (window pixels, less the margin) and the points come as close as that
// allows. In the camera's axes (right r, up u, forward f) a position
// a r + b u + c f sees point p at normalised device coordinates
//   x = (r.p - a) / ((f.p - c) tx),  y = (u.p - b) / ((f.p - c) ty),
// so each edge of `free` bounds a linear form of (a, c) or (b, c): the
// nearest c both axes allow, then a and b in the middle of their ranges.
Shot Fit(const std::vector<glm::vec3>& points, const glm::quat& turn, float fovY, const ScreenRect& window,
         ScreenRect free) {
    const float margin = window.size().y * CameraFraming::FRAME_MARGIN;
    free.min += margin;
    free.max -= margin;
    const glm::vec2 size = window.size();
    if (points.empty() || free.size().x <= 0 || free.size().y <= 0) return {};
    const glm::vec2 ndcMin{2 * (free.min.x - window.min.x) / size.x - 1, 1 - 2 * (free.max.y - window.min.y) / size.y};
    const glm::vec2 ndcMax{2 * (free.max.x - window.min.x) / size.x - 1, 1 - 2 * (free.min.y - window.min.y) / size.y};

    const glm::vec3 r = turn * glm::vec3(1, 0, 0), u = turn * glm::vec3(0, 1, 0), f = turn * glm::vec3(0, 0, 1);
    const float ty = std::tan(glm::radians(fovY) * 0.5f), tx = ty * size.x / size.y;
    constexpr float inf = std::numeric_limits<float>::infinity();
    float xLow = inf, xHigh = -inf, yLow = inf, yHigh = -inf, nearest = inf, middle = 0;
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(f, p);
        xLow = std::min(xLow, glm::dot(r, p) - ndcMin.x * tx * depth);
        xHigh = std::max(xHigh, glm::dot(r, p) - ndcMax.x * tx * depth);
        yLow = std::min(yLow, glm::dot(u, p) - ndcMin.y * ty * depth);
        yHigh = std::max(yHigh, glm::dot(u, p) - ndcMax.y * ty * depth);
        nearest = std::min(nearest, depth);
        middle += depth;
    }
    middle /= static_cast<float>(points.size());
    const glm::vec2 span = ndcMax - ndcMin;
    const float c = std::min({(xLow - xHigh) / (span.x * tx), (yLow - yHigh) / (span.y * ty), nearest - 0.5f});
    const float a = 0.5f * (xHigh + ndcMax.x * tx * c + xLow + ndcMin.x * tx * c);
    const float b = 0.5f * (yHigh + ndcMax.y * ty * c + yLow + ndcMin.y * ty * c);
    return {a * r + b * u + c * f, middle - c};
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Holds(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
           outer.max.y >= inner.max.y;
}

// The largest rectangles of the window that meet none of `clear` and cross
// its middle (hold its vertical centre line; any, when none does): each
// edge lies on the window's or on an element's far side, and none lies
// inside another. A larger free part never frames worse, so the best
// framing is in one of these.
std::vector<ScreenRect> FreeParts(const ScreenRect& window, const std::vector<ScreenRect>& clear) {
    std::vector<float> lefts{window.min.x}, rights{window.max.x}, tops{window.min.y}, bottoms{window.max.y};
    for (const ScreenRect& e : clear) {
        lefts.push_back(e.max.x);
        rights.push_back(e.min.x);
        tops.push_back(e.max.y);
        bottoms.push_back(e.min.y);
    }
    std::vector<ScreenRect> free;
    for (float left : lefts) {
        for (float right : rights) {
            for (float top : tops) {
                for (float bottom : bottoms) {
                    const ScreenRect r{{left, top}, {right, bottom}};
                    if (r.min.x < window.min.x || r.max.x > window.max.x || r.min.y < window.min.y ||
                        r.max.y > window.max.y || r.size().x <= 0 || r.size().y <= 0) {
                        continue;
                    }
                    if (std::any_of(clear.begin(), clear.end(), [&](const ScreenRect& e) { return Overlaps(r, e); })) {
                        continue;
                    }
                    free.push_back(r);
                }
            }
        }
    }
    const float middle = window.center().x;
    auto crosses = [&](const ScreenRect& r) { return r.min.x <= middle && r.max.x >= middle; };
    if (std::any_of(free.begin(), free.end(), crosses)) {
        free.erase(std::remove_if(free.begin(), free.end(), [&](const ScreenRect& r) { return !crosses(r); }),
                   free.end());
    }
    std::vector<ScreenRect> largest;
    for (const ScreenRect& r : free) {
        const bool inside = std::any_of(free.begin(), free.end(), [&](const ScreenRect& o) {
            return !(o == r) && Holds(o, r);
        });
        const bool seen = std::find(largest.begin(), largest.end(), r) != largest.end();
        if (!inside && !seen) largest.push_back(r);
    }
    return largest;
}

std::vector<ScreenRect> ActiveRects(const std::vector<UiRect*>& elements) {
    std::vector<ScreenRect> rects;
    for (const UiRect* element : elements) {
        if (element && element->gameObject().activeInHierarchy()) rects.push_back(element->screenRect());
    }
    return rects;
}

}  // namespace

void CameraFraming::Describe(ClassBuilder<CameraFraming>& c) {
    c.Field("manager", &CameraFraming::manager)
        .Field("window", &CameraFraming::window)
        .Field("pageClear", &CameraFraming::pageClear)
        .Field("showClear", &CameraFraming::showClear)
        .Field("cellSize", &CameraFraming::cellSize)
        .Field("pagePitch", &CameraFraming::pagePitch)
        .Field("showPitch", &CameraFraming::showPitch);
}

std::vector<CubeDude*> CameraFraming::ShownFigures() const {
    std::vector<CubeDude*> shown;
    for (CubeDude* figure : manager->catalogueFigures()) {
        if (figure && figure->gameObject().activeInHierarchy()) shown.push_back(figure);
    }
    return shown;
}

void CameraFraming::Arrange(const std::vector<CubeDude*>& figures, int columns) const {
    const int count = static_cast<int>(figures.size());
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * cellSize.x;
        const float z = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cellSize.y;
        Transform& t = figures[i]->transform();
        t.SetLocalPosition({x, t.localPosition().y, z});
    }
}

std::vector<glm::vec3> CameraFraming::PagePoints(const std::vector<CubeDude*>& figures) {
    std::vector<glm::vec3> points;
    for (const CubeDude* figure : figures) {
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

std::vector<glm::vec2> CameraFraming::SpinProfile(glm::vec3 axis) const {
    // Each corner sweeps a circle about the axis as the body spins: (height
    // above the axis's point, radius). The circles of the profile's upper
    // hull hold all the others' hull.
    std::vector<glm::vec2> profile;
    for (const glm::vec3& c : ShowcaseCorners(*manager->characterShow, services().resources)) {
        profile.push_back({c.y - axis.y, glm::length(glm::vec2(c.x - axis.x, c.z - axis.z))});
    }
    std::sort(profile.begin(), profile.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull;
    for (glm::vec2 p : profile) {
        while (hull.size() >= 2) {
            const glm::vec2 o = hull[hull.size() - 2], a = hull.back();
            if ((a.x - o.x) * (p.y - o.y) - (a.y - o.y) * (p.x - o.x) < 0) break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    return hull;
}

std::optional<CameraFraming::Framed> CameraFraming::Frame(const Inputs& in, const std::vector<CubeDude*>& figures) {
    const glm::quat turn = Transform::EulerToQuat({in.pitch, 0.0f, 0.0f});
    const std::vector<ScreenRect> parts = FreeParts(in.window, in.clear);
    auto frame = [&](const std::vector<glm::vec3>& points) {
        Shot nearest;
        for (const ScreenRect& part : parts) {
            const Shot shot = Fit(points, turn, in.fieldOfView, in.window, part);
            if (shot.distance < nearest.distance) nearest = shot;
        }
        return nearest;
    };
    Framed best;
    Shot shot;
    if (in.page) {
        for (int columns = 1; columns <= static_cast<int>(figures.size()); ++columns) {
            Arrange(figures, columns);
            const Shot tried = frame(PagePoints(figures));
            if (tried.distance < shot.distance) {
                shot = tried;
                best.columns = columns;
            }
        }
        if (best.columns > 0) Arrange(figures, best.columns);
    } else {
        // Each circle of the profile as a polygon of tangents about the
        // axis, in the axes of the rig's heading.
        const float outer = 1.0f / std::cos(glm::pi<float>() / PRISM_SIDES);
        std::vector<glm::vec3> points;
        for (glm::vec2 ring : in.profile) {
            for (int i = 0; i < PRISM_SIDES; ++i) {
                const float angle = glm::two_pi<float>() * static_cast<float>(i) / PRISM_SIDES;
                points.push_back({ring.y * outer * std::cos(angle), ring.x, ring.y * outer * std::sin(angle)});
            }
        }
        shot = frame(points);
    }
    if (!std::isfinite(shot.distance)) return std::nullopt;
    best.position = shot.position;
    return best;
}

void CameraFraming::Update() {
    auto* camera = GetComponent<Camera>();
    if (!manager || !window || !camera || !manager->panelIndex || !manager->characterShow) return;
    const bool page = manager->panelIndex->activeInHierarchy();
    const bool show = manager->characterShow->gameObject().activeInHierarchy();
    if (!page && !show) return;

    Inputs in;
    in.page = page;
    in.window = window->screenRect();
    in.clear = ActiveRects(page ? pageClear : showClear);
    in.fieldOfView = camera->fieldOfView;
    in.pitch = page ? pagePitch : showPitch;
    if (in.window.size().x < 1 || in.window.size().y < 1) return;
    std::vector<CubeDude*> figures;
    glm::vec3 axis{0.0f};
    glm::quat heading(1.0f, 0.0f, 0.0f, 0.0f);
    if (page) {
        figures = ShownFigures();
        in.figures = static_cast<int>(figures.size());
        if (const SceneObject* parent = figures.empty() ? nullptr : figures.front()->gameObject().parent()) {
            in.place = parent->transform().LocalToWorldMatrix();
        }
    } else {
        axis = manager->showBody ? manager->showBody->position() : manager->characterShow->transform().position();
        in.profile = SpinProfile(axis);
        if (const SceneObject* rig = gameObject().parent()) heading = rig->transform().rotation();
    }
    if (!(in == inputs_)) {
        inputs_ = in;
        framed_ = Frame(in, figures);
    }
    if (!framed_) return;
    const glm::quat turn = Transform::EulerToQuat({in.pitch, 0.0f, 0.0f});
    transform().SetRotation(heading * turn);
    transform().SetPosition(page ? framed_->position : axis + heading * framed_->position);
}

}  // namespace dl
