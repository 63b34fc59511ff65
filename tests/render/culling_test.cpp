/*
 * Checks the camera mathematics that decides what gets drawn and how finely. A frame view is built
 * from a camera placed away from the origin, and world points pass through its relative() before
 * they meet the matrix or the frustum. The first test ties the matrix to the engine's own screen
 * conversion, the second tests spheres against the frustum, and the last picks mesh levels by
 * distance and lens.
 */
#include "engine/render/culling.hpp"

#include <gtest/gtest.h>

#include "engine/render/frame_view.hpp"
#include "engine/world.hpp"
#include "testkit/showcase_meshes.hpp"

namespace tf::render {
namespace {

class CullingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_.setScreenSize({1280, 720});
        GameObject& o = world_.create("Camera");
        o.setPosition({100, 5, -50});
        o.setEulerAngles({0, 90, 0});  // looking along +x
        camera_ = &o.add<Camera>();
        camera_->fieldOfView = 60;
        camera_->farClip = 1000;
    }
    // The view is a snapshot of the camera as it stands, so camera changes must come before the
    // call.
    FrameView view() {
        return makeFrameView(*camera_, world_.environment(), Sun{}, RenderQuality{}, 1280, 720, 0);
    }
    World world_;
    Camera* camera_ = nullptr;
};

TEST_F(CullingTest, ProjectionPutsTheGamesAxesWhereTheScreenShowsThem) {
    // Camera matrices are the engine's; the renderer relies on: ahead lands in the middle,
    // the camera's right on the right, up on top, with the depth inside the clip range.
    const FrameView v = view();
    const auto clip = [&](Vec3 world) {
        const glm::vec4 c = v.viewProjection * glm::vec4(v.relative(world), 1);
        // Dividing by w turns clip coordinates into the -1 to 1 range that the checks use.
        return glm::vec3(c) / c.w;
    };
    const GameObject& o = camera_->gameObject();
    const Vec3 ahead = o.position() + o.forward() * 50.0;
    const glm::vec3 centre = clip(ahead);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    EXPECT_GT(clip(ahead + o.right() * 5.0).x, 0.05);
    EXPECT_GT(clip(ahead + o.up() * 5.0).y, 0.05);
    EXPECT_GT(clip(ahead + o.forward() * 100.0).z, centre.z);  // farther is deeper
    // The engine's own screen conversion agrees with the matrices.
    const Vec3 p = ahead + o.right() * 7.0 + o.up() * 3.0;
    const Vec3 screen = camera_->worldToScreenPoint(p);
    const glm::vec3 ndc = clip(p);
    // The -1 to 1 range is mapped to pixels: 0 becomes 640 across and 360 up.
    EXPECT_NEAR((ndc.x + 1) * 0.5 * 1280, screen.x, 0.05);
    EXPECT_NEAR((ndc.y + 1) * 0.5 * 720, screen.y, 0.05);
}

TEST_F(CullingTest, FrustumKeepsSpheresInViewAndDropsTheRest) {
    const FrameView v = view();
    const GameObject& o = camera_->gameObject();
    const Vec3 eye = o.position();
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        bool visible;
    };
    // The camera looks along +x, so +z is to its left. At 100 ahead the view reaches about 103
    // sideways: a centre at 400 is outside, but a radius of 400 reaches back in. At the far clip
    // of 1000, 1003 - 10 = 993 is still inside, while 1100 - 5 = 1095 is not.
    const Case cases[] = {
        {"ahead", eye + Vec3(200, 0, 0), 5, true},
        {"behind", eye + Vec3(-200, 0, 0), 5, false},
        {"far off to the left", eye + Vec3(100, 0, 400), 5, false},
        {"off to the left but big enough to reach in", eye + Vec3(100, 0, 400), 400, true},
        {"beyond the far clip", eye + Vec3(1100, 0, 0), 5, false},
        {"straddling the far clip", eye + Vec3(1003, 0, 0), 10, true},
        {"high above", eye + Vec3(100, 300, 0), 5, false},
        {"around the eye", eye, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.frustum.intersectsSphere(v.relative(c.centre), c.radius), c.visible) << c.name;
    }
}

TEST_F(CullingTest, LevelOfDetailFollowsApparentDistance) {
    auto fine = showcase::box({1, 1, 1}, glm::vec4(1));
    auto middle = showcase::box({1, 1, 1}, glm::vec4(1));
    auto coarse = showcase::box({1, 1, 1}, glm::vec4(1));
    MeshRenderer r(fine);
    r.lods = {{800, coarse}, {200, middle}};  // unsorted on purpose
    struct Case {
        double distance, scale;
        const Mesh* expected;
    };
    // A level starts exactly at its distance, so 199 is fine and 200 is middle. The scale divides
    // the distance: 130 / 0.6 is about 217, past 200, and 500 / 0.6 is about 833, past 800.
    const Case cases[] = {{10, 1, fine.get()},     {199, 1, fine.get()},
                          {200, 1, middle.get()},  {799, 1, middle.get()},
                          {5000, 1, coarse.get()}, {130, 0.6, middle.get()},
                          {500, 0.6, coarse.get()}};
    for (const Case& c : cases) {
        EXPECT_EQ(selectLod(r, c.distance, c.scale).get(), c.expected)
            << c.distance << " " << c.scale;
    }
    r.lods.push_back({100, nullptr});  // a level without a mesh is ignored
    // At 150 the empty level at 100 would be the match, so the choice has to fall back to the fine
    // mesh.
    EXPECT_EQ(selectLod(r, 150, 1).get(), fine.get());

    camera_->fieldOfView = 60;
    EXPECT_NEAR(apparentDistance(*camera_, 300), 300, 1e-9);
    camera_->fieldOfView = 10;  // binoculars: things look six times closer
    // By the tangents of the half angles, 300 * tan 5° / tan 30° is about 45, under the limit of
    // 60.
    EXPECT_LT(apparentDistance(*camera_, 300), 60);
    camera_->orthographic = true;
    camera_->orthographicSize = 1000;  // the sea map from high above
    // Without perspective the real distance of 5 says nothing about apparent size, so the width of
    // the view has to count instead.
    EXPECT_GT(apparentDistance(*camera_, 5), 1000);
}

}  // namespace
}  // namespace tf::render
