/*
 * Tries the outputs in order: silence if asked for, the requested OpenAL output, the sound device
 * in place of a failed recording, and last a silent backend.
 */
#include "engine/audio_openal/create_audio_backend.hpp"

#include "engine/audio_openal/openal_backend.hpp"

namespace tf {

std::unique_ptr<AudioBackend> createAudioBackend(const AudioOptions& options, std::string* notice) {
    if (notice) notice->clear();
    if (options.output == AudioOptions::Output::Silent) {
        return std::make_unique<NullAudioBackend>();
    }
    std::string error;
    if (auto backend = OpenAlBackend::open(options, &error)) return backend;

    // A recording that cannot be made still leaves the game its sound device.
    if (options.output == AudioOptions::Output::WavFile) {
        // Only the output changes, so the copy keeps the device name that was chosen.
        AudioOptions device = options;
        device.output = AudioOptions::Output::Device;
        std::string deviceError;
        if (auto backend = OpenAlBackend::open(device, &deviceError)) {
            if (notice) *notice = "audio: " + error + "; not recording";
            return backend;
        }
        // Neither output opened, so the notice gives both reasons, the recording's first.
        error += ", and " + deviceError;
    }
    if (notice) *notice = "audio: " + error + "; the game runs silent";
    return std::make_unique<NullAudioBackend>();
}

}  // namespace tf
