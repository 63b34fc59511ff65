// Where the sound goes: the sound device, a recording, or silence with a word in the log.
#include <gtest/gtest.h>

#include "engine/audio_openal/create_audio_backend.hpp"
#include "engine/audio_openal/openal_backend.hpp"
#include "testkit/signal_measures.hpp"
#include "testkit/wav_reading.hpp"

namespace tf::test {
namespace {

// Asks for each kind of audio output in turn and checks which backend comes back, told apart by
// dynamic_cast, and what the notice string then says. The recording tests play a tone, step time
// on with update, let the backend go and then read the WAV file back to check its header and its
// sound. The last tests mix into memory, where the test pulls the samples itself with
// renderLoopback and no time has to be stepped.
bool isOneLine(const std::string& s) {
    return !s.empty() && s.find('\n') == std::string::npos;
}

TEST(AudioOutputTest, SilenceAskedForIsSilentWithoutANotice) {
    // Starts out non-empty so that the last check proves the call clears it; an empty string would
    // pass even if the notice were never touched.
    std::string notice = "stale";
    auto audio = createAudioBackend({.output = AudioOptions::Output::Silent}, &notice);
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(audio.get()), nullptr);
    EXPECT_EQ(notice, "");
}

TEST(AudioOutputTest, MissingDeviceRunsSilentWithOneLineSaid) {
    std::string notice;
    auto audio = createAudioBackend(
        {.output = AudioOptions::Output::Device, .deviceName = "Tinfish test: no such device"},
        &notice);
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(audio.get()), nullptr);
    EXPECT_TRUE(isOneLine(notice)) << notice;
    EXPECT_NE(notice.find("silent"), std::string::npos) << notice;
    // The silent backend still keeps the game's voices.
    const VoiceId v = audio->createVoice();
    audio->setClip(v, sineClip(500, 0.1, 0.5));
    audio->play(v);
    EXPECT_TRUE(audio->isPlaying(v));
}

TEST(AudioOutputTest, NoSoundCardIsOneNoticeNotLibraryNoise) {
    ::testing::internal::CaptureStderr();
    std::string notice;
    auto audio = createAudioBackend({}, &notice);
    // Fetching the text also ends the capture, so it has to come before the skip below, or stderr
    // would stay redirected for the tests that follow. The capture works on the file descriptor,
    // so what C libraries print is caught too.
    const std::string log = ::testing::internal::GetCapturedStderr();
    // A default request opens a device where there is one, so the notice can only be judged on a
    // machine that has none.
    if (!dynamic_cast<NullAudioBackend*>(audio.get())) {
        GTEST_SKIP() << "this machine has a sound device: " << audio->name();
    }
    EXPECT_TRUE(isOneLine(notice)) << notice;
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
    EXPECT_EQ(log.find("AL lib"), std::string::npos) << log;
}

class RecordingTest : public ::testing::Test {
  protected:
    // Asked for by the running test's name, so that the tests of this fixture do not write into
    // each other's folder.
    std::filesystem::path dir =
        scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Runs after the test body, when its local backends are already destroyed and no recording is
    // still being written.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(RecordingTest, RecordsWhatIsPlayedAsTheGameRuns) {
    const auto path = dir / "game.wav";
    {
        std::string notice;
        // The backend lives only inside this block. Its destruction ends the recording, so the
        // file is complete before readWav opens it.
        auto audio =
            createAudioBackend({.output = AudioOptions::Output::WavFile, .wavPath = path}, &notice);
        ASSERT_NE(dynamic_cast<OpenAlBackend*>(audio.get()), nullptr) << notice;
        EXPECT_EQ(notice, "");
        const VoiceId v = audio->createVoice();
        audio->setClip(v, sineClip(500, 0.1, 0.5));
        audio->setLoop(v, true);
        audio->play(v);
        for (int frame = 0; frame < 120; ++frame) audio->update(1.0 / 60);  // two seconds
    }
    const WavFile wav = readWav(path);
    ASSERT_TRUE(wav.ok) << wav.problem;
    // Format 1 is plain integer PCM in a WAV header.
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, kRate);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // Two seconds of kRate frames, each with 2 channels of 2 bytes.
    EXPECT_EQ(wav.dataSize, 2u * kRate * 2 * 2);
    // The RIFF size field leaves out its own four bytes and the four of the tag before it, hence
    // the 8.
    EXPECT_EQ(wav.riffSize + 8, wav.fileSize);
    // The first tenth of a second is left out so that the start of the sound does not disturb the
    // measurement.
    const std::vector<float> left = slice(channel(wav.samples, 0), 0.1, 2.0);
    EXPECT_NEAR(zeroCrossingHz(left), 500, 1);
    EXPECT_GT(toneAmplitude(left, 500), 0.25);
}

