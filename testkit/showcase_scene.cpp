/*
 * Fills a World with one of two scenes: a small view with a submarine, a steamer, islands and an
 * interface, or a heavy load of terrain, ships, emitters and controls. Shared helpers merge simple
 * meshes into vessels, paint textures pixel by pixel and set up the sun, smoke and panels. Both
 * builders return raw pointers to objects made in the world, which hold only while those objects
 * exist. The heavy scene samples heights first, cuts terrain meshes from them on several threads,
 * and then creates its objects on the calling thread alone.
 */
#include "testkit/showcase_scene.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/world.hpp"
#include "testkit/showcase_meshes.hpp"

namespace tf::showcase {

const std::vector<std::string>& languageLines() {
    // UTF-8 bytes written as escapes. A \x escape takes in every hex digit that follows, so a
    // literal is closed before letters such as c or e: without the break, \xAD and "cie" would be
    // read as one longer number. The list is built once, on the first call, and callers share it.
    static const std::vector<std::string> lines = {
        "Crew ready \xE2\x80\x94 torpedoes loaded, periscope up",
        "\xD0\xA1rew: \xD0\xAD\xD0\xBA\xD0\xB8\xD0\xBF\xD0\xB0\xD0\xB6 \xD0\xB3\xD0\xBE\xD1\x82"
        "\xD0\xBE\xD0\xB2, \xD1\x82\xD0\xBE\xD1\x80\xD0\xBF\xD0\xB5\xD0\xB4\xD1\x8B "
        "\xD0\xB7\xD0\xB0\xD1\x80\xD1\x8F\xD0\xB6\xD0\xB5\xD0\xBD\xD1\x8B, \xD1\x91\xD0\xB6",
        "Tripula\xC3\xA7\xC3\xA3o pronta: submarino \xC3\xA0 superf\xC3\xAD"
        "cie, a\xC3\xA7\xC3\xB5"
        "es r\xC3\xA1pidas",
        "\xC3\x89quipage pr\xC3\xAAt \xE2\x80\x94 l\xE2\x80\x99\xC5\x93il au p\xC3\xA9riscope, "
        "cap \xC3\xA0 l\xE2\x80\x99"
        "est",
        "L\xE2\x80\x99"
        "equipaggio \xC3\xA8 pronto: siluri caricati, pi\xC3\xB9 velocit\xC3\xA0",
    };
    return lines;
}

namespace {

constexpr glm::vec4 kHullGrey{0.24f, 0.26f, 0.27f, 1};
constexpr glm::vec4 kRedLead{0.45f, 0.16f, 0.12f, 1};
constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.09f, 1};
constexpr glm::vec4 kBuff{0.72f, 0.62f, 0.42f, 1};
constexpr glm::vec4 kWhite{0.86f, 0.86f, 0.82f, 1};

glm::mat4 at(float x, float y, float z) {
    glm::mat4 m(1);
    // glm matrices are stored by column, so the fourth column holds the translation.
    m[3] = glm::vec4(x, y, z, 1);
    return m;
}

std::shared_ptr<Mesh> submarineMesh(int detail) {
    auto m = std::make_shared<Mesh>();
    m->name = "submarine";
    // detail scales the hull's sections and the roundness of the periscope: 2 gives 20 stations
    // and 10 section points. The vertex colours let all the parts live in one mesh.
    append(*m, *hull(34, 3.6f, 2.2f, 0.9f, 10 * detail, 5 * detail, kHullGrey, kRedLead),
           at(0, 0, 0));
    // Boxes and cylinders are centred, so y is the middle of the part: 2.2 high at 1.9 spans 0.8
    // to 3.0. That sinks it 0.1 into the deck at 0.9, which hides the joint.
    append(*m, *box({1.6f, 2.2f, 4.0f}, kHullGrey), at(0, 1.9f, -2));  // conning tower
    append(*m, *cylinder(0.12f, 3.2f, 4 + 2 * detail, kBlack), at(0, 4.2f, -2.6f));  // periscope
    append(*m, *cylinder(0.18f, 1.2f, 6, kHullGrey), at(0, 1.3f, -7));  // deck gun mount
    return m;
}

std::shared_ptr<Mesh> steamerMesh(int detail) {
    auto m = std::make_shared<Mesh>();
    m->name = "steamer";
    append(*m, *hull(62, 9, 3.8f, 2.6f, 10 * detail, 5 * detail, kBlack, kRedLead), at(0, 0, 0));
    append(*m, *box({6.5f, 3.0f, 10}, kWhite), at(0, 4.1f, 2));                   // bridge house
    append(*m, *cylinder(1.3f, 7, 6 + 4 * detail, kBuff), at(0, 8.5f, 4));        // funnel
    // Spans 11.8 to 13.0 and overlaps the funnel, which ends at 12. The radius is 0.02 larger so
    // that the two walls do not lie in the same place and flicker.
    append(*m, *cylinder(1.32f, 1.2f, 6 + 4 * detail, kBlack), at(0, 12.4f, 4));  // funnel top
    append(*m, *cylinder(0.22f, 16, 5, kBuff), at(0, 10, -16));                   // foremast
    append(*m, *cylinder(0.22f, 14, 5, kBuff), at(0, 9, 20));                     // mainmast
    append(*m, *box({3, 1.6f, 4}, kBlack), at(0, 3.4f, -22));                     // hatch
    append(*m, *box({3, 1.6f, 4}, kBlack), at(0, 3.4f, 14));
    return m;
}

std::shared_ptr<Texture> ensignTexture() {
    auto t = std::make_shared<Texture>();
    t->name = "ensign";
    t->width = 48;
    t->height = 32;
    t->rgba.resize(48 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            std::uint8_t* p = &t->rgba[(y * 48 + x) * 4];
            // The bars are seven pixels wide, x from 21 to 27 and y from 13 to 19. The 48 by 32
            // image has the same 3:2 shape as the sprite it is shown on.
            const bool cross = std::abs(x - 24) < 4 || std::abs(y - 16) < 4;
            p[0] = cross ? 30 : 240;
            p[1] = cross ? 60 : 240;
            p[2] = cross ? 160 : 235;
            p[3] = 255;
        }
    }
    return t;
}

