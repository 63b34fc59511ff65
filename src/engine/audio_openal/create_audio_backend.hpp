#pragma once
// The game's sound as the command line asks for it. The game never stops for want of sound:
// without a device (or a writable recording) it plays silent and the notice says why.
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/audio_openal/audio_options.hpp"

namespace tf {

// An OpenAlBackend, or a NullAudioBackend when the output cannot be opened. *notice is set
// to one line for the log when the sound is not what was asked for, and cleared otherwise.
std::unique_ptr<AudioBackend> createAudioBackend(const AudioOptions& options, std::string* notice);

}  // namespace tf
