// The synthesised sound bank: every clip fit to play, loops without a click, and each
// sounding like what it is.
#include "content/sounds/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "built_sound_bank.hpp"
#include "content/sounds/sound_sheet.hpp"
#include "engine/audio_openal/openal_backend.hpp"
#include "testkit/signal_measures.hpp"
#include "testkit/wav_reading.hpp"

namespace tf::test {
namespace {

// Looks a clip up by name and falls back to one shared empty clip, so a missing name shows up as
// empty samples instead of a null dereference. The local pointer is gone on return, so the
// reference relies on the bank keeping the clip alive.
const AudioClip& clip(std::string_view name) {
    static const AudioClip none;
    auto found = findSound(bank(), name);
    return found ? *found : none;
}

std::vector<std::string> recipeNames() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : soundRecipes()) names.emplace_back(r.name);
    return names;
}

// The loop flag is read from the recipe, which is why a test that has the clip still comes here.
// An unknown name gives null.
const SoundRecipe* recipe(std::string_view name) {
    for (const SoundRecipe& r : soundRecipes()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

class EveryClipTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryClipTest, IsMonoAudibleAndBelowFullScale) {
    const AudioClip& c = clip(GetParam());
    // Must come first: clip() answers a missing name with an empty clip, and the measures below
    // need samples.
    ASSERT_FALSE(c.samples.empty()) << "missing from the bank";
    EXPECT_EQ(c.name, GetParam());
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.sampleRate, kRate);
    EXPECT_GE(c.seconds(), 0.03);
    EXPECT_LE(c.seconds(), 12.0);
    // Asserts instead of expecting, so a bad clip stops at its first sample and does not report
    // thousands. It precedes the level checks because comparisons with NaN are false and could
    // hide it from a peak search.
    for (float s : c.samples) ASSERT_TRUE(std::isfinite(s));
    EXPECT_LE(peakOf(c.samples), kSoundPeak + 1e-6);
    // Loud enough through its length to be heard, not one spike and silence.
    EXPECT_GT(rms(c.samples), 0.03);
}

TEST_P(EveryClipTest, LoopJoinsWithoutAClickAndOneShotEndsInSilence) {
    const SoundRecipe* r = recipe(GetParam());
    ASSERT_NE(r, nullptr);
    const std::vector<float>& x = clip(GetParam()).samples;
    // Guarantees steps to rank in the loop branch and enough samples for the 5 ms tail in the
    // other.
    ASSERT_GT(x.size(), 1000u);
    if (r->loop) {
        // Entry i - 1 holds the jump from sample i - 1 to sample i, so there is one step fewer
        // than there are samples.
        std::vector<float> steps(x.size() - 1);
        for (std::size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::fabs(x[i] - x[i - 1]);
        // Puts the 99th percentile step at its index without a full sort: 44100 steps give index
        // 43659. The next line must use the same index, since the rest stays only partly ordered.
        // A percentile, unlike the maximum, keeps a few sharp transients from excusing a click.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        // When a loop wraps, the last sample is followed by the first, so their difference is the
        // step heard at the seam. With a typical step of 0.02, a seam of up to 0.03 passes.
        const float seam = std::fabs(x.front() - x.back());
        EXPECT_LE(seam, 1.5f * typical) << "the loop jumps at its seam";
    } else {
        const std::vector<float> end(x.end() - frames(0.005), x.end());
        EXPECT_LT(peakOf(end), 0.01) << "cut off while still sounding";
    }
}

TEST_P(EveryClipTest, PlaysThroughTheMixer) {
    auto audio = OpenAlBackend::open({.output = AudioOptions::Output::Memory}, nullptr);
    ASSERT_NE(audio, nullptr);
    auto c = findSound(bank(), GetParam());
    ASSERT_NE(c, nullptr);
    audio->playOneShot(audio->createVoice(), c, 1);
    // The 1000 extra frames let the one-shot run out, which the count of sounding sources below
    // depends on. They also add silence that slightly lowers the RMS of a short clip.
    const std::vector<float> out = audio->renderLoopback(frames(c->seconds()) + 1000);
    // The factors multiply to 0.1785, so a clip with an RMS of 0.1 must reach the first output
    // channel with more than 0.01785.
    EXPECT_GT(rms(channel(out, 0)), 0.3 * 0.595 * rms(c->samples));
    EXPECT_LT(peakOf(out), 1.0);
    EXPECT_EQ(audio->soundingSources(), 0);
}

// The clip name becomes the test name, so recipe names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Bank, EveryClipTest, ::testing::ValuesIn(recipeNames()),
                         [](const auto& info) { return info.param; });