TEST_F(RecordingTest, AStallRecordsAtMostASecond) {
    const auto path = dir / "stall.wav";
    {
        auto audio = OpenAlBackend::open({.output = AudioOptions::Output::WavFile, .wavPath = path},
                                         nullptr);
        ASSERT_NE(audio, nullptr);
        audio->update(30.0);  // the machine hung for half a minute
        audio->update(0.5);
    }
    const WavFile wav = readWav(path);
    ASSERT_TRUE(wav.ok) << wav.problem;
    // The 30 second step counts as 1 second and the 0.5 step in full, which makes 1.5 seconds at 4
    // bytes per stereo frame.
    EXPECT_EQ(wav.dataSize, static_cast<std::uint32_t>(1.5 * kRate) * 4);
}

TEST_F(RecordingTest, UnwritableRecordingLeavesTheGameItsSound) {
    // The parent folder is never made, so the file cannot be opened for writing.
    const auto path = dir / "no such folder" / "game.wav";
    std::string notice;
    auto audio =
        createAudioBackend({.output = AudioOptions::Output::WavFile, .wavPath = path}, &notice);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(isOneLine(notice)) << notice;
    EXPECT_NE(notice.find(path.string()), std::string::npos) << notice;
    // Sound device or silence, whichever the machine has; the game goes on either way.
    const VoiceId v = audio->createVoice();
    audio->setClip(v, sineClip(500, 0.1, 0.5));
    audio->play(v);
    audio->update(0.05);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(MemoryOutputTest, MixingIsTheSameEveryTime) {
    // Each call opens a fresh backend, so nothing carries over from one mix to the next.
    auto mix = [] {
        auto audio = OpenAlBackend::open({.output = AudioOptions::Output::Memory}, nullptr);
        const VoiceId v = audio->createVoice();
        audio->setClip(v, sineClip(437, 0.3, 0.5));
        audio->setPitch(v, 1.37f);
        audio->setSpatial(v, true, 20, 2000);
        audio->setPosition(v, Vec3(13, 2, 40));
        audio->play(v);
        audio->playOneShot(v, sineClip(1200, 0.2, 0.3), 0.7f);
        return audio->renderLoopback(frames(0.5));
    };
    const std::vector<float> first = mix();
    // Two silent buffers would also be equal, so the mix must first be shown to hold sound.
    EXPECT_GT(peakOf(first), 0.01);
    // Compared sample by sample with no tolerance: the same calls must give identical floats.
    EXPECT_EQ(first, mix());
}

TEST(MemoryOutputTest, OnlyTheMemoryOutputRendersOnRequest) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tinfish-render-" + std::to_string(::getpid()) + ".wav");
    auto recording =
        OpenAlBackend::open({.output = AudioOptions::Output::WavFile, .wavPath = path}, nullptr);
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(recording->renderLoopback(100).empty());
    // The backend goes first, so that the file is closed before it is deleted.
    recording.reset();
    std::filesystem::remove(path);

    auto memory = OpenAlBackend::open({.output = AudioOptions::Output::Memory}, nullptr);
    ASSERT_NE(memory, nullptr);
    // The count asked for is in frames and the result holds interleaved stereo samples: 100 frames
    // give 200 values.
    EXPECT_EQ(memory->renderLoopback(100).size(), 200u);
    EXPECT_TRUE(memory->renderLoopback(0).empty());
    EXPECT_TRUE(memory->renderLoopback(-5).empty());
}

}  // namespace
}  // namespace tf::test
