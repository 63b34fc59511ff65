/*
 * Writes each non-null clip of a bank to its own wav file, stopping at the first failure; the
 * overload without a bank builds one first.
 */
#include "content/sounds/sound_sheet.hpp"

#include <system_error>

#include "engine/wav_writer.hpp"

namespace tf {

bool writeSoundSheet(const std::filesystem::path& dir, const SoundBank& bank, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // is_directory sets ec afresh, so the message below carries its reason, or the fallback text
    // if ec is clear.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        if (error) {
            *error = "cannot make the folder '" + dir.string() +
                     "': " + (ec ? ec.message() : "something else has that name");
        }
        return false;
    }
    for (const auto& [name, clip] : bank) {
        if (!clip) continue;
        if (!writeWavFile(dir / (name + ".wav"), *clip, error)) return false;
    }
    return true;
}

bool writeSoundSheet(const std::filesystem::path& dir, std::string* error) {
    return writeSoundSheet(dir, buildSoundBank(), error);
}

}  // namespace tf
