// The scene pass, looked at in real frames: each part of the showcase scene must change the
// pixels where it stands, and nothing else it does not own.
#include <functional>

#include "testkit/showcase_meshes.hpp"
#include "window_fixture.hpp"

namespace tf::render::testing {
namespace {

// Builds the showcase, opens the window on it and runs two seconds of world time before each test.
// objects_ keeps the pieces at hand so that a test can hide or move them.
class SceneWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        objects_ = showcase::buildShowcase(*world_);
        open();
        // Returning here does not by itself keep the test body from running, which is why each
        // test checks app_ again.
        if (!app_) return;
        // Let the funnel smoke fill out.
        for (int i = 0; i < 120; ++i) world_->step(1.0 / 60.0);
    }
    showcase::ShowcaseObjects objects_;
};

TEST_F(SceneWindowTest, EveryPartOfTheSceneShowsWhereItStands) {
    if (!app_) return;
    World& w = *world_;
    const Image baseline = app_->capture();
    ASSERT_EQ(baseline.width, 1280);
    ASSERT_EQ(baseline.height, 720);

    Vec3 smokeCentre(0);
    const auto& particles = objects_.smoke->get<ParticleEmitter>()->particles();
    // Enough smoke must be out for the mean below to mark a visible place, and the check also
    // rules out a division by zero.
    ASSERT_GT(particles.size(), 20u);
    for (const auto& p : particles) smokeCentre += p.position;
    smokeCentre /= static_cast<double>(particles.size());

    // The highest land in view, a kilometre off: the fog takes a third of its colour.
    Vec3 island(0, -100, 0);
    for (double z = 650; z < 1700; z += 10) {
        for (double x = -400; x < 400; x += 10) {
            const double h = showcase::islandHeight(x, z);
            if (h > island.y) island = {x, h, z};
        }
    }
    ASSERT_GT(island.y, 3) << "no land above the sea in the showcase";

    // The probe is in pixels from the bottom left, as project gives it, so the sky's 690 lies 30
    // pixels below the top edge.
    struct Case {
        const char* part;
        Vec2 probe;
        int radius;
        std::function<void(bool)> showOnly;  // false: take the part away
    };
    Camera* camera = w.mainCamera();
    Environment& env = w.environment();
    // Returns a switch for one object, with the pointer copied into it, so it outlives this call.
    const auto hide = [](GameObject* o) { return [o](bool on) { o->setActive(on); }; };
    // The submarine and the sunlight share one probe: the first case removes the hull, the second
    // only the light on it. The radius follows the size of the part, from 20 for sky and water
    // down to 1 for the thin tow line.
    const Case cases[] = {
        {"sky", {640, 690}, 20, [camera](bool on) { camera->clearSky = on; }},
        {"water", project(w, {-20, 0, 30}), 20, [this](bool on) { app_->water().enabled = on; }},
        {"submarine", project(w, objects_.submarine->transformPoint({0, 1.2, 0})), 4,
         hide(objects_.submarine)},
        {"steamer", project(w, objects_.steamer->transformPoint({0, 4, 2})), 3,
         hide(objects_.steamer)},
        {"buoy", project(w, objects_.buoy->position()), 2, hide(objects_.buoy)},
        {"tow line", project(w, objects_.towLine->get<LineRenderer>()->points[1]), 1,
         hide(objects_.towLine)},
        {"funnel smoke", project(w, smokeCentre), 3, hide(objects_.smoke)},
        {"sunlight on the hull", project(w, objects_.submarine->transformPoint({0, 1.2, 0})), 4,
         hide(objects_.sun)},
        {"fog over the islands", project(w, island), 3, [&env](bool on) { env.fog.enabled = on; }},
    };
    for (const Case& c : cases) {
        c.showOnly(false);
        const Image without = app_->capture();
        // Put back before the next case, so each picture lacks just one part compared with the
        // baseline. The world is not stepped in between, which keeps smoke and ships where they
        // were.
        c.showOnly(true);
        EXPECT_GT(differenceAround(baseline, without, c.probe, c.radius), 8.0)
            << c.part << " at " << c.probe.x << "," << c.probe.y;
    }
    // The interface sits in the corners; the sky above it is left alone by all of this.
    EXPECT_LT(differenceAround(baseline, app_->capture(), {640, 690}, 20), 0.5);
}

