// The pictures and sounds made on worker threads while the game starts: the same result as
// made in place, handed out at once, each made once however many ask.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "content/art/background_work.hpp"
#include "content/art/painter.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/sounds/sound_bank.hpp"

namespace tf::content {
namespace {

// Compares pictures and sounds made in the background with the same ones made directly, and checks
// that the painter keeps the nearer surface. This drawing is shared: one test gives it to
// paintLater and then runs it again on a painter in place, so the bytes can be compared one for
// one. The sound test lets several threads ask for one clip at the same moment.
void scene(art::Painter& p) {
    p.verticalGradient(0, p.height(), {0.2f, 0.3f, 0.5f, 1}, {0.8f, 0.7f, 0.4f, 1});
    p.ellipse(30, 20, 12, 9, {1, 0.9f, 0.6f, 1});
    p.polygon({{5, 40}, {60, 35}, {50, 47}}, {0.1f, 0.1f, 0.1f, 0.8f});
}

TEST(BackgroundPainting, SizedAtOnceAndTheSamePixelsAsPaintedInPlace) {
    for (int shrink : {1, 2}) {
        auto later = art::paintLater("test", 64, 48, scene, shrink);
        EXPECT_EQ(later->width, 64);  // layouts may read the size before the pixels exist
        EXPECT_EQ(later->height, 48);
        ASSERT_TRUE(later->painting.valid());
        later->waitUntilPainted();
        // The scene is painted shrink times larger and reduced by texture(): with shrink 2, a
        // 128x96 canvas becomes 64x48.
        art::Painter here(64 * shrink, 48 * shrink);
        scene(here);
        auto now = here.texture("test", shrink);
        ASSERT_EQ(later->rgba.size(), now->rgba.size()) << "shrink " << shrink;
        EXPECT_EQ(later->rgba, now->rgba) << "shrink " << shrink;
    }
}

TEST(BackgroundPainting, TheNearerTriangleWinsWhicheverIsDrawnFirst) {
    // The third coordinate is the depth, and the smaller one is nearer. Pixel (6, 6) lies in both
    // triangles, (1, 28) only in the far one because the near one starts at x = 2, and (31, 31) in
    // neither.
    const glm::dvec3 near[3] = {{2, 2, 1}, {30, 4, 1}, {4, 30, 1}};
    const glm::dvec3 far[3] = {{0, 0, 5}, {31, 0, 5}, {0, 31, 5}};
    const glm::vec3 red(1, 0, 0), blue(0, 0, 1);
    for (bool nearFirst : {true, false}) {
        art::Painter p(32, 32);
        auto paint = [&](const glm::dvec3(&t)[3], glm::vec3 c) {
            p.triangle(t, [c](double, double, double) { return c; });
        };
        if (nearFirst) {
            paint(near, red);
            paint(far, blue);
        } else {
            paint(far, blue);
            paint(near, red);
        }
        const auto t = p.texture("depth");
        // Four bytes a pixel in rows of 32, so (6, 6) starts at byte 792; offsets 0, 2 and 3 are
        // red, blue and alpha.
        auto at = [&](int x, int y) { return &t->rgba[(static_cast<size_t>(y) * 32 + x) * 4]; };
        EXPECT_EQ(at(6, 6)[0], 255) << "the near one is in front, near first: " << nearFirst;
        EXPECT_EQ(at(6, 6)[2], 0);
        EXPECT_EQ(at(1, 28)[2], 255) << "the far one shows where the near one is not";
        EXPECT_EQ(at(31, 31)[3], 0) << "outside both nothing is painted";
    }
}

TEST(BackgroundSounds, ManyAskingAtOnceGetOneClipAsMadeInPlace) {
    const SoundRecipe* click = nullptr;
    for (const SoundRecipe& r : soundRecipes())
        if (r.name == "click") click = &r;
    ASSERT_NE(click, nullptr);
    std::vector<std::shared_ptr<const AudioClip>> got(8);
    std::vector<std::thread> askers;
    // Each thread writes its own element of a vector that is already at full size, so no lock is
    // needed. The index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < got.size(); ++i)
        askers.emplace_back([&got, i] { got[i] = helmSound("click"); });
    for (auto& t : askers) t.join();
    // Eight null results would be equal too, so null is ruled out first.
    ASSERT_NE(got[0], nullptr);
    // Compares pointers, not contents: equal copies would fail.
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    EXPECT_EQ(got[0]->samples, makeSound(*click).samples);
    EXPECT_EQ(helmSound("no such sound"), nullptr);
}

}  // namespace
}  // namespace tf::content
