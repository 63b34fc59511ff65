// The muffle in the game itself, heard through the loopback mixer: a sound of the world
// played beside the boat, with the game camera above the water and then below it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "content/game_scene.hpp"
#include "engine/audio_openal/openal_backend.hpp"
#include "engine/console.hpp"
#include "engine/world.hpp"
#include "player/button_manager.hpp"
#include "testkit/signal_measures.hpp"

namespace tf::test {
namespace {

TEST(UnderWaterInTheGame, TheWorldsSoundsLoseTheirHighsWhenTheCameraDives) {
    static const bool registered = [] {
        content::registerSharedFields();
        return true;
    }();
    (void)registered;
    std::string error;
    auto backend = OpenAlBackend::open({.output = AudioOptions::Output::Memory}, &error);
    ASSERT_NE(backend, nullptr) << error;
    if (!backend->canMuffle()) GTEST_SKIP() << "this OpenAL has no EFX";
    OpenAlBackend* mixer = backend.get();
    WorldOptions o;
    o.audio = std::move(backend);
    o.physicsBudgetSeconds = 0;
    World world(std::move(o));
    content::buildGameScene(world);
    Console console(world);
    for (const char* line : {"frames 2", "call MenuScript.offMenu", "frames 10"})
        ASSERT_FALSE(console.execute(line).error) << line;
    auto* helm = world.findScript<ButtonManager>();
    ASSERT_NE(helm, nullptr);

    // Broadband noise on a buoy beside the boat, heard flat.
    auto noise = std::make_shared<AudioClip>();
    noise->samples.resize(static_cast<std::size_t>(frames(1.0)));
    unsigned state = 99;
    for (float& s : noise->samples) {
        state = state * 1664525u + 1013904223u;
        s = 0.6f * (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1);
    }
    GameObject& buoy = world.create("NoiseBuoy");
    auto& source = buoy.add<AudioSource>();
    source.setClip(noise);
    source.setLoop(true);

    // The power above 2 kHz of the buoy alone: the mix with it less the mix without it (the
    // boat's own machinery and the sea go on either way).
    auto buoyAbove2k = [&](double cameraY) {
        helm->buttonPeriscope();  // the periscope keeps the master volume at 1 below too
        GameObject* cam = helm->cam.get();
        Vec3 p = cam->position();
        p.y = cameraY;
        cam->setPosition(p);
        helm->onOffDeptObj();
        world.step(0.05);  // the camera's script hears which side it is on
        source.stop();
        mixer->renderLoopback(frames(0.1));
        const double without = powerAbove(channel(mixer->renderLoopback(frames(1.0)), 0), 2000);
        source.play();
        mixer->renderLoopback(frames(0.1));
        const double with = powerAbove(channel(mixer->renderLoopback(frames(1.0)), 0), 2000);
        source.stop();
        return with - without;
    };
    const double above = buoyAbove2k(4);
    EXPECT_FALSE(ButtonManager::DownCamWater);
    const double below = buoyAbove2k(-3);
    EXPECT_TRUE(ButtonManager::DownCamWater);
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1);
    ASSERT_GT(above, 0);
    const double drop = 1 - below / above;
    std::printf("  in the game, power above 2 kHz drops by %.1f %% under water\n", 100 * drop);
    EXPECT_GE(drop, 0.70);
    // Back up, the sound is clear again.
    const double again = buoyAbove2k(4);
    EXPECT_NEAR(again / above, 1.0, 0.1);
}

}  // namespace
}  // namespace tf::test
