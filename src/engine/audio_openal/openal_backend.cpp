/*
 * Plays voices through OpenAL. A voice is plain state kept under an id; it borrows a source from a
 * shared pool when it plays and one more for each one-shot. Setters store the value first and then
 * push it to the sources the voice holds, while play() and playOneShot() apply the full state to a
 * source before starting it. update() has to run regularly: it mixes the recording, returns
 * finished sources to the pool and lets unused buffers go. Methods make this backend's context
 * current before they touch OpenAL.
 */
#include "engine/audio_openal/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tf {
namespace {

// The world is left-handed (z forward), OpenAL right-handed (-z forward): mirroring z in
// positions and in the listener's axes keeps left on the left.
void toAl(const Vec3& v, float out[3]) {
    // For example (1, 2, 3) becomes (1, 2, -3).
    out[0] = static_cast<float>(v.x);
    out[1] = static_cast<float>(v.y);
    out[2] = static_cast<float>(-v.z);
}

// A paused source counts as sounding, so reapFinished() does not take it away. If the query fails,
// the source counts as stopped.
bool sounding(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// A stall (a loading screen, a debugger) is not game time worth recording.
constexpr double kMaxRecordedSecondsPerUpdate = 1.0;
// The most frames mixed in one call; in stereo that is 8192 floats, the size of the recording's
// scratch buffer.
constexpr int kMixChunkFrames = 4096;
constexpr float kMinPitch = 1.0f / 64, kMaxPitch = 16.0f;

// Water takes the highs and leaves the thump: OpenAL Soft's low-pass is a shelf from about
// 5 kHz down, so a deep shelf is needed for the band above 2 kHz to lose most of its power.
// The low end stays whole, so an explosion is still felt.
constexpr float kMuffleGain = 1.0f;
// A gain of 0.02 is about 34 dB down.
constexpr float kMuffleGainHf = 0.02f;

}  // namespace

// The EFX entry points, looked up at run time. They are kept only once the filter has been made,
// so a non-zero muffle_ means efx_ is set.
struct OpenAlBackend::Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
};

