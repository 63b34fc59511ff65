// The wav files of the recording and the sound sheet.
#include "engine/wav_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "testkit/signal_measures.hpp"
#include "testkit/wav_reading.hpp"

namespace tf::test {
namespace {

// Each test works in a folder named after itself, so no two tests of this suite share a file.
// GoogleTest builds a new fixture for each test, which sets `dir` before the body runs; TearDown
// then deletes the folder with everything in it, also after a failed ASSERT, since that only
// leaves the body.
class WavWriterTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(WavWriterTest, ClipRoundTripsWithinOneStep) {
    AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Runs from -1 to 1 in steps of 0.001: i = 0 gives -1, i = 1000 gives 0 and i = 2000 gives 1,
    // so both ends of the range are covered.
    for (int i = 0; i < 2001; ++i) clip.samples.push_back(-1.0f + static_cast<float>(i) / 1000);
    clip.samples.push_back(0);  // whole frames
    std::string error;
    ASSERT_TRUE(writeWavFile(dir / "ramp.wav", clip, &error)) << error;

    const WavFile wav = readWav(dir / "ramp.wav");
    ASSERT_TRUE(wav.ok) << wav.problem;
    EXPECT_EQ(wav.sampleRate, 22050);
    EXPECT_EQ(wav.channels, 2);
    // The RIFF size leaves out its own tag and size field, 8 bytes together.
    EXPECT_EQ(wav.riffSize + 8, wav.fileSize);
    ASSERT_EQ(wav.samples.size(), clip.samples.size());
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        ASSERT_NEAR(wav.samples[i], clip.samples[i], 1.0 / 32767) << i;
    }
}

TEST_F(WavWriterTest, LoudAndDamagedSamplesAreClippedNotWrapped) {
    WavWriter w;
    ASSERT_TRUE(w.open(dir / "loud.wav", 44100, 1, nullptr));
    // Finite values beyond the range land on the nearer limit, while NaN and infinity become
    // silence.
    const float samples[] = {3.0f, -7.0f, NAN, INFINITY, 0.5f};
    ASSERT_TRUE(w.write(samples, nullptr));
    ASSERT_TRUE(w.close(nullptr));
    const WavFile wav = readWav(dir / "loud.wav");
    ASSERT_TRUE(wav.ok) << wav.problem;
    ASSERT_EQ(wav.samples.size(), 5u);
    EXPECT_FLOAT_EQ(wav.samples[0], 1.0f);
    EXPECT_FLOAT_EQ(wav.samples[1], -1.0f);
    EXPECT_FLOAT_EQ(wav.samples[2], 0.0f);
    EXPECT_FLOAT_EQ(wav.samples[3], 0.0f);
    EXPECT_NEAR(wav.samples[4], 0.5f, 1.0 / 32767);
}

TEST_F(WavWriterTest, RecordingCutShortStillOpensUpToItsLastSecond) {
    WavWriter w;
    ASSERT_TRUE(w.open(dir / "cut.wav", 44100, 2, nullptr));
    const std::vector<float> quarterSecond(2 * 44100 / 4, 0.25f);
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(w.write(quarterSecond, nullptr));
    // Read while still open, as after a crash.
    const WavFile wav = readWav(dir / "cut.wav");
    ASSERT_TRUE(wav.ok) << wav.problem;
    // One second of 16-bit stereo is 44100 frames of 4 bytes, 176400 bytes. Of the 1.75 s written,
    // the header must already own up to at least that much.
    EXPECT_GE(wav.dataSize, 44100u * 4);
    EXPECT_EQ(wav.dataSize % 4, 0u);
    EXPECT_EQ(wav.riffSize, wav.dataSize + 36);
    // The header may lag behind the data but must not promise bytes that are not in the file yet.
    EXPECT_LE(wav.dataSize + 44, wav.fileSize);
}

TEST_F(WavWriterTest, UnwritablePathSaysWhichAndWhy) {
    WavWriter w;
    std::string error;
    const auto path = dir / "missing" / "x.wav";
    EXPECT_FALSE(w.open(path, 44100, 2, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_FALSE(w.isOpen());
    EXPECT_FALSE(w.write(std::vector<float>(4), &error));
}

TEST_F(WavWriterTest, OddFormatIsRefused) {
    WavWriter w;
    std::string error;
    EXPECT_FALSE(w.open(dir / "odd.wav", 0, 2, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(w.open(dir / "odd.wav", 44100, 0, &error));
    // Both refusals have to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "odd.wav"));
}

}  // namespace
}  // namespace tf::test