std::shared_ptr<Texture> gaugeTexture() {
    constexpr int n = 96;
    auto t = std::make_shared<Texture>();
    t->name = "gauge";
    t->width = t->height = n;
    t->rgba.resize(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measured at the pixel's centre and scaled to -1 to 1, so r is 1 where the circle
            // touches the image's sides.
            const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &t->rgba[(y * n + x) * 4];
            const bool rim = r > 0.86 && r <= 1.0;
            // 0.5236 is about pi / 6, which gives twelve ticks round the dial, each 0.06 radians
            // wide. fmod keeps the sign of its first argument, so 7 is added to make the angle
            // positive; otherwise half the dial would pass the test.
            const bool tick =
                r > 0.7 && r < 0.84 && std::fmod(std::atan2(dy, dx) + 7, 0.5236) < 0.06;
            p[0] = rim ? 181 : tick ? 20 : 237;
            p[1] = rim ? 145 : tick ? 20 : 227;
            p[2] = rim ? 79 : tick ? 20 : 199;
            // Pixels outside the circle are transparent, so the square image shows as a round
            // dial.
            p[3] = r <= 1.0 ? 255 : 0;
        }
    }
    return t;
}

void addSun(World& world, GameObject*& sunOut, Colour colour, double intensity) {
    GameObject& sun = world.create("Sun");
    sun.setEulerAngles({35, 60, 0});
    Light& light = sun.add<Light>();
    light.type = Light::Type::Directional;
    light.colour = colour;
    light.intensity = intensity;
    // The caller's pointer is set here to the new object. The benchmark passes a local one, as it
    // does not hand the sun back.
    sunOut = &sun;
}