// Opens the device first and the recording last, because the file needs the device's sample rate.
// Whichever step fails leaves its reason in *error, and the parts already opened are closed as
// their owners go out of scope.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const AudioOptions& options,
                                                   std::string* error) {
    std::unique_ptr<AlDevice> device;
    switch (options.output) {
        case AudioOptions::Output::Silent:
            if (error) *error = "silence was asked for";
            return nullptr;
        case AudioOptions::Output::Device:
            device = AlDevice::openPlayback(options.deviceName, error);
            break;
        case AudioOptions::Output::Memory:
        case AudioOptions::Output::WavFile:
            device = AlDevice::openLoopback(options.sampleRate, error);
            break;
    }
    if (!device) return nullptr;
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(std::move(device), options.output));
    if (options.output == AudioOptions::Output::WavFile &&
        !backend->recording_.open(options.wavPath, backend->sampleRate(), 2, error)) {
        return nullptr;
    }
    return backend;
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<AlDevice> device, AudioOptions::Output output)
    : device_(std::move(device)), output_(output) {
    // The callback holds this, so the cache must not outlive the backend.
    buffers_ = std::make_unique<AlBufferCache>(
        [this](const std::string& key, const std::string& message) { warnOnce(key, message); });
    device_->makeCurrent();
    // Heard louder near the listener, as 1/distance from the reference distance on, and no
    // quieter beyond the maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Nothing reports velocities; a Doppler shift would come from stale ones.
    alDopplerFactor(0);
    alListenerf(AL_GAIN, master_);
    setListener(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    makeMuffle();
}

// Builds the one low-pass filter that all muffled sources share. If the extension, a function or a
// setting is lacking, muffle_ stays 0, and the rest of the code takes that as having no filter.
void OpenAlBackend::makeMuffle() {
    if (!device_->hasExtension("ALC_EXT_EFX")) return;
    auto efx = std::make_unique<Efx>();
    efx->genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    efx->deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    efx->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    efx->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    if (!efx->genFilters || !efx->deleteFilters || !efx->filteri || !efx->filterf) return;
    // Clears older errors, so the checks below concern the filter only.
    alGetError();
    ALuint filter = 0;
    efx->genFilters(1, &filter);
    if (alGetError() != AL_NO_ERROR || filter == 0) return;
    efx->filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    efx->filterf(filter, AL_LOWPASS_GAIN, kMuffleGain);
    efx->filterf(filter, AL_LOWPASS_GAINHF, kMuffleGainHf);
    if (alGetError() != AL_NO_ERROR) {
        efx->deleteFilters(1, &filter);
        return;
    }
    muffle_ = filter;
    efx_ = std::move(efx);
}

// The order matters: stopping the voices detaches their buffers and moves their sources to the
// pool, the pool is deleted, and then the filter and buffers can go. OpenAL does not delete a
// buffer that is still attached to a source. All of this needs the context, so device_ must still
// be alive.
OpenAlBackend::~OpenAlBackend() {
    device_->makeCurrent();
    for (auto& [id, v] : voices_) stopVoice(v);
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    freeSources_.clear();
    if (muffle_) efx_->deleteFilters(1, &muffle_);
    buffers_.reset();
    std::string error;
    if (!recording_.close(&error)) std::fprintf(stderr, "audio: %s\n", error.c_str());
}

std::string OpenAlBackend::name() const {
    switch (output_) {
        case AudioOptions::Output::Memory:
            return "OpenAL (mixed in memory)";
        case AudioOptions::Output::WavFile:
            return "OpenAL (recording to " + recording_.path().string() + ")";
        default:
            return "OpenAL";
    }
}

OpenAlBackend::Voice* OpenAlBackend::voice(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlBackend::Voice* OpenAlBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void OpenAlBackend::warnOnce(const std::string& key, const std::string& message) {
    // insert() reports true only for a new key, so each key prints one message, even if a later
    // text differs.
    if (warned_.insert(key).second) std::fprintf(stderr, "audio: %s\n", message.c_str());
}

VoiceId OpenAlBackend::createVoice() {
    // Ids count up and are not given out again after destroyVoice(), so a stale id finds no voice
    // and the call does nothing.
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

void OpenAlBackend::destroyVoice(VoiceId id) {
    Voice* v = voice(id);
    if (!v) return;
    device_->makeCurrent();
    // The sources must return to the pool before the voice is erased, as nothing else remembers
    // them.
    stopVoice(*v);
    voices_.erase(id);
}

// Stops the main sound only. One-shots hold their own clips and play on.
void OpenAlBackend::setClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    Voice* v = voice(id);
    if (!v) return;
    device_->makeCurrent();
    // The clip starts again with play(), as on the silent backend.
    if (v->source) {
        releaseSource(v->source);
        v->source = 0;
    }
    v->clip = std::move(clip);
}

// Starts the clip from the beginning, even if it is already sounding. A clip without a buffer or a
// pool without a source leaves the voice silent, and the cause is reported elsewhere if it
// deserves a word.
void OpenAlBackend::play(VoiceId id) {
    Voice* v = voice(id);
    if (!v || !v->clip) return;
    device_->makeCurrent();
    const unsigned buffer = buffers_->bufferFor(v->clip);
    if (!buffer) return;
    if (v->source) {
        // OpenAL refuses a new buffer on a playing source, so it is stopped first.
        alSourceStop(v->source);
    } else {
        v->source = acquireSource();
        if (!v->source) return;
    }
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->source, AL_LOOPING, v->loop ? AL_TRUE : AL_FALSE);
    // A source from the pool still carries the settings of its last user, so placement, gain,
    // pitch and filter are all set before it starts.
    applyPlacement(*v, v->source);
    applyGainAndPitch(*v, v->source, 1);
    applyFilter(*v, v->source);
    alSourcePlay(v->source);
}

void OpenAlBackend::stop(VoiceId id) {
    Voice* v = voice(id);
    if (!v) return;
    device_->makeCurrent();
    stopVoice(*v);
}

// Looks at the main sound only; running one-shots do not count here, though soundingSources()
// includes them.
bool OpenAlBackend::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    if (!v) return false;
    device_->makeCurrent();
    return v->source && sounding(v->source);
}

