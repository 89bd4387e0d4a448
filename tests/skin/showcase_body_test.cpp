// The twelve-box body of the showcase figure, built from the real
// ShowcaseFigure prefab (written by figuregen): its boxes and faces, the
// face rectangles against the Minecraft layout and against the box table
// they are made from, for classic and slim arms, and what every face shows
// after each load.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Material.h"
#include "platform/SceneObject.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/Character.h"
#include "skin/SkinBoxes.h"
#include "skin/SkinLayout.h"
#include "skin/Surface.h"

#include "../support/PngFiles.h"
#include "../support/SkinImages.h"
#include "../support/TestEngine.h"

namespace dl {
namespace {

using testkit::AllClear;
using testkit::Describe;
using testkit::ExpectedBlock;
using testkit::ExpectedConversion;
using testkit::SameImage;
using testkit::SharedTagged;
using testkit::ShowsBlock;

// The boxes of a Minecraft skin as the format defines them: (u, v) is the
// box's corner in PNG coordinates (top row 0), then its width, height and
// depth. Listed in the body's `parts` order.
struct BoxLayout {
    const char* object;  // child of the Body object
    // The six faces unfold from (u, v) into an area 2 * (w + d) wide and d + h high, so the 8x8x8
    // head takes 32x16 pixels of the skin.
    int u, v, w, h, d;
};
// Entries 0 to 5 are the first layer and entry i + 6 is the second layer of the same part, with
// the same size and another corner. TableBoxOf and the indices in kSlimArms depend on this order.
constexpr BoxLayout kBoxes[12] = {
    {"Head", 0, 0, 8, 8, 8},       {"Torso", 16, 16, 8, 12, 4},    {"LeftArm", 32, 48, 4, 12, 4},
    {"RightArm", 40, 16, 4, 12, 4}, {"LeftLeg", 16, 48, 4, 12, 4},  {"RightLeg", 0, 16, 4, 12, 4},
    {"Head2", 32, 0, 8, 8, 8},      {"Torso2", 16, 32, 8, 12, 4},   {"LeftArm2", 48, 48, 4, 12, 4},
    {"RightArm2", 40, 32, 4, 12, 4}, {"LeftLeg2", 0, 48, 4, 12, 4}, {"RightLeg2", 0, 32, 4, 12, 4},
};
// The position in this list is the face index used throughout: it has to agree with the cases of
// FaceRect, with kNormals and with the order of `surfaces`.
constexpr const char* kFaceObjects[6] = {"Front", "Back", "Left", "Right", "Top", "Bottom"};

// Face `face` (front, back, left, right, top, bottom) of a box, in
// PixelTexture coordinates (y from the bottom of a 64-row skin).
PixelRect FaceRect(const BoxLayout& b, int face) {
    int x = 0, y = 0, w = 0, h = 0;
    // The net has two strips. The upper one, d rows high, holds top above front and bottom above
    // left. The lower one, h rows high, runs right, front, left, back, so each x is u plus the
    // widths of the faces before it.
    switch (face) {
        case 0: x = b.u + b.d; y = b.v + b.d; w = b.w; h = b.h; break;                // front
        case 1: x = b.u + 2 * b.d + b.w; y = b.v + b.d; w = b.w; h = b.h; break;      // back
        case 2: x = b.u + b.d + b.w; y = b.v + b.d; w = b.d; h = b.h; break;          // left
        case 3: x = b.u; y = b.v + b.d; w = b.d; h = b.h; break;                      // right
        case 4: x = b.u + b.d; y = b.v; w = b.w; h = b.d; break;                      // top
        // Any index other than 0 to 4 ends up here, so callers have to keep to 0..5.
        default: x = b.u + b.d + b.w; y = b.v; w = b.w; h = b.d; break;               // bottom
    }
    // Turns the top-down row into a bottom-up one: the rectangle's lower edge is h rows below y.
    // For the head's front, y = 0 + 8 and h = 8 give 64 - 8 - 8 = 48, hence {8, 48, 8, 8}.
    return {x, 64 - y - h, w, h};
}

// Reads the four separate fields rather than `faceRect`, so tests can compare the two with each
// other.
PixelRect RectOf(const Surface& s) { return {s.x, s.y, s.width, s.height}; }

// The slim figure's arm boxes as the game has them: 3 pixels wide, each
// against the body (first layer x -7..-4 on the right, 4..7 on the left), on
// the classic arms' nets. By index in the body's `parts`.
struct SlimArm {
    int index;
    BoxLayout box;
    // The second-layer entries carry the first layer's numbers too; the test that uses them widens
    // the range by the layer's gap.
    float minX, maxX;  // figure pixels, first layer
};
// The corners and depth are those of the classic boxes and only w drops from 4 to 3. Front and
// right keep their x, while left and back move one column: the right arm's back starts at 40 + 2 *
// 4 + 3 = 51 instead of 52.
constexpr SlimArm kSlimArms[] = {
    {2, {"LeftArm", 32, 48, 3, 12, 4}, 4, 7},
    {3, {"RightArm", 40, 16, 3, 12, 4}, -7, -4},
    {8, {"LeftArm2", 48, 48, 3, 12, 4}, 4, 7},
    {9, {"RightArm2", 40, 32, 3, 12, 4}, -7, -4},
};

// The layout of box `parts[i]` on a figure with `model` arms.
BoxLayout LayoutOf(int i, skin::ArmModel model) {
    // Only the four arm indices differ on a slim figure; head, torso and legs fall through to the
    // classic table.
    if (model == skin::ArmModel::Slim) {
        for (const SlimArm& arm : kSlimArms) {
            if (arm.index == i) return arm.box;
        }
    }
    return kBoxes[i];
}

// MakeSlim changes the tagged image in place, before anything else holds it. The result is still
// 64x64, so loading it involves no conversion and only the arm model differs from a plain tagged
// skin.
std::shared_ptr<PixelTexture> SharedSlim(std::uint8_t tag) {
    auto skin = SharedTagged(64, 64, tag);
    testkit::MakeSlim(*skin);
    return skin;
}

// The corners of a face's quad in the Body's space (figure pixels).
std::vector<glm::vec3> QuadCorners(const BodyPart& part, const Surface& s) {
    // Goes from the face to its box and from the box to the Body. The Body's own transform is left
    // out, so where the figure stands in the scene has no effect on the numbers.
    const glm::mat4 m = part.transform().LocalMatrix() * s.transform().LocalMatrix();
    std::vector<glm::vec3> corners;
    // The mesh is a unit quad centred on its origin in the plane z = 0; w = 1 lets the matrix's
    // translation apply. The corners go round the quad, but callers sort them or take extremes and
    // need no particular order.
    for (glm::vec2 c : {glm::vec2(-0.5f), {0.5f, -0.5f}, glm::vec2(0.5f), {-0.5f, 0.5f}}) {
        corners.push_back(glm::vec3(m * glm::vec4(c, 0.0f, 1.0f)));
    }
    return corners;
}

// Each test gets a new fixture and so a new engine with one freshly placed figure. A fatal failure
// in SetUp keeps the test body from running, which is why the tests use `body`, its parts and
// their surfaces without checking them again.
class ShowcaseBody : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadEmptyScene();
        ASSERT_TRUE(st) << st.error().message;
        figure = Place();
        ASSERT_NE(figure, nullptr);
        character = figure->GetComponent<Character>();
        body = figure->GetComponentInChildren<Body>();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(body, nullptr);
        // The loops below index 12 boxes and 6 faces directly, so both counts and every pointer
        // are settled here.
        ASSERT_EQ(body->parts.size(), 12u);
        for (BodyPart* part : body->parts) {
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->surfaces.size(), 6u);
            for (Surface* s : part->surfaces) ASSERT_NE(s, nullptr);
        }
    }

    // Reports a failure and returns null rather than asserting, because the fatal gtest assertions
    // can only be used in functions that return void. Callers have to check the result.
    SceneObject* Place() {
        auto placed = t.Instantiate("ShowcaseFigure");
        if (!placed) {
            ADD_FAILURE() << placed.error().message;
            return nullptr;
        }
        return placed.value();
    }

    // The order is box by box, then face by face, so face f of box i is at i * 6 + f; the left
    // arm's top is 2 * 6 + 4 = 16. Tests that save a value per face and compare it after a load
    // rely on this order staying the same.
    static std::vector<Surface*> FacesOf(const Body& b) {
        std::vector<Surface*> faces;
        for (BodyPart* part : b.parts) faces.insert(faces.end(), part->surfaces.begin(), part->surfaces.end());
        return faces;
    }
    std::vector<Surface*> Faces() const { return FacesOf(*body); }

    // Every face shows its own rectangle of `skin`.
    static void ExpectFacesShow(const Body& b, const PixelTexture& skin, const std::string& what) {
        // The rectangle is taken from the face at the time of the call, so after a change of arm
        // model each face is compared with its new block. This does not show that the rectangle is
        // the right one; ExpectShapedFor covers that.
        for (Surface* s : FacesOf(b)) {
            EXPECT_TRUE(ShowsBlock(*s->faceTexture, skin, RectOf(*s)))
                << what << ": face " << s->gameObject().Path();
        }
    }

    // Every face has its rectangle of the layout for `model` arms, and a
    // face texture of that size on its renderer.
    static void ExpectShapedFor(const Body& b, skin::ArmModel model, const std::string& what) {
        EXPECT_EQ(b.armModel(), model) << what;
        for (int i = 0; i < 12; ++i) {
            for (int f = 0; f < 6; ++f) {
                const Surface& s = *b.parts[i]->surfaces[f];
                // The expected rectangle comes from the tables at the top and not from the skin
                // code under test, so an error there cannot cancel itself out.
                const PixelRect want = FaceRect(LayoutOf(i, model), f);
                EXPECT_EQ(RectOf(s), want) << what << ": " << s.gameObject().Path() << " is "
                                           << Describe(RectOf(s)) << ", expected " << Describe(want);
                EXPECT_EQ(s.faceRect, (Rect{float(want.x), float(want.y), float(want.width),
                                            float(want.height)}));
                EXPECT_EQ(s.faceTexture->width(), want.width) << what << ": " << s.gameObject().Path();
                EXPECT_EQ(s.faceTexture->height(), want.height) << what << ": " << s.gameObject().Path();
                // Compares the texture objects, not their pixels: a material holding an equal copy
                // would miss what later loads write to the face texture.
                EXPECT_EQ(s.faceRenderer->material().mainTexture, s.faceTexture);
            }
        }
    }

    // The raw pointers below point into what this engine has loaded; the fixture does not own them
    // and they must not be used beyond its lifetime.
    testkit::TestEngine t;
    SceneObject* figure = nullptr;
    Character* character = nullptr;
    Body* body = nullptr;
};

