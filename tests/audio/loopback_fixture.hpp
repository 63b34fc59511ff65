#pragma once
// A backend mixing into memory, and the mixer's output by the stretch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_openal/openal_backend.hpp"
#include "testkit/signal_measures.hpp"

namespace tf::test {

class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        audio = OpenAlBackend::open({.output = AudioOptions::Output::Memory}, &error);
        ASSERT_NE(audio, nullptr) << error;
    }

    // The next `seconds` of the mix, one channel (left unless asked).
    std::vector<float> render(double seconds, int which = 0) {
        return channel(audio->renderLoopback(frames(seconds)), which);
    }
    std::vector<float> renderStereo(double seconds) {
        return audio->renderLoopback(frames(seconds));
    }

    // A voice playing the clip, looping or not.
    VoiceId start(std::shared_ptr<const AudioClip> clip, bool loop, float volume = 1) {
        const VoiceId v = audio->createVoice();
        audio->setClip(v, std::move(clip));
        audio->setLoop(v, loop);
        audio->setVolume(v, volume);
        audio->play(v);
        return v;
    }

    // Gain changes glide over a few milliseconds in the mixer; this lets them land.
    void settle() { render(0.1); }

    std::unique_ptr<OpenAlBackend> audio;
};

}  // namespace tf::test