TEST(SoundBankTest, HoldsEveryClipTheGameNames) {
    for (const char* name : {"dieselMinnow",    "dieselDolphin",
                             "dieselOsetr",     "dieselCrab",
                             "electricMotor",   "dive",
                             "click",           "hullHit",
                             "shellHitHull",    "torpedoExplosion",
                             "depthCharge",     "deckGun",
                             "warshipGun",      "shellSplash",
                             "machineGun",      "machineGunHit",
                             "ambienceAbove",   "ambienceBelow",
                             "destroyerEngine", "dreadnoughtEngine",
                             "aircraftEngine",  "launchMotor",
                             "arcadeMusic",     "arcadeFire",
                             "arcadeExplosion"}) {
        EXPECT_NE(findSound(bank(), name), nullptr) << name;
    }
    // The bank is keyed by name, so two recipes sharing a name would leave it smaller than the
    // recipe list. A clip absent from the list above does not fail here.
    EXPECT_EQ(bank().size(), soundRecipes().size());
    EXPECT_EQ(findSound(bank(), "noSuchSound"), nullptr);
}

// Samples are compared for exact equality, so a clip's synthesis must not depend on which thread
// builds it or in what order.
TEST(SoundBankTest, SameSamplesOnOneThreadOrMany) {
    const SoundBank one = buildSoundBank(1);
    const SoundBank many = buildSoundBank(5);
    ASSERT_EQ(one.size(), bank().size());
    for (const auto& [name, c] : bank()) {
        EXPECT_EQ(one.at(name)->samples, c->samples) << name;
        EXPECT_EQ(many.at(name)->samples, c->samples) << name;
    }
}

