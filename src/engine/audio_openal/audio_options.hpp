#pragma once
// Where the game's sound goes, as chosen on the command line.
#include <filesystem>
#include <string>

namespace tf {

struct AudioOptions {
    enum class Output {
        Device,   // the system's sound device; silent (with a notice) when there is none
        Memory,   // mixed only when asked, by OpenAlBackend::renderLoopback (tests)
        WavFile,  // mixed by update() as the game runs and written to wavPath (--audio-out)
        Silent,   // no sound at all, asked for
    };
    Output output = Output::Device;
    std::string deviceName{};         // empty: the system's default device
    std::filesystem::path wavPath{};  // for Output::WavFile
    int sampleRate = 44100;           // for Memory and WavFile
};

}  // namespace tf
