// Sound with the listener under water, heard through the real mixer: the world's sounds lose
// their highs, the interface's do not, and the change reaches sounds already playing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "built_sound_bank.hpp"
#include "content/sounds/sound_bank.hpp"
#include "loopback_fixture.hpp"

namespace tf::test {
namespace {

// Everything above 2 kHz of the same sound, with the listener under water and above it.
class MuffleTest : public LoopbackTest {
  protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        if (!HasFatalFailure() && !audio->canMuffle()) GTEST_SKIP() << "this OpenAL has no EFX";
    }
    // The mix of one playing of the clip from its start, for `seconds`.
    std::vector<float> hear(const std::shared_ptr<const AudioClip>& clip, bool loop, bool under,
                            bool muffled = true, double seconds = 1.5) {
        audio->setUnderWater(under);
        const VoiceId v = audio->createVoice();
        audio->setMuffledUnderWater(v, muffled);
        audio->setClip(v, clip);
        audio->setLoop(v, loop);
        audio->play(v);
        std::vector<float> out = render(seconds);
        audio->destroyVoice(v);
        render(0.05);  // the mixer lets go of the voice
        return out;
    }
};

// Every sound of the world, one by one: the sea's, the boat's, the weapons', the enemy's.
class EveryWorldSoundTest : public MuffleTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWorldSoundTest, LosesMostOfItsPowerAbove2kHzUnderWater) {
    const auto clip = findSound(bank(), GetParam());
    ASSERT_NE(clip, nullptr);
    const bool loop = [&] {
        for (const SoundRecipe& r : soundRecipes())
            if (r.name == GetParam()) return r.loop;
        return false;
    }();
    const std::vector<float> dry = hear(clip, loop, false);
    const std::vector<float> wet = hear(clip, loop, true);
    const double above = powerAbove(dry, 2000), below = powerAbove(wet, 2000);
    const double share = above / powerAbove(dry, 1);
    // The sounds made under water (a charge, a torpedo's blast heard below) have nothing up
    // there but rounding, and must keep it so.
    if (share < 1e-9) {
        EXPECT_LT(below / powerAbove(wet, 1), 1e-9);
        return;
    }
    const double drop = 1 - below / above;
    std::printf("  %-22s power above 2 kHz drops by %.1f %%\n", GetParam().c_str(), 100 * drop);
    EXPECT_GE(drop, 0.70);
}

std::vector<std::string> worldSounds() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : soundRecipes()) {
        const std::string n(r.name);
        // The interface's click, the arcade's and the ambience are not sounds of the world.
        if (n == "click" || n.starts_with("arcade") || n.starts_with("ambience")) continue;
        names.push_back(n);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Bank, EveryWorldSoundTest, ::testing::ValuesIn(worldSounds()),
                         [](const auto& info) { return info.param; });

TEST_F(MuffleTest, BroadbandNoiseLosesItsHighsAndKeepsItsLows) {
    auto noise = std::make_shared<AudioClip>();
    noise->samples.resize(static_cast<std::size_t>(frames(1.0)));
    unsigned state = 12345;
    for (float& s : noise->samples) {
        state = state * 1664525u + 1013904223u;
        s = 0.5f * (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1);
    }
    const std::vector<float> dry = hear(noise, true, false);
    const std::vector<float> wet = hear(noise, true, true);
    EXPECT_LT(powerAbove(wet, 2000), 0.3 * powerAbove(dry, 2000));
    // The band under 500 Hz is the water's own thump: it stays.
    EXPECT_GT(bandShare(wet, 20, 500) * rms(wet) * rms(wet),
              0.8 * bandShare(dry, 20, 500) * rms(dry) * rms(dry));
}

TEST_F(MuffleTest, InterfaceSoundsStayClearUnderWater) {
    const auto click = sineClip(4000, 0.5, 0.5, "tone");
    const double above = powerAbove(hear(click, true, false, false), 2000);
    const double below = powerAbove(hear(click, true, true, false), 2000);
    EXPECT_NEAR(below / above, 1.0, 0.02);
}

// Diving and surfacing change a loop that is already sounding, and a one-shot started under
// water is muffled as well.
TEST_F(MuffleTest, TheChangeReachesSoundsAlreadyPlaying) {
    const auto tone = sineClip(4000, 0.1, 0.5, "tone");
    const VoiceId v = start(tone, true);
    settle();
    const double clear = toneAmplitude(render(0.3), 4000);
    audio->setUnderWater(true);
    settle();
    const double muffled = toneAmplitude(render(0.3), 4000);
    audio->setUnderWater(false);
    settle();
    const double again = toneAmplitude(render(0.3), 4000);
    EXPECT_LT(muffled * muffled, 0.3 * clear * clear);
    EXPECT_NEAR(again, clear, 0.02 * clear);

    audio->stop(v);
    audio->setUnderWater(true);
    audio->playOneShot(v, sineClip(4000, 0.5, 0.5, "shot"), 1);
    const double shot = toneAmplitude(slice(render(0.4), 0.05, 0.35), 4000);
    EXPECT_LT(shot * shot, 0.3 * clear * clear);
}

}  // namespace
}  // namespace tf::test
