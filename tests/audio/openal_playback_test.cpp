// Voices, one-shots and the master volume, heard through the real mixer.
#include <gtest/gtest.h>

#include <limits>

#include "loopback_fixture.hpp"

namespace tf::test {
namespace {

// A clean loop: 50 whole cycles of 500 Hz in a tenth of a second.
std::shared_ptr<const AudioClip> loopTone() {
    // Whole cycles matter because the wave then meets its own start at the seam; a partial cycle
    // would click on each pass and upset the level and pitch measurements.
    return sineClip(500, 0.1, 0.5, "loopTone");
}

using PlaybackTest = LoopbackTest;

// One row of the loop test. The second field decides both the level expected after the clip's end
// and what isPlaying and soundingSources must say.
struct LoopCase {
    bool loop;
    bool heardAfterClipEnds;
};
// GoogleTest finds this by the argument's type and uses it to show the parameter in messages, in
// place of a dump of its bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << (c.loop ? "looping" : "once");
}

// LoopbackTest is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class LoopingTest : public LoopbackTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingTest, LoopKeepsItsLevelAndAOneOffEnds) {
    const LoopCase c = GetParam();
    const VoiceId v = start(loopTone(), c.loop);
    const std::vector<float> out = render(2.0);

    // The window stays 20 ms clear of both ends of the 0.1 second clip, so neither the start nor
    // the seam counts.
    const double first = rms(slice(out, 0.02, 0.08));
    EXPECT_GT(first, 0.1);
    // Starts a full clip length after a single pass has ended. Each window is as long as the clip,
    // so it covers 50 cycles wherever the loop stands.
    for (double t = 0.2; t < 2.0; t += 0.1) {
        const double level = rms(slice(out, t, t + 0.1));
        if (c.heardAfterClipEnds) {
            EXPECT_NEAR(level, first, 0.02 * first) << "at " << t << " s";
        } else {
            // Exactly zero, not merely quiet: once the clip has ended the voice must add nothing
            // to the mix.
            EXPECT_EQ(level, 0) << "at " << t << " s";
        }
    }
    EXPECT_EQ(audio->isPlaying(v), c.heardAfterClipEnds);
    EXPECT_EQ(audio->soundingSources(), c.heardAfterClipEnds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Loop, LoopingTest,
                         ::testing::Values(LoopCase{true, true}, LoopCase{false, false}));

class VolumeTest : public LoopbackTest, public ::testing::WithParamInterface<float> {};

TEST_P(VolumeTest, VolumeChangeWhilePlayingScalesTheLevel) {
    const VoiceId v = start(loopTone(), true);
    settle();
    const double before = rms(render(0.2));
    audio->setVolume(v, GetParam());
    settle();
    const double after = rms(render(0.2));
    // The tolerance is absolute because one of the volumes is 0, where a relative one would shrink
    // to nothing.
    EXPECT_NEAR(after / before, GetParam(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest, ::testing::Values(1.0f, 0.5f, 0.25f, 0.0f));

class PitchTest : public LoopbackTest, public ::testing::WithParamInterface<float> {};

TEST_P(PitchTest, PitchChangeWhilePlayingScalesTheFrequency) {
    const VoiceId v = start(loopTone(), true);
    settle();
    EXPECT_NEAR(zeroCrossingHz(render(0.2)), 500, 1);
    audio->setPitch(v, GetParam());
    settle();
    // Allows half a percent of the new pitch: at 0.5 that is 250 Hz give or take 1.25. The longer
    // stretch gives the slow pitches enough crossings to count, 100 cycles at 250 Hz.
    EXPECT_NEAR(zeroCrossingHz(render(0.4)), 500 * GetParam(), 500 * GetParam() * 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest, ::testing::Values(1.0f, 0.5f, 0.8f, 1.5f, 2.0f));

TEST_F(PlaybackTest, OneShotPlaysOnceEvenOnALoopingVoice) {
    const VoiceId v = audio->createVoice();
    // The loop flag belongs to the voice's own clip and must not reach the one-shot, which would
    // otherwise never end.
    audio->setLoop(v, true);
    audio->playOneShot(v, sineClip(1000, 0.2, 0.5), 1);
    EXPECT_EQ(audio->soundingSources(), 1);

    const std::vector<float> out = render(0.6);
    EXPECT_GT(toneAmplitude(slice(out, 0.05, 0.15), 1000), 0.2);
    // The clip ends at 0.2 seconds, so from 0.21 on the output must be exactly zero.
    EXPECT_EQ(peakOf(slice(out, 0.21, 0.6)), 0);
    EXPECT_EQ(audio->soundingSources(), 0);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(PlaybackTest, OneShotsOverlapEachOtherAndTheVoiceClip) {
    const VoiceId v = start(loopTone(), true);
    settle();
    const double loopAlone = toneAmplitude(render(0.2), 500);

    audio->playOneShot(v, sineClip(1000, 0.3, 0.3), 1);
    audio->playOneShot(v, sineClip(1500, 0.3, 0.3), 0.5);
    const std::vector<float> during = render(0.25);
    // Drops the first 50 ms, where the one-shots are only starting.
    const std::vector<float> steady = slice(during, 0.05, 0.25);
    EXPECT_NEAR(toneAmplitude(steady, 500), loopAlone, 0.01 * loopAlone);
    // Both clips go through the same voice, so levels compare by amplitude: 0.3 at volume 1
    // against the loop's 0.5 is 0.6. The 1500 Hz one plays at volume 0.5, so 0.15 against 0.5 is
    // 0.3.
    EXPECT_NEAR(toneAmplitude(steady, 1000), loopAlone * 0.6, 0.01 * loopAlone);
    EXPECT_NEAR(toneAmplitude(steady, 1500), loopAlone * 0.3, 0.01 * loopAlone);

    // With the 0.25 seconds already rendered this reaches 0.45, well past the end of the 0.3
    // second one-shots.
    render(0.2);
    const std::vector<float> after = render(0.2);
    EXPECT_NEAR(toneAmplitude(after, 500), loopAlone, 0.01 * loopAlone);
    EXPECT_LT(toneAmplitude(after, 1000), 0.001);
    EXPECT_TRUE(audio->isPlaying(v));
}

TEST_F(PlaybackTest, TheSameOneShotTwiceAtOnceIsTwiceAsLoud) {
    const auto clip = sineClip(1000, 0.3, 0.2);
    const VoiceId v = audio->createVoice();
    audio->playOneShot(v, clip, 1);
    const double once = rms(slice(render(0.25), 0.05, 0.25));
    // Runs the first one-shot out, so that it does not add to the pair measured next.
    render(0.2);
    audio->playOneShot(v, clip, 1);
    // Nothing is rendered between the two calls, so both copies start on the same sample and their
    // waves add in step. That is why the level doubles; sounds out of step would add up to less.
    audio->playOneShot(v, clip, 1);
    EXPECT_EQ(audio->soundingSources(), 2);
    const double twice = rms(slice(render(0.25), 0.05, 0.25));
    EXPECT_NEAR(twice / once, 2, 0.02);
}

class MasterVolumeTest : public LoopbackTest, public ::testing::WithParamInterface<float> {};

TEST_P(MasterVolumeTest, MasterVolumeScalesVoicesAndOneShots) {
    const VoiceId a = start(loopTone(), true);
    const VoiceId b = audio->createVoice();
    // Two seconds long, so that it outlasts the 0.6 seconds rendered in this test and is still
    // sounding in both measurements.
    audio->playOneShot(b, sineClip(1000, 2.0, 0.3), 1);
    settle();
    const std::vector<float> full = render(0.2);
    audio->setMasterVolume(GetParam());
    settle();
    const std::vector<float> scaled = render(0.2);
    // Each tone is measured by itself, 500 Hz for the voice's loop and 1000 Hz for the one-shot,
    // so a volume that reached only one of them would show.
    for (double hz : {500.0, 1000.0}) {
        EXPECT_NEAR(toneAmplitude(scaled, hz) / toneAmplitude(full, hz), GetParam(), 0.01)
            << hz << " Hz";
    }
    EXPECT_EQ(audio->masterVolume(), GetParam());
    EXPECT_TRUE(audio->isPlaying(a));
}

INSTANTIATE_TEST_SUITE_P(Levels, MasterVolumeTest, ::testing::Values(1.0f, 0.5f, 0.2f));

TEST_F(PlaybackTest, MasterVolumeZeroIsSilence) {
    start(loopTone(), true);
    start(sineClip(300, 1.0, 0.9), true);
    audio->playOneShot(audio->createVoice(), sineClip(1000, 1.0, 0.9), 1);
    audio->setMasterVolume(0);
    settle();
    EXPECT_EQ(peakOf(renderStereo(0.3)), 0);
    EXPECT_EQ(audio->soundingSources(), 3);  // silent, not stopped
}

TEST_F(PlaybackTest, StopSilencesTheVoiceAndItsOneShotsOnly) {
    const VoiceId stopped = start(loopTone(), true);
    // Long enough to be sounding still when the output is measured, 0.2 to 0.4 seconds in, so its
    // absence there is the work of stop.
    audio->playOneShot(stopped, sineClip(1000, 1.0, 0.3), 1);
    const VoiceId other = start(sineClip(300, 0.1, 0.3), true);
    settle();
    audio->stop(stopped);
    settle();
    const std::vector<float> out = render(0.2);
    EXPECT_LT(toneAmplitude(out, 500), 0.001);
    EXPECT_LT(toneAmplitude(out, 1000), 0.001);
    EXPECT_GT(toneAmplitude(out, 300), 0.1);
    EXPECT_FALSE(audio->isPlaying(stopped));
    EXPECT_TRUE(audio->isPlaying(other));

    audio->play(stopped);  // and it starts again
    EXPECT_TRUE(audio->isPlaying(stopped));
    EXPECT_GT(toneAmplitude(render(0.2), 500), 0.1);
}

TEST_F(PlaybackTest, DestroyedVoiceFallsSilentAndIsForgotten) {
    const VoiceId v = start(loopTone(), true);
    audio->playOneShot(v, sineClip(1000, 1.0, 0.3), 1);
    settle();
    audio->destroyVoice(v);
    // Checked before anything is rendered: the sources must be gone when destroyVoice returns, not
    // at some later mix.
    EXPECT_EQ(audio->soundingSources(), 0);
    EXPECT_EQ(peakOf(renderStereo(0.1)), 0);
    // Whatever the game still does with the old id comes to nothing.
    audio->play(v);
    audio->playOneShot(v, loopTone(), 1);
    audio->setVolume(v, 1);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_EQ(peakOf(renderStereo(0.1)), 0);
}

TEST_F(PlaybackTest, NewClipStopsTheVoiceUntilPlayedAgain) {
    const VoiceId v = start(loopTone(), true);
    settle();
    audio->setClip(v, sineClip(800, 0.1, 0.5));
    EXPECT_FALSE(audio->isPlaying(v));
    // No settle comes first, so the old clip must be silent from the first sample after the
    // change.
    EXPECT_EQ(peakOf(render(0.1)), 0);
    audio->play(v);
    settle();
    EXPECT_NEAR(zeroCrossingHz(render(0.2)), 800, 2);
}

// Damaged values from the game must neither break the mix nor stop the sound.
struct OddValue {
    // Also serves as the test's name suffix, so it must be unique and hold only letters and
    // digits.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; kNaN needs no
    // capture because it is a namespace constant.
    void (*apply)(OpenAlBackend&, VoiceId);
    // 1 means the odd value changes nothing, 0 that it ends in silence, as a negative volume does.
    double expectedLevel;  // against the level before
};
void PrintTo(const OddValue& c, std::ostream* os) {
    *os << c.what;
}

class OddValueTest : public LoopbackTest, public ::testing::WithParamInterface<OddValue> {};

TEST_P(OddValueTest, OddValueKeepsTheMixSound) {
    const VoiceId v = start(loopTone(), true);
    settle();
    const double before = rms(render(0.1));
    GetParam().apply(*audio, v);
    settle();
    const std::vector<float> after = renderStereo(0.2);
    // Looked at before the level, since a single NaN would turn the rms into NaN as well and hide
    // the cause.
    for (float s : after) ASSERT_TRUE(std::isfinite(s));
    EXPECT_NEAR(rms(channel(after, 0)) / before, GetParam().expectedLevel, 0.02);
    EXPECT_TRUE(audio->isPlaying(v));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, OddValueTest,
    ::testing::Values(
        OddValue{"NaNVolume", [](OpenAlBackend& a, VoiceId v) { a.setVolume(v, kNaN); }, 1},
        OddValue{"NegativeVolume", [](OpenAlBackend& a, VoiceId v) { a.setVolume(v, -3); }, 0},
        OddValue{"NaNPitch", [](OpenAlBackend& a, VoiceId v) { a.setPitch(v, kNaN); }, 1},
        OddValue{"NaNMaster", [](OpenAlBackend& a, VoiceId) { a.setMasterVolume(kNaN); }, 1},
        OddValue{"InfinitePosition",
                 [](OpenAlBackend& a, VoiceId v) {
                     // A flat voice ignores its position, so it must be made spatial for the
                     // infinite one to matter. Taken at its word, that distance would leave the
                     // tone almost inaudible; the expected 1 means it is not.
                     a.setSpatial(v, true, 20, 2000);
                     a.setPosition(v, Vec3(std::numeric_limits<double>::infinity(), 0, 0));
                 },
                 1},
        OddValue{"NaNListener",
                 [](OpenAlBackend& a, VoiceId) {
                     // All three vectors are unusable: the position and the forward direction hold
                     // a NaN and the up direction has no length.
                     a.setListener(Vec3(kNaN, 0, 0), Vec3(0, 0, kNaN), Vec3(0, 0, 0));
                 },
                 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlaybackTest, ClipsThatCannotPlayStaySilentAndTheRestPlays) {
    auto stereoOdd = std::make_shared<AudioClip>();
    stereoOdd->name = "threeChannels";
    stereoOdd->channels = 3;
    stereoOdd->samples.assign(3000, 0.5f);
    auto empty = std::make_shared<AudioClip>();
    empty->name = "empty";
    // A copy, so that the clip sineClip returned stays as it was while this one is spoiled.
    auto damaged = std::make_shared<AudioClip>(*sineClip(500, 0.1, 0.5));
    damaged->samples[10] = kNaN;
    // Eighty times the tone's own peak of 0.5, so it would burst through the peak limit checked
    // below if it reached the mix as it is.
    damaged->samples[20] = 40.0f;

    ::testing::internal::CaptureStderr();
    const VoiceId odd = start(stereoOdd, true);
    const VoiceId none = start(empty, true);
    const VoiceId fine = start(damaged, true);
    // The same clip object on a second voice, so that a warning given per voice and not per clip
    // would appear twice.
    const VoiceId fineAgain = start(damaged, true);  // warned about once, not twice
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(audio->isPlaying(odd));
    EXPECT_FALSE(audio->isPlaying(none));
    EXPECT_TRUE(audio->isPlaying(fine));
    EXPECT_TRUE(audio->isPlaying(fineAgain));
    const std::vector<float> out = renderStereo(0.2);
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(peakOf(out), 2 * 0.6) << "no louder than two voices at full scale";
    EXPECT_NE(log.find("threeChannels"), std::string::npos) << log;
    const auto damagedWarning = log.find("damaged");
    ASSERT_NE(damagedWarning, std::string::npos) << log;
    // Searching on from one past the first find proves that the word stands in the log exactly
    // once.
    EXPECT_EQ(log.find("damaged", damagedWarning + 1), std::string::npos) << log;
}

}  // namespace
}  // namespace tf::test