TEST_F(SceneWindowTest, TheSkyAndTheSeaHaveTheirColours) {
    if (!app_) return;
    const Image frame = app_->capture();
    const std::uint8_t* zenith = frame.pixel(640, 5);
    // Pixels hold red, green, blue and alpha in that order, so this asks for blue to lead red by
    // more than 40 of 255.
    EXPECT_GT(zenith[2], zenith[0] + 40) << "the sky overhead is blue";
    const Vec2 sea = project(*world_, {-20, 0, 30});
    // project counts from the bottom and image rows from the top, so the row is 719 minus y: a
    // height of 200 is row 519.
    const std::uint8_t* water = frame.pixel(static_cast<int>(sea.x), 719 - static_cast<int>(sea.y));
    EXPECT_GT(water[1], water[0]) << "the sea is green-grey, not red";
    EXPECT_LT(luminance(water), luminance(zenith));
}

TEST_F(SceneWindowTest, FarMeshesDrawTheirCoarseLevelAndHiddenOnesNone) {
    if (!app_) return;
    World& w = *world_;
    // A clean stage: only the test object, no sea.
    w.forEachActive([&](GameObject& o) {
        if (!o.parent() && o.get<MeshRenderer>()) o.setActive(false);
    });
    app_->water().enabled = false;
    objects_.smoke->setActive(false);
    objects_.towLine->setActive(false);
    // Both spheres have the same radius and colour and differ in how finely they are divided, so
    // the triangle count tells which one was drawn.
    auto fine = showcase::sphere(5, 40, 80, {1, 0, 0, 1});
    auto coarse = showcase::sphere(5, 6, 10, {1, 0, 0, 1});
    GameObject& ball = w.create("Ball");
    MeshRenderer& r = ball.add<MeshRenderer>(fine);
    // The coarse mesh takes over from a distance of 500, which lies between the 30 and the 1500
    // tried below.
    r.lods.push_back({500, coarse});
    const GameObject& cam = w.mainCamera()->gameObject();

    // Puts the ball straight ahead of the camera and draws a frame, since the statistics describe
    // the last frame drawn.
    const auto drawnAt = [&](double distance) {
        ball.setPosition(cam.position() + cam.forward() * distance);
        app_->capture();
        return app_->renderer().stats();
    };
    const DrawStats near = drawnAt(30), far = drawnAt(1500);
    EXPECT_EQ(near.meshesDrawn, 1);
    EXPECT_EQ(far.meshesDrawn, 1);
    // The rest of the view is the same in both frames, so the drop must be at least the difference
    // between the two levels.
    EXPECT_GE(near.triangles - far.triangles,
              static_cast<long long>(fine->triangleCount() - coarse->triangleCount()));
    ball.setPosition(cam.position() - cam.forward() * 30.0);  // behind the camera
    app_->capture();
    EXPECT_EQ(app_->renderer().stats().meshesDrawn, 0);
    // The ball must be counted as culled, not just be absent from the drawn ones.
    EXPECT_GE(app_->renderer().stats().meshesCulled, 1);
}