// ---- Structure ----

TEST_F(ShowcaseBody, PartsAreTheTwelveBoxesInFixedOrder) {
    // The named fields and the `parts` list are separate references to the same boxes. They are
    // compared in order first, and then each entry is matched with the child object of the
    // expected name.
    const std::vector<BodyPart*> fields = {body->head,  body->body,      body->leftArm,  body->rightArm,
                                           body->leftLeg, body->rightLeg, body->head2,    body->body2,
                                           body->leftArm2, body->rightArm2, body->leftLeg2, body->rightLeg2};
    EXPECT_EQ(body->parts, fields);
    SceneObject& bodyObject = body->gameObject();
    for (int i = 0; i < 12; ++i) {
        SceneObject* box = bodyObject.Find(kBoxes[i].object);
        ASSERT_NE(box, nullptr) << kBoxes[i].object;
        EXPECT_EQ(body->parts[i], box->GetComponent<BodyPart>()) << "parts[" << i << "]";
    }
    // A box listed twice would collapse in the set and leave fewer than twelve.
    EXPECT_EQ(std::set<BodyPart*>(body->parts.begin(), body->parts.end()).size(), 12u);
}

TEST_F(ShowcaseBody, SurfacesAreTheSixFacesInFixedOrder) {
    for (int i = 0; i < 12; ++i) {
        BodyPart* part = body->parts[i];
        const std::vector<Surface*> fields = {part->front, part->back, part->left,
                                              part->right, part->top,  part->bottom};
        EXPECT_EQ(part->surfaces, fields) << kBoxes[i].object;
        for (int f = 0; f < 6; ++f) {
            SceneObject* face = part->gameObject().Find(kFaceObjects[f]);
            ASSERT_NE(face, nullptr) << kBoxes[i].object << "/" << kFaceObjects[f];
            EXPECT_EQ(part->surfaces[f], face->GetComponent<Surface>())
                << kBoxes[i].object << " surfaces[" << f << "]";
        }
    }
    // 72 different faces, and no Surface in the figure outside them.
    const auto faces = Faces();
    EXPECT_EQ(std::set<Surface*>(faces.begin(), faces.end()).size(), 72u);
    int inScene = 0;
    for (Component* c : t.scene().AllComponents()) inScene += dynamic_cast<Surface*>(c) != nullptr;
    EXPECT_EQ(inScene, 72);
}