int OpenAlBackend::soundingSources() const {
    device_->makeCurrent();
    int count = 0;
    for (const auto& [id, v] : voices_) {
        if (v.source && sounding(v.source)) ++count;
        count +=
            static_cast<int>(std::count_if(v.oneShots.begin(), v.oneShots.end(),
                                           [](const OneShot& s) { return sounding(s.source); }));
    }
    return count;
}

// Limits the volume to 0..1 and ignores NaN and infinity. One-shots keep their own scale on top:
// volume 0.5 with scale 0.5 gives a gain of 0.25.
void OpenAlBackend::setVolume(VoiceId id, float volume) {
    Voice* v = voice(id);
    if (!v || !std::isfinite(volume)) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    device_->makeCurrent();
    if (v->source) applyGainAndPitch(*v, v->source, 1);
    for (const OneShot& s : v->oneShots) applyGainAndPitch(*v, s.source, s.scale);
}

void OpenAlBackend::setPitch(VoiceId id, float pitch) {
    Voice* v = voice(id);
    if (!v || !std::isfinite(pitch)) return;
    // The mixer cannot play backwards; a pitch of 0 or below is as slow as it goes.
    v->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    device_->makeCurrent();
    // The main sound has no scale of its own, hence the 1.
    if (v->source) applyGainAndPitch(*v, v->source, 1);
    for (const OneShot& s : v->oneShots) applyGainAndPitch(*v, s.source, s.scale);
}

void OpenAlBackend::setLoop(VoiceId id, bool loop) {
    Voice* v = voice(id);
    if (!v) return;
    v->loop = loop;
    device_->makeCurrent();
    if (v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::setSpatial(VoiceId id, bool spatial, float referenceDistance,
                               float maxDistance) {
    Voice* v = voice(id);
    if (!v) return;
    v->spatial = spatial;
    if (std::isfinite(referenceDistance) && referenceDistance > 0) {
        v->referenceDistance = referenceDistance;
    }
    if (std::isfinite(maxDistance)) v->maxDistance = maxDistance;
    // Keeps the maximum from falling below the reference distance: with a reference of 10, a
    // maximum of 5 becomes 10. This also holds when only the reference was changed.
    v->maxDistance = std::max(v->maxDistance, v->referenceDistance);
    device_->makeCurrent();
    if (v->source) applyPlacement(*v, v->source);
    for (const OneShot& s : v->oneShots) applyPlacement(*v, s.source);
}

void OpenAlBackend::setPosition(VoiceId id, const Vec3& position) {
    Voice* v = voice(id);
    if (!v || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z)) {
        return;
    }
    v->position = position;
    // The position is stored even for a voice that is not spatial, so setSpatial() can use it
    // later.
    if (!v->spatial) return;
    device_->makeCurrent();
    if (v->source) applyPlacement(*v, v->source);
    for (const OneShot& s : v->oneShots) applyPlacement(*v, s.source);
}

// Plays the clip on a source of its own, so one-shots overlap each other and the main sound. Later
// changes to the voice's volume, pitch, placement and filter reach them too, but looping does not.
void OpenAlBackend::playOneShot(VoiceId id, std::shared_ptr<const AudioClip> clip,
                                float volumeScale) {
    Voice* v = voice(id);
    if (!v || !clip || !std::isfinite(volumeScale)) return;
    device_->makeCurrent();
    const unsigned buffer = buffers_->bufferFor(clip);
    if (!buffer) return;
    // The shot shares ownership of the clip while it sounds; otherwise the cache could take its
    // buffer for unused while it is still attached. bufferFor() has to come before this move.
    OneShot shot{acquireSource(), std::move(clip), std::max(volumeScale, 0.0f)};
    if (!shot.source) return;
    alSourcei(shot.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(shot.source, AL_LOOPING, AL_FALSE);
    applyPlacement(*v, shot.source);
    applyGainAndPitch(*v, shot.source, shot.scale);
    applyFilter(*v, shot.source);
    alSourcePlay(shot.source);
    v->oneShots.push_back(std::move(shot));
}

void OpenAlBackend::setMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    // Has no upper limit, unlike a voice's volume. It acts on the listener, so no source needs an
    // update.
    master_ = std::max(volume, 0.0f);
    device_->makeCurrent();
    alListenerf(AL_GAIN, master_);
}

void OpenAlBackend::setListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        return;
    }
    device_->makeCurrent();
    // OpenAL's own listener is not moved. applyPlacement() subtracts this position instead, so
    // each spatial voice must be placed anew below whenever it changes.
    listenerPosition_ = position;
    const double f = glm::length(forward), u = glm::length(up);
    // Axes that are not finite or have almost no length would spoil the division, so the old
    // orientation stays while the new position still counts.
    if (std::isfinite(f) && std::isfinite(u) && f > 1e-9 && u > 1e-9) {
        float axes[6];
        toAl(forward / f, axes);
        toAl(up / u, axes + 3);
        alListenerfv(AL_ORIENTATION, axes);
    }
    for (auto& [id, v] : voices_) {
        if (!v.spatial) continue;
        if (v.source) applyPlacement(v, v.source);
        for (const OneShot& s : v.oneShots) applyPlacement(v, s.source);
    }
}

