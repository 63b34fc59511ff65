#pragma once
// The game's sound through OpenAL Soft.
//
// Voices own no OpenAL source while they are quiet: a source is taken from a pool when a
// voice or one of its one-shots starts and handed back when it has finished, so a scene may
// hold far more sound sources than the mixer has channels.
//
// A voice's one-shots follow its volume, pitch and position and end with stop() and
// destroyVoice(), as the sounds of one object do. "Playing" is the voice's own clip only, as
// on the silent backend, so the game behaves the same with and without a sound card.
//
// Under water every voice not marked otherwise plays through one EFX low-pass filter, on its
// clip and its one-shots alike; without EFX the sound stays clear and the game says so once.
//
// Positional voices are placed relative to the listener in double precision, since the sea
// is large and the mixer works in single precision.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/audio_openal/al_buffer_cache.hpp"
#include "engine/audio_openal/al_device.hpp"
#include "engine/audio_openal/audio_options.hpp"
#include "engine/wav_writer.hpp"

namespace tf {

class OpenAlBackend : public AudioBackend {
  public:
    // Null with the reason in *error when the output cannot be opened. Output::Silent is
    // not an OpenAL output and fails too.
    static std::unique_ptr<OpenAlBackend> open(const AudioOptions& options, std::string* error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string name() const override;
    VoiceId createVoice() override;
    void destroyVoice(VoiceId) override;
    void setClip(VoiceId, std::shared_ptr<const AudioClip>) override;
    void play(VoiceId) override;
    void stop(VoiceId) override;
    bool isPlaying(VoiceId) const override;
    void setVolume(VoiceId, float volume) override;
    void setPitch(VoiceId, float pitch) override;
    void setLoop(VoiceId, bool loop) override;
    void setSpatial(VoiceId, bool spatial, float referenceDistance, float maxDistance) override;
    void setPosition(VoiceId, const Vec3& position) override;
    void playOneShot(VoiceId voice, std::shared_ptr<const AudioClip>, float volumeScale) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void setUnderWater(bool under) override;
    bool underWater() const override { return underWater_; }
    void setMuffledUnderWater(VoiceId, bool muffled) override;
    // Whether this OpenAL can muffle at all (it has EFX).
    bool canMuffle() const { return muffle_ != 0; }
    // Hands finished sources back; with Output::WavFile also mixes realSeconds of sound
    // into the file.
    void update(double realSeconds) override;

    // Output::Memory only: mixes the next frames of whatever is playing, as interleaved
    // stereo (left, right) at sampleRate(). Empty for other outputs.
    std::vector<float> renderLoopback(int frames);
    int sampleRate() const { return device_->sampleRate(); }
    // Clips and one-shots the mixer is playing right now, over all voices.
    int soundingSources() const;
    AudioOptions::Output output() const { return output_; }

  private:
    struct OneShot {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        float scale = 1;
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1, pitch = 1;
        bool loop = false;
        bool spatial = false;
        bool muffled = true;  // heard through the water while the listener is under it
        float referenceDistance = 20, maxDistance = 2000;
        Vec3 position{0, 0, 0};
        unsigned source = 0;  // 0: the clip is not sounding
        std::vector<OneShot> oneShots;
    };

    OpenAlBackend(std::unique_ptr<AlDevice> device, AudioOptions::Output output);
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;
    void warnOnce(const std::string& key, const std::string& message);

    unsigned acquireSource();
    void releaseSource(unsigned source);
    void applyPlacement(const Voice& v, unsigned source) const;
    void applyGainAndPitch(const Voice& v, unsigned source, float scale) const;
    void applyFilter(const Voice& v, unsigned source) const;
    void makeMuffle();
    void stopVoice(Voice& v);
    void reapFinished();
    void recordToFile(double realSeconds);

    std::unique_ptr<AlDevice> device_;
    AudioOptions::Output output_;
    std::unique_ptr<AlBufferCache> buffers_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<unsigned> freeSources_;
    int sourcesMade_ = 0;
    float master_ = 1;
    Vec3 listenerPosition_{0, 0, 0};
    bool underWater_ = false;
    unsigned muffle_ = 0;  // the EFX low-pass filter, 0 without EFX
    struct Efx;
    std::unique_ptr<Efx> efx_;
    std::set<std::string> warned_;

    WavWriter recording_;
    double pendingFrames_ = 0;
    std::vector<float> mixScratch_;
};

}  // namespace tf
