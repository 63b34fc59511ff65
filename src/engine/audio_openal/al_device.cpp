/*
 * Opens an OpenAL device, creates its context and closes both again. Both open functions fill a
 * fresh AlDevice step by step and return null on failure, and the destructor then closes whatever
 * had been opened so far. They share createContext(), which also makes the new context current. A
 * stored render function is what marks a loopback device: isLoopback() tests it and render() calls
 * it.
 */
#include "engine/audio_openal/al_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio_openal/library_chatter.hpp"

namespace tf {

std::unique_ptr<AlDevice> AlDevice::openPlayback(const std::string& deviceName,
                                                 std::string* error) {
    std::unique_ptr<AlDevice> d(new AlDevice);
    {
        // Only the opening itself runs with stderr held back; finish() restores it before the
        // error text is put together.
        LibraryChatter chatter;
        d->device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
        std::string reason = chatter.finish();
        if (!d->device_) {
            if (error) {
                *error =
                    deviceName.empty() ? "no sound device" : "no sound device '" + deviceName + "'";
                if (!reason.empty()) *error += " (" + reason + ")";
            }
            return nullptr;
        }
    }
    if (!d->createContext(nullptr, error)) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(d->device_, ALC_FREQUENCY, 1, &rate);
    // An answer of 0 leaves the default of 44100 in place.
    if (rate > 0) d->sampleRate_ = rate;
    return d;
}

std::unique_ptr<AlDevice> AlDevice::openLoopback(int sampleRate, std::string* error) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        if (error) *error = "cannot mix at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // The device argument is null here and in the lookups below because no device is open yet; the
    // extension belongs to the library.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "this OpenAL cannot mix into memory (no ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are looked up at run time, and all three must be found before a device
    // is opened.
    auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopbackDevice || !formatSupported || !render) {
        if (error) *error = "this OpenAL lacks the loopback functions";
        return nullptr;
    }

    std::unique_ptr<AlDevice> d(new AlDevice);
    d->device_ = openLoopbackDevice(nullptr);
    if (!d->device_) {
        if (error) *error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    if (!formatSupported(d->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        if (error) *error = "OpenAL cannot mix float stereo at " + std::to_string(sampleRate);
        return nullptr;
    }
    // Plain stereo panning, the same on every machine whatever its OpenAL settings say.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!d->createContext(attributes, error)) return nullptr;
    d->sampleRate_ = sampleRate;
    // Set last, once the context exists; from here on isLoopback() is true.
    d->render_ = reinterpret_cast<RenderFn>(render);
    return d;
}

// Needs device_ to be open. With null attributes the device picks its own settings. On failure
// context_ stays null, which the destructor allows for.
bool AlDevice::createContext(const int* attributes, std::string* error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        if (error) *error = "OpenAL could not create a context on the sound device";
        return false;
    }
    makeCurrent();
    ALCint mono = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
    // Without a usable answer the limit stays at 255.
    if (mono > 0) maxSources_ = mono;
    return true;
}

AlDevice::~AlDevice() {
    if (context_) {
        // A context must not be current when it is destroyed, and it has to go before its device.
        // Another backend's current context is left alone.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void AlDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool AlDevice::connected() const {
    // A loopback device has no hardware to lose, and a device without the extension cannot tell,
    // so both count as connected.
    if (isLoopback() || !alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

bool AlDevice::hasExtension(const char* name) const {
    return alcIsExtensionPresent(device_, name) != ALC_FALSE;
}

void AlDevice::render(float* out, int frames) const {
    // On a playback device this does nothing, and out keeps its old contents.
    if (render_ && frames > 0) render_(device_, out, frames);
}

}  // namespace tf