ParticleEmitter& addSmoke(GameObject& funnelTop, int maxParticles, double rate) {
    ParticleEmitter& e = funnelTop.add<ParticleEmitter>();
    e.maxParticles = maxParticles;
    // rate * lifetime is the number of particles wanted at once. The showcase asks for 45 * 7 =
    // 315 under a limit of 400; the benchmark asks for 30 * 7 = 210 with a limit of 60, so there
    // maxParticles is the smaller figure.
    e.rate = rate;
    e.lifetime = 7;
    e.speed = 2.5;
    e.coneAngle = 12;
    e.startSize = 1.6;
    e.endSize = 7;
    e.gravity = {0.9, 0.35, 0.2};  // the wind carries it off
    e.drag = 0.15;
    e.startColour = {0.16f, 0.15f, 0.15f, 0.75f};
    // Alpha ends at 0, so a puff has faded out by the time it is removed.
    e.endColour = {0.45f, 0.45f, 0.46f, 0};
    e.emitterRadius = 0.6;
    return e;
}

UiNode& panel(UiNode& parent, const std::string& name) {
    UiNode& p = parent.addChild(name);
    p.setImage({0.04f, 0.07f, 0.14f, 0.86f});
    return p;
}

void brassEdge(UiNode& node) {
    for (int side = 0; side < 4; ++side) {
        UiNode& e = node.addChild("Edge");
        e.setImage({0.71f, 0.57f, 0.31f, 1});
        // The commas join the three assignments into one statement, so all of them depend on the
        // if. The anchors stretch the strip along one side and sizeDelta makes it 2 thick.
        if (side == 0) e.anchorMin = {0, 0}, e.anchorMax = {1, 0}, e.sizeDelta = {0, 2};
        if (side == 1) e.anchorMin = {0, 1}, e.anchorMax = {1, 1}, e.sizeDelta = {0, 2};
        if (side == 2) e.anchorMin = {0, 0}, e.anchorMax = {0, 1}, e.sizeDelta = {2, 0};
        if (side == 3) e.anchorMin = {1, 0}, e.anchorMax = {1, 1}, e.sizeDelta = {2, 0};
        // The pivot sits on the outer side for the top and right strips, so all four lie inside
        // the node's rectangle.
        e.pivot = {side == 3 ? 1.0 : 0.0, side == 1 ? 1.0 : 0.0};
        e.anchoredPosition = {0, 0};
    }
}

const Colour kCream{0.93f, 0.89f, 0.78f, 1};

// Runs body(0 .. n-1) over the machine's cores.
void parallelFor(int n, const std::function<void(int)>& body) {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp then leaves the
    // calling thread to do all the work.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    // Each index is handed out once, in no fixed order between threads, so body must cope with
    // running at the same time as itself. It must not throw: an exception leaving a thread ends
    // the program.
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back([&] {
            for (int i; (i = next++) < n;) body(i);
        });
    }
    // The calling thread takes its share, which is why the pool starts at 1. The joins make all
    // results ready on return and keep next and body alive for as long as the workers use them.
    for (int i; (i = next++) < n;) body(i);
    for (auto& t : pool) t.join();
}

}  // namespace

