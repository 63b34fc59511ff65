/*
 * Turns clips into OpenAL buffers on demand and keeps them in a map keyed by the clip's address.
 * bufferFor() answers from the map or calls upload(), which checks the clip, repairs a copy of its
 * samples and hands them over as float or 16-bit data. The map refers to clips weakly, so it does
 * not keep them alive; releaseUnused() sweeps out entries whose clip has gone. The calls go to
 * whichever context is current, so the owner makes its own current first, before destruction too.
 */
#include "engine/audio_openal/al_buffer_cache.hpp"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tf {

AlBufferCache::~AlBufferCache() {
    for (auto& [clip, entry] : entries_) alDeleteBuffers(1, &entry.buffer);
}

unsigned AlBufferCache::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return 0;
    auto it = entries_.find(clip.get());
    if (it != entries_.end()) {
        // An expired entry locks to null, which cannot equal the non-null clip, so a reused
        // address does not return the old sound.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A new clip where a freed one lived.
        alDeleteBuffers(1, &it->second.buffer);
        entries_.erase(it);
    }
    unsigned buffer = upload(*clip);
    // A refused clip leaves no entry, so a later call checks it again and warns under the same
    // key.
    if (buffer) entries_[clip.get()] = Entry{buffer, clip};
    return buffer;
}

void AlBufferCache::releaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned AlBufferCache::upload(const AudioClip& clip) {
    const std::string key = "clip:" + clip.name;
    if (clip.channels != 1 && clip.channels != 2) {
        warn_(key, "clip '" + clip.name + "' has " + std::to_string(clip.channels) +
                       " channels; only mono and stereo clips play");
        return 0;
    }
    if (clip.sampleRate < 1000 || clip.sampleRate > 384000) {
        warn_(key, "clip '" + clip.name + "' has an odd sample rate (" +
                       std::to_string(clip.sampleRate) + " Hz) and does not play");
        return 0;
    }
    // The division drops an incomplete last frame: 7 stereo samples give 3 frames, and count
    // becomes 6.
    const std::size_t frames = clip.samples.size() / clip.channels;
    if (frames == 0) return 0;  // nothing to hear; not worth a word
    const std::size_t count = frames * clip.channels;
    // The byte size is passed as a signed 32-bit ALsizei, so 536,870,912 float samples are already
    // one too many.
    if (count * sizeof(float) > 0x7fffffffu) {
        warn_(key, "clip '" + clip.name + "' is too long to play");
        return 0;
    }

    ALuint buffer = 0;
    // Clears any older error, so the check below speaks for alGenBuffers alone.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        warn_("buffers", "OpenAL has no room for more sounds; some stay silent");
        return 0;
    }
    // Damaged samples (NaN, out of range) would ring through the whole mix: play them as
    // silence and full scale instead.
    std::vector<float> clean(clip.samples.begin(), clip.samples.begin() + count);
    bool damaged = false;
    for (float& s : clean) {
        if (!std::isfinite(s)) {
            s = 0;
            damaged = true;
        } else if (s > 1 || s < -1) {
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
    if (damaged) warn_(key, "clip '" + clip.name + "' holds damaged samples, played as silence");

    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        const ALenum format =
            clip.channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        alBufferData(buffer, format, clean.data(), static_cast<ALsizei>(count * sizeof(float)),
                     clip.sampleRate);
    } else {
        std::vector<std::int16_t> pcm(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The clamp above keeps this in range: 1 becomes 32767 and -1 becomes -32767.
            pcm[i] = static_cast<std::int16_t>(std::lround(clean[i] * 32767.0f));
        }
        const ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(count * sizeof(std::int16_t)),
                     clip.sampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        warn_(key, "OpenAL refused clip '" + clip.name + "'");
        return 0;
    }
    return buffer;
}

}  // namespace tf