TEST_F(SceneWindowTest, NothingOfTheSceneIsDrawnUnderAnOpaqueFullScreenPanel) {
    if (!app_) return;
    UiNode& panel = world_->ui().root().addChild("menu");
    panel.stretch();
    panel.setImage({0.1f, 0.2f, 0.3f, 1});
    const Image covered = app_->capture();
    // Opaque cover lets the scene pass be left out altogether, and the counters show that where
    // pixels could not.
    EXPECT_EQ(app_->renderer().stats().meshesDrawn, 0);
    EXPECT_EQ(app_->renderer().stats().particles, 0);
    const std::uint8_t* middle = covered.pixel(640, 360);
    // 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5; the tolerance of one allows rounding either way.
    EXPECT_NEAR(middle[0], 26, 1);  // the panel's own colour, nothing under it
    EXPECT_NEAR(middle[2], 77, 1);

    panel.image->colour.a = 0.95f;  // the scene shows through a little: it must be drawn
    app_->capture();
    EXPECT_GT(app_->renderer().stats().meshesDrawn, 0);
    // Opaque again but inactive: a hidden panel covers nothing, so the scene must come back.
    panel.image->colour.a = 1;
    panel.setActive(false);
    app_->capture();
    EXPECT_GT(app_->renderer().stats().meshesDrawn, 0);
}

TEST_F(SceneWindowTest, DamagedMeshesAreSkippedAndTheRestStillDraws) {
    if (!app_) return;
    auto broken = std::make_shared<Mesh>();
    broken->name = "broken";
    broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three vertices, where 0 to 2 are valid.
    broken->indices = {0, 1, 7};
    auto nan = showcase::box({1, 1, 1}, glm::vec4(1));
    // One coordinate that is not a number, in a mesh that is otherwise whole.
    nan->positions[3].y = std::nanf("");
    world_->create("Broken").add<MeshRenderer>(broken);
    world_->create("NotANumber").add<MeshRenderer>(nan);
    const Image before = app_->capture();
    (void)before;
    objects_.submarine->setActive(false);
    const Image without = app_->capture();
    objects_.submarine->setActive(true);
    const Vec2 hull = project(*world_, objects_.submarine->transformPoint({0, 1.2, 0}));
    // The submarine still changes the picture when it is hidden, so the bad meshes did not stop
    // the others from being drawn.
    EXPECT_GT(differenceAround(app_->capture(), without, hull, 4), 8.0);
}

TEST_F(SceneWindowTest, AnOrthographicMapCameraShowsFlatSymbols) {
    if (!app_) return;
    World& w = *world_;
    Camera* main = w.mainCamera();
    GameObject& mapCam = w.create("MapCamera");
    mapCam.setPosition({5000, 500, 5000});
    mapCam.setEulerAngles({90, 0, 0});  // looking straight down, north up
    Camera& map = mapCam.add<Camera>();
    map.orthographic = true;
    map.orthographicSize = 100;
    // One above the main camera's depth, so the map is drawn over the main view.
    map.depth = main->depth + 1;
    map.clearSky = false;
    map.background = {0.9f, 0.85f, 0.7f, 1};
    app_->water().enabled = false;
    // A single white pixel leaves the sprite's own colour unchanged, so the red checked below
    // comes from s.colour.
    auto white = std::make_shared<Texture>();
    white->width = white->height = 1;
    white->rgba = {255, 255, 255, 255};
    GameObject& marker = w.create("Marker");
    marker.setPosition({5000 + 50, 0, 5000 + 25});  // right of and above the centre
    SpriteRenderer& s = marker.add<SpriteRenderer>();
    s.sprite = white;
    // Lies flat on the ground plane, so the camera looking straight down sees it face on.
    s.facing = SpriteRenderer::Facing::FlatXZ;
    s.colour = {0.8f, 0.1f, 0.1f, 1};
    s.size = {20, 20};
    const Image frame = app_->capture();
    // 100 units a half-height: 3.6 pixels a unit on a 720-pixel screen.
    const int x = 640 + static_cast<int>(50 * 3.6), y = 360 - static_cast<int>(25 * 3.6);
    const std::uint8_t* p = frame.pixel(x, y);
    EXPECT_GT(p[0], 150);
    EXPECT_LT(p[1], 80);
    // Far from the marker, so it shows the map camera's background: 0.9 * 255 is about 230.
    const std::uint8_t* paper = frame.pixel(100, 100);
    EXPECT_NEAR(paper[0], 0.9 * 255, 3);
}

}  // namespace
}  // namespace tf::render::testing