TEST_F(ShowcaseBody, FaceRectanglesFollowTheMinecraftLayout) {
    for (int i = 0; i < 12; ++i) {
        for (int f = 0; f < 6; ++f) {
            const Surface& s = *body->parts[i]->surfaces[f];
            // No skin has been loaded at this point, so these are the rectangles the figure starts
            // with, and they are the classic ones.
            const PixelRect want = FaceRect(kBoxes[i], f);
            EXPECT_EQ(RectOf(s), want) << kBoxes[i].object << "/" << kFaceObjects[f] << " is "
                                       << Describe(RectOf(s)) << ", expected " << Describe(want);
            EXPECT_EQ(s.faceRect, (Rect{float(s.x), float(s.y), float(s.width), float(s.height)}));
        }
    }
    // A few by hand, so the table above is not the only word on it.
    EXPECT_EQ(RectOf(*body->head->front), (PixelRect{8, 48, 8, 8}));
    EXPECT_EQ(RectOf(*body->head->top), (PixelRect{8, 56, 8, 8}));
    // From the box at (16, 16) with depth 4: x = 16 + 4 = 20, and y = 64 - (16 + 4) - 12 = 32.
    EXPECT_EQ(RectOf(*body->body->front), (PixelRect{20, 32, 8, 12}));
    EXPECT_EQ(RectOf(*body->leftLeg->front), (PixelRect{20, 0, 4, 12}));
    EXPECT_EQ(RectOf(*body->leftArm->front), (PixelRect{36, 0, 4, 12}));
    EXPECT_EQ(RectOf(*body->head2->front), (PixelRect{40, 48, 8, 8}));
    EXPECT_EQ(RectOf(*body->leftArm2->front), (PixelRect{52, 0, 4, 12}));
}

// ---- Made from the box table ----

// The boxes of `parts` as rows and layers of the table.
struct TableBox {
    skin::Part part;
    skin::SkinLayer layer;
};
constexpr skin::Part kPartOrder[6] = {skin::Part::Head,    skin::Part::Body,
                                      skin::Part::LeftArm, skin::Part::RightArm,
                                      skin::Part::LeftLeg, skin::Part::RightLeg};