ShowcaseObjects buildShowcase(World& world) {
    ShowcaseObjects s;
    Environment& env = world.environment();
    env.sky.zenith = {0.27f, 0.45f, 0.72f, 1};
    env.sky.horizon = {0.74f, 0.80f, 0.86f, 1};
    env.sky.cloudiness = 0.35;
    env.fog.enabled = true;
    env.fog.mode = FogMode::ExponentialSquared;
    env.fog.density = 0.0011;
    env.fog.colour = {0.70f, 0.76f, 0.82f, 1};
    addSun(world, s.sun, Colour::rgba8(255, 244, 214, 255), 0.8);

    GameObject& cam = world.create("Main Camera");
    cam.setPosition({-16, 6.5, -30});
    cam.lookAt({6, 1.5, 30});
    Camera& camera = cam.add<Camera>();
    camera.fieldOfView = 55;
    camera.farClip = 4000;
    s.camera = &cam;

    GameObject& sub = world.create("Submarine");
    sub.setPosition({6, -0.4, 16});
    sub.setEulerAngles({0, 118, 0});
    sub.add<MeshRenderer>(submarineMesh(2));
    s.submarine = &sub;

    GameObject& steamer = world.create("Steamer");
    steamer.setPosition({40, -1.2, 110});
    steamer.setEulerAngles({0, 250, 0});
    MeshRenderer& sr = steamer.add<MeshRenderer>(steamerMesh(2));
    // The coarser mesh takes over from the distance given, here 400. Its detail of 1 halves the
    // stations and section points.
    sr.lods.push_back({400, steamerMesh(1)});
    s.steamer = &steamer;
    GameObject& funnel = world.create("FunnelTop", &steamer);
    // Local to the steamer, so the smoke follows the ship. The funnel's top is at 13.0, and this
    // sits just above it.
    funnel.setLocalPosition({0, 13.2, 4});
    funnel.setLocalEulerAngles({-90, 0, 0});
    addSmoke(funnel, 400, 45);
    s.smoke = &funnel;

    GameObject& buoy = world.create("Buoy");
    buoy.setPosition({-14, 0.2, 10});
    buoy.add<MeshRenderer>(sphere(0.9f, 10, 16, {0.75f, 0.12f, 0.1f, 1}));
    s.buoy = &buoy;
    GameObject& flag = world.create("Ensign", &steamer);
    flag.setLocalPosition({0, 14.5, 20});
    SpriteRenderer& ensign = flag.add<SpriteRenderer>();
    ensign.sprite = ensignTexture();
    ensign.size = {4.5, 3};

    GameObject& tow = world.create("TowLine");
    LineRenderer& line = tow.add<LineRenderer>();
    line.width = 0.25;
    line.colour = {0.95f, 0.83f, 0.35f, 1};
    // Fixed coordinates: from near one end of the submarine, sagging to 0.35 in the middle, to the
    // buoy's x and z. They are not tied to either object, so moving one means changing them too.
    line.points = {{-8.5, 0.9, 23.5}, {-12, 0.35, 17}, {-14, 0.9, 10}};
    s.towLine = &tow;

    // Islands on the horizon.
    for (int cz = 0; cz < 3; ++cz) {
        for (int cx = -2; cx < 2; ++cx) {
            // Four columns by three rows cover x from -800 to 800 and z from 600 to 1800. The
            // chunk's corner goes both into the mesh builder and into setPosition(), and the two
            // must agree.
            const double x0 = cx * 400.0, z0 = 600 + cz * 400.0;
            GameObject& chunk = world.create("Terrain");
            chunk.setPosition({x0, 0, z0});
            MeshRenderer& r =
                chunk.add<MeshRenderer>(terrainChunk(x0, z0, 400, 32, islandHeight, 6));
            r.lods.push_back({900, terrainChunk(x0, z0, 400, 16, islandHeight, 6)});
            r.lods.push_back({1800, terrainChunk(x0, z0, 400, 8, islandHeight, 6)});
        }
    }

    // The interface: a chart-table panel with the five languages, a few controls.
    Ui& ui = world.ui();
    UiNode& root = ui.root();
    UiNode& texts = panel(root, "Languages");
    texts.place({0, 0}, {16, 16}, {760, 212});
    brassEdge(texts);
    for (std::size_t i = 0; i < languageLines().size(); ++i) {
        UiNode& label = texts.addChild("Line" + std::to_string(i));
        label.anchorMin = {0, 1};
        label.anchorMax = {1, 1};
        label.pivot = {0, 1};
        label.sizeDelta = {-24, 38};
        // Five lines at a pitch of 39: the last starts at -10 - 156 = -166 and ends at -204,
        // inside the panel's 212. The offset of 12 and the width of -24 leave equal margins left
        // and right.
        label.anchoredPosition = {12, -10 - 39.0 * static_cast<double>(i)};
        UiText& t = label.setText(languageLines()[i], 26, kCream, TextAlign::MiddleLeft);
        t.wrap = false;
        t.shrinkToFit = true;
        // Kept in the order of languageLines(), so label i shows line i. The pointers need the
        // nodes to stay where they are while further children are added.
        s.languageLabels.push_back(&label);
    }

    UiNode& controls = panel(root, "Controls");
    controls.place({1, 0}, {-16, 16}, {330, 212});
    brassEdge(controls);
    UiNode& fire = controls.addChild("Fire");
    fire.place({0, 1}, {14, -14}, {146, 52});
    fire.setImage({0.55f, 0.12f, 0.1f, 1});
    // The states are set by hand, so the scene shows a pressed button and a disabled one without
    // any input.
    fire.setButton({}).pressed = true;
    fire.addChild("Text").stretch().setText("Feu \xC3\xA0 volont\xC3\xA9", 20, kCream);
    UiNode& dive = controls.addChild("Dive");
    dive.place({1, 1}, {-14, -14}, {146, 52});
    dive.setImage({0.16f, 0.3f, 0.42f, 1});
    dive.setButton({}).interactable = false;
    dive.addChild("Text").stretch().setText(
        "\xD0\x9F\xD0\xBE\xD0\xB3\xD1\x80\xD1\x83\xD0\xB6\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5", 20,
        kCream);
    UiNode& speed = controls.addChild("Speed");
    speed.place({0.5, 0}, {0, 70}, {300, 28}, Vec2{0.5, 0.5});
    UiSlider& slider = speed.slider.emplace();
    slider.value = 0.65;
    UiNode& battery = controls.addChild("Battery");
    battery.place({0, 0}, {14, 18}, {200, 18});
    battery.setImage({0.2f, 0.75f, 0.3f, 1}).fillAmount = 0.7;
    UiNode& gauge = controls.addChild("Gauge");
    gauge.place({1, 0}, {-14, 10}, {80, 80});
    gauge.setImage({1, 1, 1, 1}, gaugeTexture());
    UiNode& needle = gauge.addChild("Needle");
    // The pivot is the needle's lower end, placed on the dial's centre, so rotation swings it like
    // a hand. At 34 of a 40 radius its tip stops just short of the rim.
    needle.place({0.5, 0.5}, {0, 0}, {4, 34}, Vec2{0.5, 0.0});
    needle.setImage({0.1f, 0.1f, 0.1f, 1});
    needle.rotation = -50;
    return s;
}

