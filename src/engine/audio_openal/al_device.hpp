#pragma once
// One OpenAL device with its context: the system's sound device, or a loopback device that
// mixes only when asked (tests and recordings), always 32-bit float stereo.
#include <AL/alc.h>

#include <memory>
#include <string>

namespace tf {

class AlDevice {
  public:
    // Null with the reason in *error when there is no such device.
    static std::unique_ptr<AlDevice> openPlayback(const std::string& deviceName,
                                                  std::string* error);
    static std::unique_ptr<AlDevice> openLoopback(int sampleRate, std::string* error);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // OpenAL's calls go to the current context; several backends may exist in one process.
    void makeCurrent() const;
    bool isLoopback() const { return render_ != nullptr; }
    int sampleRate() const { return sampleRate_; }
    // Loopback only: mixes the next frames into out (interleaved left, right).
    void render(float* out, int frames) const;
    // False once a sound card has gone away (unplugged headphones, a stopped sound server).
    bool connected() const;
    // An ALC extension of this device ("ALC_EXT_EFX").
    bool hasExtension(const char* name) const;
    // How many mono sources the device mixes at once.
    int maxSources() const { return maxSources_; }

  private:
    using RenderFn = void (*)(ALCdevice*, void*, int);
    AlDevice() = default;
    bool createContext(const int* attributes, std::string* error);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    RenderFn render_ = nullptr;
    int sampleRate_ = 44100;
    int maxSources_ = 255;
};

}  // namespace tf