TableBox TableBoxOf(int i) {
    // Index 8, for example, gives 8 % 6 = 2, the left arm, and the second layer because it is not
    // below 6.
    return {kPartOrder[i % 6], i < 6 ? skin::SkinLayer::First : skin::SkinLayer::Second};
}
// Outward normals, in `surfaces` order.
constexpr glm::vec3 kNormals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                   {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

// Makes two corner lists comparable with ==. Rounding removes the small errors of the matrix
// products, so that 4.2499998 becomes 17 / 4 = 4.25, and sorting by x, then y, then z removes the
// difference in the order the corners were made.
std::vector<glm::vec3> Sorted(std::vector<glm::vec3> points) {
    // Every corner lies on a quarter pixel.
    for (glm::vec3& p : points) p = glm::round(p * 4.0f) / 4.0f;
    std::sort(points.begin(), points.end(), [](glm::vec3 a, glm::vec3 b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return points;
}

class ShowcaseBodyModels : public ShowcaseBody,
                           public ::testing::WithParamInterface<skin::ArmModel> {};

// Shown a skin of either arm model, the body is that model's box table.
TEST_P(ShowcaseBodyModels, EveryFaceIsItsBoxTableFaceWithItsRectangle) {
    const skin::ArmModel model = GetParam();
    body->LoadSkin(model == skin::ArmModel::Slim ? SharedSlim(3) : SharedTagged(64, 64, 3));
    // Fatal, because with the wrong arm model the loop below would compare the faces with another
    // box's measurements.
    ASSERT_EQ(body->armModel(), model);
    for (int i = 0; i < 12; ++i) {
        const auto [part, layer] = TableBoxOf(i);
        const skin::SkinBox& box = skin::BoxOf(part, model);
        // The box in the Body's space (figure pixels), the second layer
        // standing off the first.
        const float gap = layer == skin::SkinLayer::Second ? box.secondLayerGap : 0.0f;
        // The gap is taken off on all three axes here and added on all three below, so the second
        // layer is a larger box with the same centre. The slim left arm's 4..7 in x becomes
        // 3.75..7.25 with a gap of 0.25.
        const glm::vec3 low = glm::vec3(box.minCorner) - gap;
        const glm::vec3 high = glm::vec3(box.minCorner + box.size) + gap;
        for (int f = 0; f < 6; ++f) {
            const Surface& s = *body->parts[i]->surfaces[f];
            const std::string where = std::string(kBoxes[i].object) + "/" + kFaceObjects[f];
            // This is the skin library's own FaceRect, whose FACES must follow the order of
            // `surfaces`; the function of the same name in this test takes a BoxLayout instead.
            EXPECT_EQ(RectOf(s), skin::FaceRect(box, layer, skin::FACES[f])) << where;

            // The quad covers exactly that face of the box, facing out.
            const glm::mat4 m = body->parts[i]->transform().LocalMatrix() * s.transform().LocalMatrix();
            const std::vector<glm::vec3> quad = QuadCorners(*body->parts[i], s);
            std::vector<glm::vec3> face;
            const glm::vec3 n = kNormals[f];
            // Bits 0, 1 and 2 of the counter choose the high or low end in x, y and z, which gives
            // the box's eight corners.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                  corner & 4 ? high.z : low.z};
                // Maps a normal component of -1 to the low end and +1 to the high end. The other
                // two axes get a midpoint that does not matter, as the dot product with abs(n)
                // drops them. For the front, n = (0, 0, -1) gives low.z.
                const glm::vec3 side = glm::mix(low, high, (n + 1.0f) * 0.5f);
                // Keeps the four corners lying in the face's plane. Exact comparison works because
                // mixing with weight 0 or 1 returns the low or high value itself.
                if (glm::dot(p, glm::abs(n)) == glm::dot(side, glm::abs(n))) face.push_back(p);
            }
            EXPECT_EQ(Sorted(quad), Sorted(face)) << where;
            // The quad shows its local -z side. The corner comparison ignores order and would
            // accept a quad turned inside out, so the direction is checked separately; the 3x3
            // part leaves out the translation.
            const glm::vec3 facing = glm::mat3(m) * glm::vec3(0, 0, -1);
            // Normalizing takes out the scale of the face, and 0.999 allows about 2.5 degrees,
            // enough to absorb rounding.
            EXPECT_GT(glm::dot(glm::normalize(facing), n), 0.999f) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ArmModels, ShowcaseBodyModels,
                         ::testing::Values(skin::ArmModel::Classic, skin::ArmModel::Slim),
                         [](const auto& info) { return std::string(skin::ArmModelName(info.param)); });

// ---- Slim arms ----

TEST_F(ShowcaseBody, SlimSkinNarrowsTheArmsOfBothLayersAgainstTheBody) {
    auto slim = SharedSlim(12);
    body->LoadSkin(slim);

    ExpectShapedFor(*body, skin::ArmModel::Slim, "slim skin");
    ExpectFacesShow(*body, *slim, "slim skin");
    for (const SlimArm& arm : kSlimArms) {
        const BodyPart& part = *body->parts[arm.index];
        const float gap = arm.index < 6 ? 0.0f : 0.25f;
        // The high bound starts from lowest() because min() is the smallest positive float, which
        // would hide the right arm's negative x values.
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        for (Surface* s : part.surfaces) {
            for (glm::vec3 corner : QuadCorners(part, *s)) {
                low = std::min(low, corner.x);
                high = std::max(high, corner.x);
            }
        }
        // The second layer's range grows on both sides: RightArm2 runs from -7 - 0.25 = -7.25 to
        // -4 + 0.25 = -3.75.
        EXPECT_FLOAT_EQ(low, arm.minX - gap) << arm.box.object;
        EXPECT_FLOAT_EQ(high, arm.maxX + gap) << arm.box.object;
    }
    // A few by hand: the slim fronts, and the backs a column nearer.
    EXPECT_EQ(RectOf(*body->rightArm->front), (PixelRect{44, 32, 3, 12}));
    EXPECT_EQ(RectOf(*body->rightArm->back), (PixelRect{51, 32, 3, 12}));
    // The side face is as wide as the box is deep, so it stays 4 wide; only its start moves, to 32
    // + 4 + 3 = 39.
    EXPECT_EQ(RectOf(*body->leftArm->left), (PixelRect{39, 0, 4, 12}));
    EXPECT_EQ(RectOf(*body->leftArm2->top), (PixelRect{52, 12, 3, 4}));
}

TEST_F(ShowcaseBody, SlimFacesAreKeptWhileSlimSkinsFollowEachOther) {
    body->LoadSkin(SharedSlim(13));
    // Collected after the first slim load, since going from classic to slim changes the sizes of
    // arm faces. From slim to slim the sizes stay the same, and so must the texture objects.
    std::vector<const PixelTexture*> textures;
    for (Surface* s : Faces()) textures.push_back(s->faceTexture.get());
    auto next = SharedSlim(14);
    body->LoadSkin(next);

    ExpectShapedFor(*body, skin::ArmModel::Slim, "second slim skin");
    ExpectFacesShow(*body, *next, "second slim skin");
    const auto faces = Faces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i]->faceTexture.get(), textures[i]) << faces[i]->gameObject().Path();
    }
}

// The stand-ins a renderer readies ahead of the figure's first showing are
// face textures of exactly the sizes and kind the faces take, for either
// arm model.
TEST_F(ShowcaseBody, FaceTextureSizesAreTheFacesOwnForBothArmModels) {
    using Kind = std::tuple<int, int, bool, FilterMode>;
    // A set, because many faces share a size. The two models together give seven: 8x8, 8x12, 8x4,
    // 4x12 and 4x4, and the slim arms add 3x12 and 3x4.
    std::set<Kind> faces;
    for (const auto& skin : {SharedSlim(12), SharedTagged(64, 64, 3)}) {
        body->LoadSkin(skin);
        for (Surface* s : Faces()) {
            const PixelTexture& f = *s->faceTexture;
            faces.insert({f.width(), f.height(), f.mipmaps(), f.filterMode()});
        }
    }
    std::set<Kind> standIns;
    for (const auto& f : FaceTextureSizes()) standIns.insert({f->width(), f->height(), f->mipmaps(), f->filterMode()});
    EXPECT_EQ(standIns, faces);
    EXPECT_EQ(FaceTextureSizes().size(), faces.size()) << "one of each";
}

TEST_F(ShowcaseBody, EachFaceHasItsOwnTextureOnItsRenderersOwnMaterial) {
    std::set<const PixelTexture*> textures;
    std::set<const Material*> instances;
    for (int i = 0; i < 12; ++i) {
        for (Surface* s : body->parts[i]->surfaces) {
            SCOPED_TRACE(s->gameObject().Path());
            auto* renderer = s->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(s->faceRenderer, renderer);
            ASSERT_NE(s->faceTexture, nullptr);
            EXPECT_EQ(s->faceTexture->width(), s->width);
            EXPECT_EQ(s->faceTexture->height(), s->height);
            EXPECT_TRUE(s->faceTexture->mipmaps());
            EXPECT_EQ(s->faceTexture->filterMode(), FilterMode::Point);

            ASSERT_TRUE(renderer->hasOwnMaterial());
            EXPECT_EQ(renderer->material().mainTexture, s->faceTexture);
            ASSERT_NE(renderer->sharedMaterial(), nullptr);
            EXPECT_NE(renderer->sharedMaterial().get(), &renderer->material());
            // Other figures use the shared material too, so a face texture set on it would appear
            // on them.
            EXPECT_NE(renderer->sharedMaterial()->mainTexture, s->faceTexture);
            // The instance keeps the shared material's shader: the second
            // layer leaves its clear pixels undrawn.
            EXPECT_EQ(renderer->material().shader, i < 6 ? "opaque" : "cutout");

            textures.insert(s->faceTexture.get());
            instances.insert(&renderer->material());
        }
    }
    // 12 boxes with 6 faces each: a texture or material used by two faces would lower the count.
    EXPECT_EQ(textures.size(), 72u);
    EXPECT_EQ(instances.size(), 72u);
}

TEST_F(ShowcaseBody, TwoFiguresSharingMaterialsShowTheirOwnSkins) {
    SceneObject* other = Place();
    ASSERT_NE(other, nullptr);
    Body* otherBody = other->GetComponentInChildren<Body>();
    ASSERT_NE(otherBody, nullptr);
    EXPECT_EQ(body->head->front->faceRenderer->sharedMaterial(),
              otherBody->head->front->faceRenderer->sharedMaterial());

    auto a = SharedTagged(64, 64, 1);
    auto b = SharedTagged(64, 64, 2);
    // Both figures are loaded before either is checked, so a second load that reached into the
    // first figure's textures would show.
    body->LoadSkin(a);
    otherBody->LoadSkin(b);
    ExpectFacesShow(*body, *a, "first figure");
    ExpectFacesShow(*otherBody, *b, "second figure");
    for (Surface* s : Faces()) EXPECT_EQ(s->faceRenderer->material().mainTexture, s->faceTexture);
}

// ---- Loading ----

TEST_F(ShowcaseBody, ModernSkinIsUsedUnchangedAndShownFaceByFace) {
    auto skin = SharedTagged(64, 64, 7);
    // The pointer check below would still pass if the load had written into the skin, so a copy is
    // kept to compare the pixels with.
    const PixelTexture before = *skin;
    std::vector<std::uint64_t> versions;
    for (Surface* s : Faces()) versions.push_back(s->faceTexture->version());

    body->LoadSkin(skin);

    EXPECT_EQ(body->skinTexture.get(), skin.get());
    EXPECT_TRUE(SameImage(*skin, before)) << "the skin passed in was changed";
    ExpectFacesShow(*body, *skin, "64x64 skin");
    const auto faces = Faces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Matching pixels alone do not show that a texture was applied after being written; a
        // higher version does.
        EXPECT_GT(faces[i]->faceTexture->version(), versions[i])
            << faces[i]->gameObject().Path() << " was not applied";
    }
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(ShowcaseBody, HeadFrontIsTheFavouritesHeadPicture) {
    auto modern = SharedTagged(64, 64, 3);
    body->LoadSkin(modern);
    EXPECT_TRUE(SameImage(*body->head->front->faceTexture,
                          ExpectedBlock(*modern, testkit::ExpectedHeadPicture(64))));

    // A legacy skin's head front is at (8, 16) of the legacy texture.
    auto legacy = SharedTagged(64, 32, 4);
    // The conversion puts the legacy rows 32 higher, so (8, 16) becomes (8, 48), which is where
    // the head's front reads in a 64x64 skin.
    body->LoadSkin(legacy);
    EXPECT_TRUE(SameImage(*body->head->front->faceTexture,
                          ExpectedBlock(*legacy, testkit::ExpectedHeadPicture(32))));
}

// Where each part of a converted skin comes from.
struct ConversionBlock {
    const char* what;
    PixelRect target;      // in the converted skin
    bool fromLegacy;       // else from the template
    PixelRect source;      // in the legacy skin or the template
};
// The six targets tile the 64x64 skin with no gap or overlap: rows 32..63, rows 16..31, and four
// 16x16 blocks along rows 0..15. Checking each block therefore checks every pixel.
const ConversionBlock kConversion[] = {
    {"upper half = whole legacy skin", {0, 32, 64, 32}, true, {0, 0, 64, 32}},
    {"left leg = legacy leg", {16, 0, 16, 16}, true, {0, 0, 16, 16}},
    {"left arm = legacy arm", {32, 0, 16, 16}, true, {40, 0, 16, 16}},
    {"left trouser leg from template", {0, 0, 16, 16}, false, {0, 0, 16, 16}},
    {"left sleeve from template", {48, 0, 16, 16}, false, {48, 0, 16, 16}},
    {"rows 16..31 from template", {0, 16, 64, 16}, false, {0, 16, 64, 16}},
};

TEST_F(ShowcaseBody, LegacySkinIsConvertedPixelForPixel) {
    // A template that is not clear, so a missing or misplaced copy shows.
    auto emptyTemplate = SharedTagged(64, 64, 200, 77);
    // Has to be set before LoadSkin, which does the conversion during the call.
    body->emptySkinTemplate = emptyTemplate;
    auto legacy = SharedTagged(64, 32, 1);
    const PixelTexture legacyBefore = *legacy;

    body->LoadSkin(legacy);

    ASSERT_NE(body->skinTexture, nullptr);
    EXPECT_NE(body->skinTexture.get(), legacy.get());
    const PixelTexture& converted = *body->skinTexture;
    ASSERT_EQ(converted.width(), 64);
    ASSERT_EQ(converted.height(), 64);
    EXPECT_EQ(converted.filterMode(), FilterMode::Point);
    for (const auto& c : kConversion) {
        const PixelTexture& src = c.fromLegacy ? *legacy : *emptyTemplate;
        EXPECT_TRUE(SameImage(ExpectedBlock(converted, c.target), ExpectedBlock(src, c.source)))
            << c.what;
    }
    EXPECT_TRUE(SameImage(converted, ExpectedConversion(*legacy, emptyTemplate.get())));
    EXPECT_TRUE(SameImage(*legacy, legacyBefore)) << "the legacy skin was changed";
    ExpectFacesShow(*body, converted, "converted legacy skin");
    EXPECT_TRUE(t.logLines().empty());

    // The conversion on its own gives the same skin.
    auto direct = body->ConvertLegacySkin(*legacy);
    ASSERT_NE(direct, nullptr);
    EXPECT_TRUE(SameImage(*direct, converted));
}

TEST_F(ShowcaseBody, LegacySkinOverShippedTemplateShowsOnlyTheHatOfTheSecondLayer) {
    // The shipped template, read straight from the built assets.
    auto shipped = testkit::DecodePngFile(std::filesystem::path(DL_TEST_ASSETS) / "Templates" /
                                          "EmptySkin.png");
    ASSERT_TRUE(shipped.has_value());
    ASSERT_EQ(shipped->width(), 64);
    ASSERT_EQ(shipped->height(), 64);
    // The checks for clear second-layer faces below rest on this, as those faces take their pixels
    // from the template.
    EXPECT_TRUE(AllClear(*shipped)) << "the empty skin template is not empty";

    auto legacy = SharedTagged(64, 32, 9);
    body->LoadSkin(legacy);
    ASSERT_NE(body->skinTexture, nullptr);
    EXPECT_TRUE(SameImage(*body->skinTexture, ExpectedConversion(*legacy, &*shipped)));
    // The nets of these five boxes lie wholly in template blocks: body2, rightArm2 and rightLeg2
    // in rows 16..31, leftArm2 at (48, 0) and leftLeg2 at (0, 0).
    for (BodyPart* part : {body->body2, body->leftArm2, body->rightArm2, body->leftLeg2,
                           body->rightLeg2}) {
        for (Surface* s : part->surfaces) {
            EXPECT_TRUE(AllClear(*s->faceTexture)) << s->gameObject().Path();
        }
    }
    // The hat is part of the legacy layout: the hat boxes show it.
    for (Surface* s : body->head2->surfaces) {
        // Undoes the shift of the conversion: the hat's front at (40, 48) is looked up at (40, 16)
        // in the 32-row skin.
        const PixelRect inLegacy{s->x, s->y - 32, s->width, s->height};
        EXPECT_TRUE(ShowsBlock(*s->faceTexture, *legacy, inLegacy)) << s->gameObject().Path();
    }
}

struct OddSize {
    int width, height;
    bool converted;
    bool standard;  // 64x64 or 64x32: no log line
};
void PrintTo(const OddSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class ShowcaseBodySizes : public ShowcaseBody, public ::testing::WithParamInterface<OddSize> {};

// The conversion is chosen by the height alone; whatever the size, every
// face then shows its rectangle of the skin held, or is cleared where that
// skin does not cover it, and nothing of the earlier skin stays.
TEST_P(ShowcaseBodySizes, HeightAloneDecidesConversionAndFacesStayConsistent) {
    const OddSize size = GetParam();
    body->LoadSkin(SharedTagged(64, 64, 50));  // something to overwrite
    // Only lines from the load under test may count towards the total at the end.
    t.ClearLog();

    auto skin = SharedTagged(size.width, size.height, 60);
    body->LoadSkin(skin);

    ASSERT_NE(body->skinTexture, nullptr);
    const PixelTexture& held = *body->skinTexture;
    if (size.converted) {
        EXPECT_NE(&held, skin.get());
        EXPECT_EQ(held.width(), 64);
        EXPECT_EQ(held.height(), 64);
    } else {
        EXPECT_EQ(&held, skin.get()) << "a 64-high texture was converted";
    }
    for (Surface* s : Faces()) {
        const PixelRect r = RectOf(*s);
        // A face counts as covered only when its whole rectangle fits. In a 32x64 skin the head's
        // front ends at 8 + 8 = 16 and is shown, while the hat's front ends at 40 + 8 = 48 and has
        // to be clear.
        const bool covered = r.x + r.width <= held.width() && r.y + r.height <= held.height();
        if (covered) {
            EXPECT_TRUE(ShowsBlock(*s->faceTexture, held, r)) << s->gameObject().Path();
        } else {
            EXPECT_TRUE(AllClear(*s->faceTexture)) << s->gameObject().Path();
        }
    }
    EXPECT_EQ(t.logLines().size(), size.standard ? 0u : 1u);
}

// The third value is true exactly where the height is not 64, whatever the width; the fourth is
// true only for 64x64 and 64x32.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ShowcaseBodySizes,
    ::testing::Values(OddSize{64, 64, false, true}, OddSize{64, 32, true, true},
                      OddSize{32, 64, false, false}, OddSize{48, 64, false, false},
                      OddSize{65, 64, false, false}, OddSize{128, 64, false, false},
                      OddSize{64, 16, true, false}, OddSize{64, 48, true, false},
                      OddSize{64, 128, true, false}, OddSize{32, 32, true, false},
                      OddSize{128, 128, true, false}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(ShowcaseBody, HeightsOtherThan64ReadTheirBottom32RowsAsLegacy) {
    body->emptySkinTemplate = SharedTagged(64, 64, 201);
    // Both heights go through the same figure, so the second conversion also has to replace the
    // first.
    for (int height : {48, 128}) {
        auto skin = SharedTagged(64, height, 61);
        body->LoadSkin(skin);
        ASSERT_NE(body->skinTexture, nullptr);
        EXPECT_TRUE(SameImage(*body->skinTexture,
                              ExpectedConversion(*skin, body->emptySkinTemplate.get())))
            << "64x" << height;
    }
}

enum class Kind { Modern, Slim, Legacy, Clear, Narrow };
struct LoadPair {
    const char* name;
    Kind a, b;
    skin::ArmModel arms;  // after b
};

std::shared_ptr<PixelTexture> Make(Kind kind, std::uint8_t tag) {
    switch (kind) {
        case Kind::Modern: return SharedTagged(64, 64, tag);
        case Kind::Slim: return SharedSlim(tag);
        case Kind::Legacy: return SharedTagged(64, 32, tag);
        case Kind::Clear: return std::make_shared<PixelTexture>(64, 64);
        case Kind::Narrow: return SharedTagged(32, 64, tag);
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler that
    // warns about unhandled enum values will point here when a Kind is added.
    return nullptr;
}

void PrintTo(const LoadPair& p, std::ostream* os) { *os << p.name; }

class ShowcaseBodyReload : public ShowcaseBody, public ::testing::WithParamInterface<LoadPair> {};

TEST_P(ShowcaseBodyReload, SecondSkinReplacesEveryFaceWhole) {
    auto emptyTemplate = SharedTagged(64, 64, 202, 90);
    body->emptySkinTemplate = emptyTemplate;
    // The two skins get different tags, 10 and 20, so pixels left over from the first load do not
    // match the second.
    body->LoadSkin(Make(GetParam().a, 10));
    auto b = Make(GetParam().b, 20);
    body->LoadSkin(b);

    // A legacy skin is shown through its conversion, which depends on the template set above;
    // every other kind is 64 high and shown as it is.
    const PixelTexture expected =
        GetParam().b == Kind::Legacy ? ExpectedConversion(*b, emptyTemplate.get()) : *b;
    ExpectShapedFor(*body, GetParam().arms, GetParam().name);
    for (Surface* s : Faces()) {
        const PixelRect r = RectOf(*s);
        // Testing the width is enough because the expected image is 64 high for every kind. Only
        // the 32-wide Narrow skin leaves faces uncovered.
        if (r.x + r.width <= expected.width()) {
            EXPECT_TRUE(ShowsBlock(*s->faceTexture, expected, r)) << s->gameObject().Path();
        } else {
            EXPECT_TRUE(AllClear(*s->faceTexture)) << s->gameObject().Path();
        }
    }
}

constexpr skin::ArmModel kClassic = skin::ArmModel::Classic, kSlim = skin::ArmModel::Slim;

// The arm model expected at the end follows from the second skin alone: rows with the same b have
// the same last value, whatever was loaded before.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShowcaseBodyReload,
    ::testing::Values(LoadPair{"ModernThenModern", Kind::Modern, Kind::Modern, kClassic},
                      LoadPair{"ModernThenLegacy", Kind::Modern, Kind::Legacy, kClassic},
                      LoadPair{"LegacyThenModern", Kind::Legacy, Kind::Modern, kClassic},
                      LoadPair{"LegacyThenLegacy", Kind::Legacy, Kind::Legacy, kClassic},
                      // A clear skin leaves the texels only a classic arm uses clear.
                      LoadPair{"OpaqueThenClear", Kind::Modern, Kind::Clear, kSlim},
                      LoadPair{"NarrowThenModern", Kind::Narrow, Kind::Modern, kClassic},
                      LoadPair{"ModernThenSlim", Kind::Modern, Kind::Slim, kSlim},
                      LoadPair{"SlimThenModern", Kind::Slim, Kind::Modern, kClassic},
                      LoadPair{"SlimThenSlim", Kind::Slim, Kind::Slim, kSlim},
                      LoadPair{"SlimThenLegacy", Kind::Slim, Kind::Legacy, kClassic},
                      LoadPair{"SlimThenNarrow", Kind::Slim, Kind::Narrow, kClassic},
                      LoadPair{"LegacyThenSlim", Kind::Legacy, Kind::Slim, kSlim}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowcaseBody, NullSkinChangesNothing) {
    auto skin = SharedTagged(64, 64, 5);
    body->LoadSkin(skin);
    body->LoadSkin(nullptr);
    // The earlier skin must still be held as the same object, not dropped or replaced by an empty
    // one.
    EXPECT_EQ(body->skinTexture, skin);
    ExpectFacesShow(*body, *skin, "after a null skin");
}

TEST_F(ShowcaseBody, ConvertedSkinIsReleasedByTheNextLoad) {
    body->LoadSkin(SharedTagged(64, 32, 1));
    // A weak pointer watches the conversion without keeping it alive. If a face, a material or the
    // body still held it after the next load, it would not expire.
    std::weak_ptr<const PixelTexture> converted = body->skinTexture;
    ASSERT_FALSE(converted.expired());
    body->LoadSkin(SharedTagged(64, 64, 2));
    EXPECT_TRUE(converted.expired()) << "an old conversion is still held";
}

TEST_F(ShowcaseBody, FaceTexturesAreMadeOnceAndReusedForEveryLoad) {
    // Taken before any load, so the textures made with the figure are the ones that have to
    // survive all three loads. None of these skins is slim, so no face changes size.
    std::vector<const PixelTexture*> textures;
    for (Surface* s : Faces()) textures.push_back(s->faceTexture.get());
    auto skin = SharedTagged(64, 64, 8);
    body->LoadSkin(skin);
    std::vector<std::uint64_t> versions;
    for (Surface* s : Faces()) versions.push_back(s->faceTexture->version());
    body->LoadSkin(skin);  // the same skin again is still uploaded again
    body->LoadSkin(SharedTagged(64, 32, 9));

    const auto faces = Faces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i]->faceTexture.get(), textures[i]) << faces[i]->gameObject().Path();
        EXPECT_EQ(faces[i]->faceRenderer->material().mainTexture.get(), textures[i]);
        // Two loads follow the saved versions and each has to apply the texture at least once,
        // hence + 2; a load may raise the version by more.
        EXPECT_GE(faces[i]->faceTexture->version(), versions[i] + 2);
    }
}

TEST_F(ShowcaseBody, FaceRectangleIsFixedWhenTheFaceIsCreated) {
    Surface* face = body->head->front;
    const PixelRect original = RectOf(*face);
    // These values are written after the face was set up. A load that read them again would take a
    // 2x3 block at (40, 0) instead of the 8x8 one at (8, 48).
    face->x = 40;
    face->y = 0;
    face->width = 2;
    face->height = 3;

    // A classic skin on a classic figure, so the load has no change of arm model that would call
    // for new rectangles.
    auto skin = SharedTagged(64, 64, 11);
    body->LoadSkin(skin);
    EXPECT_TRUE(ShowsBlock(*face->faceTexture, *skin, original));
}

}  // namespace
}  // namespace dl
