#pragma once
// Sound: clips, sources and the master volume. The world talks to an AudioBackend; the null
// backend plays nothing but keeps time, so "is playing" means the same everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tf {

// Mono or interleaved stereo float samples in [-1, 1].
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
    double seconds() const {
        return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
    }
};

using VoiceId = std::uint32_t;

// What a source plays, for the player's own volumes: every source is an effect unless it says
// it is music or the sea's ambience.
enum class SoundChannel { Effects, Music, Ambience };

// The player's volumes, 0..1 each. They multiply whatever the game sets (a source's own volume
// and the master volume the screens switch between), so the game's own balance is kept.
struct PlayerVolumes {
    float master = 1, effects = 1, music = 1, ambience = 1;
    float gain(SoundChannel c) const {
        const float ch = c == SoundChannel::Music      ? music
                         : c == SoundChannel::Ambience ? ambience
                                                       : effects;
        return master * ch;
    }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // A voice plays one clip at a time, looping or not.
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId) = 0;
    virtual void setClip(VoiceId, std::shared_ptr<const AudioClip>) = 0;
    virtual void play(VoiceId) = 0;  // from the start
    virtual void stop(VoiceId) = 0;
    virtual bool isPlaying(VoiceId) const = 0;
    virtual void setVolume(VoiceId, float volume) = 0;
    virtual void setPitch(VoiceId, float pitch) = 0;
    virtual void setLoop(VoiceId, bool loop) = 0;
    // Positional voices fade with the distance from the listener; others are heard flat.
    virtual void setSpatial(VoiceId, bool spatial, float referenceDistance, float maxDistance) = 0;
    virtual void setPosition(VoiceId, const Vec3& position) = 0;
    // Fire and forget; several may overlap.
    virtual void playOneShot(VoiceId voice, std::shared_ptr<const AudioClip>,
                             float volumeScale) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    // With the listener under water every voice is heard through the water, dull and without
    // its highs, except voices that are not in the world (clicks, the listener's own
    // surroundings), which say so here.
    virtual void setUnderWater(bool under) = 0;
    virtual bool underWater() const = 0;
    virtual void setMuffledUnderWater(VoiceId, bool muffled) = 0;
    // Called once a frame with real (unscaled) time.
    virtual void update(double realSeconds) = 0;
};

// Plays nothing; tracks which voices would still be sounding.
class NullAudioBackend : public AudioBackend {
  public:
    std::string name() const override { return "silent"; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId) override;
    void setClip(VoiceId, std::shared_ptr<const AudioClip>) override;
    void play(VoiceId) override;
    void stop(VoiceId) override;
    bool isPlaying(VoiceId) const override;
    void setVolume(VoiceId, float) override;
    void setPitch(VoiceId, float) override;
    void setLoop(VoiceId, bool) override;
    void setSpatial(VoiceId, bool, float, float) override {}
    void setPosition(VoiceId, const Vec3&) override {}
    void playOneShot(VoiceId, std::shared_ptr<const AudioClip>, float) override;
    void setMasterVolume(float v) override { master_ = v; }
    float masterVolume() const override { return master_; }
    void setListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void setUnderWater(bool under) override { underWater_ = under; }
    bool underWater() const override { return underWater_; }
    void setMuffledUnderWater(VoiceId, bool) override {}
    void update(double realSeconds) override;
    // Counters for tests.
    int oneShotsPlayed() const { return oneShots_; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false, playing = false;
        float volume = 1, pitch = 1;
        double remaining = 0;
    };
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;
    std::vector<std::unique_ptr<Voice>> voices_;
    float master_ = 1;
    int oneShots_ = 0;
    bool underWater_ = false;
};

// A sound source on a scene object.
class AudioSource : public ClonableComponent<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool playOnAwake = false;
    // Which of the player's volumes this source follows; set it before the source plays.
    SoundChannel channel = SoundChannel::Effects;
    // The volume the backend is given: the source's own times the player's for its channel.
    float heardVolume() const;
    // The player's volumes changed: the voice is given its new level.
    void applyPlayerVolumes();
    // Positional sound: heard louder near the camera. Off: heard the same everywhere.
    bool spatial = false;
    float referenceDistance = 20;
    float maxDistance = 2000;
    // Off for sounds that are not in the world: heard as they are with the camera under water.
    bool muffledUnderWater = true;

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // The world keeps positional voices where their objects are.
    void syncPosition();

  protected:
    void attached() override;
    void detached() override;
    // A hidden source falls silent; shown again, it starts if it plays on awake.
    void activationChanged(bool active) override;

  private:
    VoiceId ensureVoice();
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false;
    VoiceId voice_ = 0;
    AudioBackend* backend_ = nullptr;
};

}  // namespace tf
