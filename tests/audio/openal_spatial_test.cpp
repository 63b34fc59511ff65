// Positional voices: louder near the listener, on the side they are on, wherever the boat is
// on the sea.
#include <gtest/gtest.h>

#include "loopback_fixture.hpp"

namespace tf::test {
namespace {

// Places looping tones around a listener and measures how loud they come out and in which ear. The
// distance tests go through relativeLevel, which divides the level of a placed voice by that of
// the same voice heard flat, so that only the effect of distance is left. The side tests compare
// the two channels of one stereo render. After each change of place the mix is run on for a moment
// before measuring, because gains glide to their new values.
constexpr float kReference = 20, kMax = 2000;

class SpatialTest : public LoopbackTest {
  protected:
    // Level of a looping tone at `offset` from the listener (facing +z from `listener`),
    // against the same tone heard flat.
    double relativeLevel(const Vec3& listener, const Vec3& offset) {
        audio->setListener(listener, Vec3(0, 0, 1), Vec3(0, 1, 0));
        const VoiceId v = start(sineClip(500, 0.1, 0.5), true);
        settle();
        // Measured while the voice is still flat, as the yardstick; dividing by it cancels the
        // mixer's own gain.
        const double flat = toneAmplitude(render(0.2), 500);
        audio->setSpatial(v, true, kReference, kMax);
        audio->setPosition(v, listener + offset);
        settle();
        const double placed = toneAmplitude(render(0.2), 500);
        // A test may call this twice, and a tone left looping would add to the next measurement.
        audio->destroyVoice(v);
        return placed / flat;
    }
};

// The expected level is 20 divided by the distance, with the distance held between 20 and 2000. So
// 5 counts as 20 and gives 1, 160 gives 0.125, and 9000 counts as 2000 and gives 0.01.
struct DistanceCase {
    double distance;
    double expected;  // 1/distance from the reference distance on, no quieter past the max
};
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.distance << " away";
}

class DistanceTest : public SpatialTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, LevelFallsWithDistance) {
    const auto [distance, expected] = GetParam();
    // The source lies straight ahead, so neither ear is favoured and the left channel alone can
    // stand for the level.
    EXPECT_NEAR(relativeLevel(Vec3(0, 0, 0), Vec3(0, 0, distance)), expected, 0.02 * expected);
    // Far out on the sea the same: positions are taken relative to the listener first.
    EXPECT_NEAR(relativeLevel(Vec3(23456.7, 3, -18000.2), Vec3(0, 0, distance)), expected,
                0.02 * expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, DistanceTest,
                         ::testing::Values(DistanceCase{5, 1.0}, DistanceCase{20, 1.0},
                                           DistanceCase{40, 0.5}, DistanceCase{160, 0.125},
                                           DistanceCase{2000, 0.01}, DistanceCase{9000, 0.01}));

// One way of facing and one place for the source. The louder side is also the index of its channel
// in the stereo render, which is why 1 minus it gives the other ear.
struct SideCase {
    const char* what;
    Vec3 forward;
    Vec3 offset;
    int louder;  // 0 left, 1 right
};
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.what;
}

class SideTest : public SpatialTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideTest, SoundComesFromItsSide) {
    const SideCase c = GetParam();
    // Away from the origin, so that panning by the source's place in the world and not by its
    // offset from the listener would fail.
    const Vec3 listener(1000, 0, 5000);
    audio->setListener(listener, c.forward, Vec3(0, 1, 0));
    const VoiceId v = audio->createVoice();
    audio->setSpatial(v, true, kReference, kMax);
    audio->setPosition(v, listener + c.offset);
    audio->setClip(v, sineClip(500, 0.1, 0.5));
    audio->setLoop(v, true);
    audio->play(v);
    settle();
    const std::vector<float> out = renderStereo(0.2);
    const double louder = toneAmplitude(channel(out, c.louder), 500);
    const double quieter = toneAmplitude(channel(out, 1 - c.louder), 500);
    // Asks for a clear difference and not just a larger value. The sources are 10 away, inside the
    // reference distance, so direction alone makes it.
    EXPECT_GT(louder, 4 * quieter) << "left/right swapped?";
}

// The world is left-handed: x right, z forward; a yaw of +90 degrees faces +x.
INSTANTIATE_TEST_SUITE_P(
    Sides, SideTest,
    ::testing::Values(SideCase{"FacingNorthSourceEast", Vec3(0, 0, 1), Vec3(10, 0, 0), 1},
                      SideCase{"FacingNorthSourceWest", Vec3(0, 0, 1), Vec3(-10, 0, 0), 0},
                      SideCase{"FacingSouthSourceEast", Vec3(0, 0, -1), Vec3(10, 0, 0), 0},
                      SideCase{"FacingEastSourceNorth", Vec3(1, 0, 0), Vec3(0, 0, 10), 0},
                      SideCase{"FacingEastSourceSouth", Vec3(1, 0, 0), Vec3(0, 0, -10), 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpatialTest, FlatVoiceIgnoresWhereItIs) {
    audio->setListener(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    const VoiceId v = start(sineClip(500, 0.1, 0.5), true);
    audio->setSpatial(v, false, kReference, kMax);
    settle();
    const std::vector<float> near = renderStereo(0.2);
    // Far off to the right: a spatial voice would fall to about 20/900 of its level and lean to
    // one ear, so either effect would show in the comparison.
    audio->setPosition(v, Vec3(900, 0, 0));
    settle();
    const std::vector<float> far = renderStereo(0.2);
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_NEAR(toneAmplitude(channel(far, ch), 500), toneAmplitude(channel(near, ch), 500),
                    0.001);
    }
}

TEST_F(SpatialTest, MovingListenerFadesAPlayingVoiceAndItsOneShots) {
    audio->setListener(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    const VoiceId v = audio->createVoice();
    audio->setSpatial(v, true, kReference, kMax);
    // Inside the reference distance of 20, so the first measurement is at full level.
    audio->setPosition(v, Vec3(0, 0, 10));
    audio->setClip(v, sineClip(500, 0.1, 0.5));
    audio->setLoop(v, true);
    audio->play(v);
    // Lasts 2 seconds so that it is still sounding in the second measurement, which ends at 0.6.
    audio->playOneShot(v, sineClip(1000, 2.0, 0.5), 1);
    settle();
    const std::vector<float> close = render(0.2);
    audio->setListener(Vec3(0, 0, -70), Vec3(0, 0, 1), Vec3(0, 1, 0));  // 80 away now
    settle();
    const std::vector<float> away = render(0.2);
    // The voice stays at z 10 and the listener moves to z -70, so 20/80 gives 0.25. The one-shot
    // must fade by the same amount, which shows that it follows its voice's place after it has
    // started.
    for (double hz : {500.0, 1000.0}) {
        EXPECT_NEAR(toneAmplitude(away, hz) / toneAmplitude(close, hz), 0.25, 0.01) << hz;
    }
}

}  // namespace
}  // namespace tf::test