BenchScene buildBenchScene(World& world) {
    BenchScene b;
    Environment& env = world.environment();
    env.sky.cloudiness = 0.5;
    env.fog.enabled = true;
    // The fog mode and the sky's colours are not set here, so they keep what the environment
    // already holds.
    env.fog.density = 0.0009;
    env.fog.colour = {0.68f, 0.74f, 0.8f, 1};
    GameObject* sun = nullptr;
    addSun(world, sun, Colour::rgba8(245, 186, 108, 255), 0.7);

    GameObject& cam = world.create("Main Camera");
    cam.setPosition({0, 14, -80});
    cam.setEulerAngles({4, 0, 0});
    Camera& camera = cam.add<Camera>();
    camera.fieldOfView = 60;
    camera.farClip = 5000;
    b.camera = &cam;

    // The sea terrain stand-in: 24 x 24 chunks of 200 m, four levels each, cut from one
    // height grid sampled once (the noise is the slow part of building it).
    constexpr int kChunks = 24;
    constexpr double kChunk = 200;
    constexpr int kCells = 16;
    // The field is 24 * 200 = 4800 a side: x from -2400 to 2400, and z, moved forward by 400, from
    // -2000 to 2800.
    const double origin = -kChunks * kChunk / 2;
    const double zOrigin = origin + 400;
    const double spacing = kChunk / kCells;
    // Chunks share their border samples, hence one extra: 385 a side at 12.5 apart, or 148225
    // heights. Asking islandHeight() from every mesh would take 320256 calls.
    const int samples = kChunks * kCells + 1;
    auto grid = std::make_shared<std::vector<float>>(static_cast<std::size_t>(samples) * samples);
    // Each call fills its own row of a grid that already has its full size, so the threads need no
    // lock.
    parallelFor(samples, [&](int j) {
        for (int i = 0; i < samples; ++i) {
            (*grid)[static_cast<std::size_t>(j) * samples + i] =
                islandHeight(origin + i * spacing, zOrigin + j * spacing);
        }
    });
    // The shared pointer is captured by value, so the function keeps the grid alive. samples is
    // used without being captured, which works only while it is a compile-time constant.
    const HeightField sampled = [grid, origin, zOrigin, spacing](double x, double z) {
        // The meshes ask for points one step beyond their edges, which for the outer chunks lie
        // off the grid. Clamping gives those the border height.
        const double u = std::clamp((x - origin) / spacing, 0.0, samples - 1.0);
        const double v = std::clamp((z - zOrigin) / spacing, 0.0, samples - 1.0);
        // Stops one short so that i + 1 exists: at the far edge u = 384 gives i = 383 and fu = 1,
        // which is the last sample. On grid points the blend returns the stored height.
        const int i = std::min(static_cast<int>(u), samples - 2);
        const int j = std::min(static_cast<int>(v), samples - 2);
        const double fu = u - i, fv = v - j;
        const auto at = [&](int a, int b) {
            return static_cast<double>((*grid)[static_cast<std::size_t>(b) * samples + a]);
        };
        const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
        const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
        return static_cast<float>(top + (bottom - top) * fv);
    };
    // The meshes are built side by side; the objects that carry them, one after another.
    std::vector<std::array<std::shared_ptr<Mesh>, 4>> levels(kChunks * kChunks);
    parallelFor(kChunks * kChunks, [&](int c) {
        // Column and row from one number: c = 25 is column 1, row 1, with its corner at x = -2200,
        // z = -1800. The object loop below must use the same formula.
        const double x0 = origin + (c % kChunks) * kChunk, z0 = zOrigin + (c / kChunks) * kChunk;
        for (int l = 0; l < 4; ++l) {
            // Halving the cells gives 16, 8, 4 and 2, so steps of 12.5 to 100. All are multiples
            // of the grid's spacing, so the vertices of each level fall on samples. Each call
            // writes only its own slot.
            levels[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] =
                terrainChunk(x0, z0, kChunk, kCells >> l, sampled, 4);
        }
    });
    const double lodDistances[3] = {400, 900, 1800};
    for (int c = 0; c < kChunks * kChunks; ++c) {
        GameObject& chunk = world.create("Terrain");
        chunk.setPosition({origin + (c % kChunks) * kChunk, 0, zOrigin + (c / kChunks) * kChunk});
        auto& l = levels[static_cast<std::size_t>(c)];
        MeshRenderer& r = chunk.add<MeshRenderer>(l[0]);
        // Level 0 is the renderer's own mesh; levels 1 to 3 pair with the three distances, nearest
        // first.
        for (int k = 0; k < 3; ++k)
            r.lods.push_back({lodDistances[k], l[static_cast<std::size_t>(k) + 1]});
        ++b.terrainChunks;
    }

    // Thirty ships in three convoys, each with its funnel smoke; the warships burn.
    const auto fine = steamerMesh(2), coarse = steamerMesh(1);
    for (int n = 0; n < 30; ++n) {
        const int convoy = n / 10, k = n % 10;
        GameObject& ship = world.create("Ship");
        // Ten ships to a convoy, in two columns 90 apart. n = 13 is convoy 1, k = 3, at x = 90 and
        // z = 630.
        ship.setPosition({-500.0 + convoy * 500 + (k % 2) * 90, -1.2, 150.0 + k * 160});
        ship.setEulerAngles({0, 90.0 + convoy * 20, 0});
        MeshRenderer& r = ship.add<MeshRenderer>(fine);
        r.lods.push_back({450, coarse});
        GameObject& funnel = world.create("FunnelTop", &ship);
        funnel.setLocalPosition({0, 13.2, 4});
        funnel.setLocalEulerAngles({-90, 0, 0});
        addSmoke(funnel, 60, 30);
        ++b.ships;
        ++b.emitters;
    }
    for (int n = 0; n < 10; ++n) {
        GameObject& fire = world.create("Fire");
        // The fires stand alone in the world and have no ship as parent, so moving a ship leaves
        // them where they are.
        fire.setPosition({-480.0 + n * 100, 2, 250.0 + n * 40});
        fire.setEulerAngles({-90, 0, 0});
        ParticleEmitter& e = fire.add<ParticleEmitter>();
        e.maxParticles = 20;
        e.rate = 30;
        e.lifetime = 0.8;
        e.speed = 3;
        e.startSize = 1.5;
        e.endSize = 0.3;
        e.additive = true;
        e.startColour = {1, 0.7f, 0.25f, 1};
        e.endColour = {1, 0.25f, 0.05f, 0};
        ++b.emitters;
    }
    GameObject& sub = world.create("Submarine");
    sub.setPosition({8, -0.4, -40});
    sub.setEulerAngles({0, 180, 0});
    sub.add<MeshRenderer>(submarineMesh(2));

    // A full helm interface: panels, buttons with labels, sliders, gauges, a message line.
    Ui& ui = world.ui();
    UiNode& root = ui.root();
    UiNode& top = panel(root, "TopBar");
    top.anchorMin = {0, 1};
    top.anchorMax = {1, 1};
    top.pivot = {0.5, 1};
    top.sizeDelta = {0, 44};
    brassEdge(top);
    const char* stats[] = {"Depth 12 m",
                           "\xD0\xA1\xD0\xBA\xD0\xBE\xD1\x80\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C 7 kn",
                           "Bateria 74%", "Cap 215\xC2\xB0", "Siluri 4/6"};
    for (int i = 0; i < 5; ++i) {
        UiNode& t = top.addChild("Stat");
        t.anchorMin = {i / 5.0, 0};
        // Each text gets a fifth of the bar's width, so i = 2 spans 0.4 to 0.6. Dividing by 5.0
        // matters, as integer division would give 0.
        t.anchorMax = {(i + 1) / 5.0, 1};
        t.sizeDelta = {0, 0};
        t.setText(stats[i], 22, kCream);
    }
    UiNode& right = panel(root, "Weapons");
    right.place({1, 0.5}, {-10, 0}, {210, 460});
    brassEdge(right);
    const char* buttons[] = {"Torpedo 1",   "Torpedo 2", "Mine",       "Gun",
                             "Machine gun", "Periscope", "Binoculars", "Map"};
    for (int i = 0; i < 8; ++i) {
        UiNode& button = right.addChild(std::string("Button") + std::to_string(i));
        // Eight buttons at a pitch of 55: the last spans -397 to -445, inside the panel's 460.
        button.place({0.5, 1}, {0, -12.0 - i * 55}, {186, 48}, Vec2{0.5, 1});
        button.setImage({0.14f, 0.2f, 0.3f, 1});
        button.setButton({}).interactable = i != 2;
        button.addChild("Text").stretch(6, 2, 6, 2).setText(buttons[i], 22, kCream);
    }
    for (int i = 0; i < 2; ++i) {
        UiNode& s = root.addChild("Slider");
        // The second slider starts at 390, which leaves 40 after the first ends at 350.
        s.place({0, 0}, {30.0 + i * 360, 30}, {320, 26});
        s.slider.emplace().value = 0.3 + 0.4 * i;
    }
    for (int i = 0; i < 3; ++i) {
        UiNode& g = root.addChild("Gauge");
        g.place({0, 0.5}, {20, 120.0 - i * 120}, {100, 100});
        // gaugeTexture() paints a new image on each call, so the three gauges hold three textures.
        g.setImage({1, 1, 1, 1}, gaugeTexture());
        UiNode& needle = g.addChild("Needle");
        needle.place({0.5, 0.5}, {0, 0}, {4, 42}, Vec2{0.5, 0.0});
        needle.setImage({0.1f, 0.1f, 0.1f, 1});
        needle.rotation = -30.0 * i;
    }
    UiNode& message = root.addChild("Message");
    message.place({0.5, 1}, {0, -60}, {900, 40}, Vec2{0.5, 1});
    // setText() returns the text it set, which is how the shadow is switched on in the same
    // statement.
    message.setText("The ship is destroyed outside the mission area.", 26, {1, 1, 1, 1}).shadow =
        true;
    return b;
}

}  // namespace tf::showcase