// Acts only on a change, then switches the filter on sources already in use; new ones get it from
// play() and playOneShot().
void OpenAlBackend::setUnderWater(bool under) {
    if (under == underWater_) return;
    underWater_ = under;
    if (under && !muffle_) warnOnce("efx", "this OpenAL has no EFX; sounds stay clear under water");
    device_->makeCurrent();
    for (auto& [id, v] : voices_) {
        if (v.source) applyFilter(v, v.source);
        for (const OneShot& s : v.oneShots) applyFilter(v, s.source);
    }
}

void OpenAlBackend::setMuffledUnderWater(VoiceId id, bool muffled) {
    Voice* v = voice(id);
    if (!v || v->muffled == muffled) return;
    // Can be set at any time but is heard only while underWater_ is true as well.
    v->muffled = muffled;
    device_->makeCurrent();
    if (v->source) applyFilter(*v, v->source);
    for (const OneShot& s : v->oneShots) applyFilter(*v, s.source);
}

// The order lets one call finish the job: mixing may bring sounds to their end, reaping detaches
// their buffers and drops the one-shots' clips, and only then can releaseUnused() free buffers
// whose clips went with them.
void OpenAlBackend::update(double realSeconds) {
    device_->makeCurrent();
    if (output_ == AudioOptions::Output::WavFile) recordToFile(realSeconds);
    if (!device_->connected()) warnOnce("lost", "the sound device has gone; the game runs silent");
    reapFinished();
    buffers_->releaseUnused();
}

// Returns two floats per frame, or nothing for any output but Memory. 10000 frames are mixed in
// steps of 4096, 4096 and 1808. Finished sources are reaped at the end, so a test need not call
// update() for that.
std::vector<float> OpenAlBackend::renderLoopback(int frames) {
    std::vector<float> out;
    if (output_ != AudioOptions::Output::Memory || frames <= 0) return out;
    device_->makeCurrent();
    out.resize(static_cast<std::size_t>(frames) * 2);
    for (int done = 0; done < frames; done += kMixChunkFrames) {
        device_->render(out.data() + static_cast<std::size_t>(done) * 2,
                        std::min(kMixChunkFrames, frames - done));
    }
    reapFinished();
    return out;
}

