/*
 * Implements the silent backend, which tracks voices by time alone, and the sound source that
 * drives whichever backend the world supplies. A source keeps its settings in its own fields and
 * asks for a voice only when it first has to sound; from then on its setters pass changes on to
 * that voice. A copied source takes the settings but neither voice nor backend, so two sources
 * never share a voice.
 */
#include "engine/audio.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace tf {

// ---- the silent backend -----------------------------------------------------------------

NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) {
    // Ids are slot numbers plus one, which leaves 0 to mean no voice: id 3 is slot 2. A destroyed
    // voice gives null as well, and callers treat that as nothing to do.
    if (id == 0 || id > voices_.size()) return nullptr;
    return voices_[id - 1].get();
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
    if (id == 0 || id > voices_.size()) return nullptr;
    return voices_[id - 1].get();
}

VoiceId NullAudioBackend::createVoice() {
    // Freed slots are filled before the list grows, so an id can come back for a new voice and
    // must not be kept after destroyVoice.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i]) {
            voices_[i] = std::make_unique<Voice>();
            return static_cast<VoiceId>(i + 1);
        }
    voices_.push_back(std::make_unique<Voice>());
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::destroyVoice(VoiceId id) {
    // The slot is emptied, not erased; erasing would shift the ids of all later voices.
    if (voice(id)) voices_[id - 1].reset();
}

void NullAudioBackend::setClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    if (auto* v = voice(id)) {
        v->clip = std::move(clip);
        // A new clip leaves the voice stopped until play is called again.
        v->playing = false;
    }
}

void NullAudioBackend::play(VoiceId id) {
    if (auto* v = voice(id); v && v->clip) {
        v->playing = true;
        v->remaining = v->clip->seconds();
    }
}

void NullAudioBackend::stop(VoiceId id) {
    if (auto* v = voice(id)) v->playing = false;
}

bool NullAudioBackend::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    return v && v->playing;
}

void NullAudioBackend::setVolume(VoiceId id, float vol) {
    if (auto* v = voice(id)) v->volume = vol;
}

void NullAudioBackend::setPitch(VoiceId id, float p) {
    if (auto* v = voice(id)) v->pitch = p;
}

void NullAudioBackend::setLoop(VoiceId id, bool loop) {
    if (auto* v = voice(id)) v->loop = loop;
}

void NullAudioBackend::playOneShot(VoiceId, std::shared_ptr<const AudioClip> clip, float) {
    if (clip) ++oneShots_;
}

void NullAudioBackend::update(double realSeconds) {
    for (auto& v : voices_) {
        // Looping voices do not run down; they play until stopped, destroyed or given another
        // clip.
        if (!v || !v->playing || v->loop) continue;
        // `remaining` is in seconds of the clip, so at pitch 2 half a real second uses up one
        // second of it. The floor of 0.01 lets a voice with zero or negative pitch still end, a
        // one-second clip after 100 seconds.
        v->remaining -= realSeconds * std::max(0.01f, v->pitch);
        if (v->remaining <= 0) v->playing = false;
    }
}

// ---- sources ----------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& o)
    : ClonableComponent<AudioSource>(o),
      playOnAwake(o.playOnAwake),
      channel(o.channel),
      spatial(o.spatial),
      referenceDistance(o.referenceDistance),
      maxDistance(o.maxDistance),
      muffledUnderWater(o.muffledUnderWater),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_) {}

AudioSource::~AudioSource() {
    // After detached() the voice is already 0, so it is not destroyed twice.
    if (backend_ && voice_) backend_->destroyVoice(voice_);
}

void AudioSource::attached() {
    backend_ = &world().audio();
    if (playOnAwake && gameObject().activeInHierarchy()) play();
}

void AudioSource::detached() {
    if (backend_ && voice_) backend_->destroyVoice(voice_);
    // Forgetting voice and backend makes a later play() do nothing until the source is attached
    // again, when a fresh voice can be made.
    voice_ = 0;
    backend_ = nullptr;
}

void AudioSource::activationChanged(bool active) {
    if (!active)
        stop();
    else if (playOnAwake)
        play();
}

// Returns 0 while the source is not attached. Settings made before the voice existed were only
// stored, so all of them are handed over here on creation.
VoiceId AudioSource::ensureVoice() {
    if (!backend_) return 0;
    if (!voice_) {
        voice_ = backend_->createVoice();
        backend_->setClip(voice_, clip_);
        backend_->setVolume(voice_, heardVolume());
        backend_->setPitch(voice_, pitch_);
        backend_->setLoop(voice_, loop_);
        backend_->setSpatial(voice_, spatial, referenceDistance, maxDistance);
        backend_->setMuffledUnderWater(voice_, muffledUnderWater);
    }
    return voice_;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (voice_) backend_->setClip(voice_, clip_);
}

void AudioSource::setVolume(float v) {
    // Only the source's own volume is stored, clamped to 0 .. 1. The player's gain is applied on
    // the way to the backend, so repeated changes of it do not build up.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) backend_->setVolume(voice_, heardVolume());
}

float AudioSource::heardVolume() const {
    if (!backend_) return volume_;
    return volume_ * world().playerVolumes().gain(channel);
}

void AudioSource::applyPlayerVolumes() {
    if (voice_ && backend_) backend_->setVolume(voice_, heardVolume());
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (voice_) backend_->setPitch(voice_, p);
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (voice_) backend_->setLoop(voice_, on);
}

void AudioSource::play() {
    if (VoiceId v = ensureVoice()) {
        // These are plain public fields with no setter to pass them on, so they are sent again at
        // each play.
        backend_->setSpatial(v, spatial, referenceDistance, maxDistance);
        backend_->setMuffledUnderWater(v, muffledUnderWater);
        // Placed before it starts, so that a positional voice does not begin at the spot where it
        // last sounded.
        syncPosition();
        backend_->play(v);
    }
}

void AudioSource::stop() {
    if (voice_) backend_->stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ && backend_ && backend_->isPlaying(voice_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // One-shots go through the source's own voice, creating it if needed, but leave the source's
    // clip unchanged.
    if (VoiceId v = ensureVoice()) {
        syncPosition();
        backend_->playOneShot(v, std::move(clip), volumeScale);
    }
}

void AudioSource::syncPosition() {
    if (voice_ && backend_ && spatial) backend_->setPosition(voice_, gameObject().position());
}

}  // namespace tf