// What each sound is, in terms of where its energy lies.
struct Character {
    const char* name;
    const char* what;
    double loHz, hiHz;
    double minShare, maxShare;  // of the clip's power in [loHz, hiHz)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Character; without it a failure would print raw bytes.
void PrintTo(const Character& c, std::ostream* os) {
    *os << c.name << ", " << c.what;
}

class CharacterTest : public ::testing::TestWithParam<Character> {};

TEST_P(CharacterTest, EnergyLiesWhereTheSoundDoes) {
    const Character c = GetParam();
    const double share = bandShare(clip(c.name).samples, c.loHz, c.hiHz);
    EXPECT_GE(share, c.minShare) << c.name << " should be " << c.what;
    EXPECT_LE(share, c.maxShare) << c.name << " should be " << c.what;
}

// A maxShare of 1 leaves only the lower bound at work. depthCharge is the reverse: at most 1 % of
// its power may lie at 1000 Hz or above.
INSTANTIATE_TEST_SUITE_P(
    Bank, CharacterTest,
    ::testing::Values(Character{"depthCharge", "muffled by the water", 1000, 22050, 0, 0.01},
                      Character{"torpedoExplosion", "mostly a deep boom", 0, 300, 0.6, 1},
                      Character{"shellSplash", "a hiss of spray", 1000, 22050, 0.6, 1},
                      Character{"machineGunHit", "a bright ping off steel", 1500, 22050, 0.7, 1},
                      Character{"hullHit", "the ring of steel plates", 100, 1200, 0.7, 1},
                      Character{"shellHitHull", "a crack and a bright ring", 300, 22050, 0.7, 1},
                      Character{"electricMotor", "a whine", 250, 1400, 0.7, 1},
                      Character{"click", "a crisp tick", 1000, 22050, 0.5, 1},
                      Character{"dieselCrab", "deep and heavy", 0, 300, 0.85, 1},
                      Character{"dieselMinnow", "a light rattle", 300, 22050, 0.12, 1},
                      Character{"ambienceBelow", "a low hum", 0, 300, 0.8, 1},
                      Character{"ambienceAbove", "wind and waves, broad", 300, 22050, 0.5, 1},
                      Character{"dreadnoughtEngine", "a deep thrum", 0, 300, 0.8, 1},
                      Character{"arcadeFire", "a high zap", 250, 4000, 0.8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBankTest, DieselsGoFromLightToHeavy) {
    const char* order[] = {"dieselMinnow", "dieselDolphin", "dieselOsetr", "dieselCrab"};
    // Compares the three neighbouring pairs. Each needs a centroid more than 1.1 times the next,
    // so the lightest ends up over 1.33 times the heaviest.
    for (int i = 0; i + 1 < 4; ++i) {
        EXPECT_GT(spectralCentroid(clip(order[i]).samples),
                  1.1 * spectralCentroid(clip(order[i + 1]).samples))
            << order[i] << " should sound lighter than " << order[i + 1];
    }
}

TEST(SoundBankTest, BattleshipGunIsDeeperAndLongerThanTheDeckGun) {
    const AudioClip& deck = clip("deckGun");
    const AudioClip& battleship = clip("warshipGun");
    EXPECT_LT(spectralCentroid(battleship.samples), 0.7 * spectralCentroid(deck.samples));
    EXPECT_GT(battleship.seconds(), deck.seconds());
}

// Peaks of the 2 ms envelope that stand above half the loudest, at least 40 ms apart.
int countBlows(const std::vector<float>& x) {
    const int hop = frames(0.002);
    std::vector<double> env;
    // Steps through whole windows and drops a shorter remainder at the end.
    for (std::size_t i = 0; i + hop <= x.size(); i += hop) {
        env.push_back(
            rms({x.begin() + static_cast<long>(i), x.begin() + static_cast<long>(i + hop)}));
    }
    const double top = *std::max_element(env.begin(), env.end());
    int count = 0;
    // Far enough back that the first peak always passes the spacing test.
    int last = -1000;
    // Both neighbours are read, so the first and last windows can never count as peaks.
    for (int i = 1; i + 1 < static_cast<int>(env.size()); ++i) {
        // The uneven comparisons count a flat top once, at its last window: in 0.2, 0.9, 0.9, 0.3
        // only the second 0.9 qualifies. Twenty windows of 2 ms make the 40 ms gap, well inside
        // the 100 ms between shots at ten a second.
        if (env[i] > 0.5 * top && env[i] >= env[i - 1] && env[i] > env[i + 1] && i - last >= 20) {
            ++count;
            last = i;
        }
    }
    return count;
}

TEST(SoundBankTest, MachineGunFiresTenRoundsASecond) {
    const AudioClip& gun = clip("machineGun");
    EXPECT_NEAR(countBlows(gun.samples) / gun.seconds(), 10, 1);
}

TEST(SoundBankTest, TorpedoRumblesOnLongAfterTheBlast) {
    const std::vector<float>& x = clip("torpedoExplosion").samples;
    const double blast = rms(slice(x, 0, 0.5));
    EXPECT_GT(rms(slice(x, 3.0, 4.0)), 0.08 * blast);
    // And it begins with a crack, not just a thud.
    EXPECT_GT(bandShare(slice(x, 0, 0.05), 2000, 22050), 0.02);
}

TEST(SoundBankTest, ArcadeTuneIsInAMinor) {
    const std::vector<double> p = powerSpectrum(clip("arcadeMusic").samples);
    // Maps a frequency to its nearest spectrum bin; 4096 has to match the transform length of
    // powerSpectrum. At 44100 Hz, 440 Hz falls in bin 41 and 466.2 Hz in bin 43, so the notes
    // compared stay apart.
    auto at = [&](double hz) {
        return p[static_cast<std::size_t>(std::lround(hz * 4096 / kRate))];
    };
    // A, C and E against their out-of-key neighbours.
    EXPECT_GT(at(440), 10 * at(466.2));
    // C against C sharp is what separates A minor from A major.
    EXPECT_GT(at(523.3), 10 * at(554.4));
    // E is set against the D sharp below it because the F above belongs to the key.
    EXPECT_GT(at(659.3), 10 * at(622.3));
}

class SoundSheetTest : public ::testing::Test {
  protected:
    // Named after the running test, so the tests of this fixture do not share a folder. TearDown
    // removes it even after a fatal assertion.
    std::filesystem::path dir =
        scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SoundSheetTest, WritesEveryClipAsAWavFile) {
    std::string error;
    ASSERT_TRUE(writeSoundSheet(dir / "sheet", bank(), &error)) << error;
    for (const auto& [name, c] : bank()) {
        const WavFile wav = readWav(dir / "sheet" / (name + ".wav"));
        ASSERT_TRUE(wav.ok) << name << ": " << wav.problem;
        EXPECT_EQ(wav.sampleRate, c->sampleRate);
        EXPECT_EQ(wav.channels, 1);
        ASSERT_EQ(wav.samples.size(), c->samples.size()) << name;
        // Peaks are compared with a tolerance, which leaves room for rounding in the file's sample
        // format.
        EXPECT_NEAR(peakOf(wav.samples), peakOf(c->samples), 1e-4) << name;
    }
}

TEST_F(SoundSheetTest, FolderThatCannotBeMadeIsAClearError) {
    const auto blocked = dir / "a file";
    // The temporary stream closes at the end of the statement, so the file exists before the call.
    // A folder cannot be created beneath a regular file, whatever the permissions.
    std::ofstream(blocked) << "in the way";
    std::string error;
    EXPECT_FALSE(writeSoundSheet(blocked / "sheet", bank(), &error));
    EXPECT_NE(error.find("sheet"), std::string::npos) << error;
}

}  // namespace
}  // namespace tf::test