// Reuses a free source first and makes new ones only up to the device's limit. Returns 0 when
// there is none to be had; sounds already playing are not cut off for a new one.
unsigned OpenAlBackend::acquireSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    if (sourcesMade_ < device_->maxSources()) {
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR && s != 0) {
            // Counts sources made, not those in use; released ones stay in the pool and this
            // number does not fall.
            ++sourcesMade_;
            return s;
        }
    }
    warnOnce("sources", "more than " + std::to_string(sourcesMade_) +
                            " sounds at once; the newest ones are dropped");
    return 0;
}

// Stops the source before taking its buffer off, since a playing source does not allow that.
// Without the detaching, the cache could not delete the buffer. The caller must forget the source,
// or two voices would share it.
void OpenAlBackend::releaseSource(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (muffle_) alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    freeSources_.push_back(source);
}

void OpenAlBackend::applyPlacement(const Voice& v, unsigned source) const {
    float p[3] = {0, 0, 0};
    if (v.spatial) {
        // With the inverse distance model, a reference distance of 2 and a source 8 away give a
        // gain of 2 / (2 + (8 - 2)) = 0.25.
        toAl(v.position - listenerPosition_, p);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_REFERENCE_DISTANCE, v.referenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, v.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1);
    } else {
        // A sound that is not spatial sits at the listener with no rolloff, so distance does not
        // change it; p stays at zero.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
    alSourcefv(source, AL_POSITION, p);
}

void OpenAlBackend::applyGainAndPitch(const Voice& v, unsigned source, float scale) const {
    alSourcef(source, AL_GAIN, v.volume * scale);
    alSourcef(source, AL_PITCH, v.pitch);
}

void OpenAlBackend::applyFilter(const Voice& v, unsigned source) const {
    if (!muffle_) return;
    const bool muffled = underWater_ && v.muffled;
    // The null filter is set explicitly, because a source may still have the low-pass on it.
    alSourcei(source, AL_DIRECT_FILTER, muffled ? static_cast<ALint>(muffle_) : AL_FILTER_NULL);
}

// Silences the main sound and the one-shots but leaves the voice's clip and settings, so play()
// works again. The context must be current.
void OpenAlBackend::stopVoice(Voice& v) {
    if (v.source) releaseSource(v.source);
    v.source = 0;
    for (const OneShot& s : v.oneShots) releaseSource(s.source);
    v.oneShots.clear();
}

void OpenAlBackend::reapFinished() {
    for (auto& [id, v] : voices_) {
        if (v.source && !sounding(v.source)) {
            releaseSource(v.source);
            v.source = 0;
        }
        // The predicate also releases the source. That is sound because erase_if asks once per
        // element.
        std::erase_if(v.oneShots, [this](const OneShot& s) {
            if (sounding(s.source)) return false;
            releaseSource(s.source);
            return true;
        });
    }
}

void OpenAlBackend::recordToFile(double realSeconds) {
    // Mixing goes on after a failed write, so sounds still finish and "playing" stays true.
    if (!(realSeconds > 0)) return;
    // The fraction of a frame is carried over so the file keeps time: at 44100 Hz, 1/64 s is
    // 689.0625 frames, so 689 are mixed and the rest adds one frame every 16 updates.
    pendingFrames_ += std::min(realSeconds, kMaxRecordedSecondsPerUpdate) * sampleRate();
    const auto frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    mixScratch_.resize(static_cast<std::size_t>(kMixChunkFrames) * 2);
    for (int done = 0; done < frames; done += kMixChunkFrames) {
        const int n = std::min(kMixChunkFrames, frames - done);
        device_->render(mixScratch_.data(), n);
        if (!recording_.isOpen()) continue;
        std::string error;
        // The span counts samples, two for each frame.
        if (!recording_.write({mixScratch_.data(), static_cast<std::size_t>(n) * 2}, &error)) {
            warnOnce("recording", error + "; recording stopped");
            recording_.close(nullptr);
        }
    }
}

}  // namespace tf
