// The machine gun's rattle follows the firing mark: it starts once at the beginning of each
// burst, keeps going through it, and stops with the firing.
#include <gtest/gtest.h>

#include "content/game_scene.hpp"
#include "content/weapons/weapon_templates.hpp"
#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "fx/sound_mash.hpp"
#include "player/button_manager_fields.hpp"

namespace tf::test {
namespace {

TEST(SoundMash, StartsWithEachBurstAndStopsWithTheFiring) {
    content::registerSharedFields();
    World world;
    content::buildMachineGunSound(world);
    GameObject* o = world.find("SoundMash");
    ASSERT_NE(o, nullptr);
    auto* s = o->get<AudioSource>();
    auto* mash = o->get<SoundMash>();
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_TRUE(s->loop());
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(s->volume(), 0.08f);
    EXPECT_FALSE(s->isPlaying());
    for (int burst = 0; burst < 2; ++burst) {
        ButtonManagerFields::premSoundMash = true;
        world.step(1.0 / 60);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FALSE(mash->prem);
        // Through the burst it is not restarted: a stop in between would show here.
        s->stop();
        world.step(1.0 / 60);
        EXPECT_FALSE(s->isPlaying());
        s->play();
        ButtonManagerFields::premSoundMash = false;
        world.step(1.0 / 60);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(mash->prem);
    }
}

}  // namespace
}  // namespace tf::test
