/*
 * Loads a whole wav file into memory and walks its chunks, turning 16-bit samples into floats and
 * keeping the sizes the header claims beside the real file size, so that a test can compare them.
 * A failed read leaves ok false and says why in problem, with the fields read up to then still
 * filled. The folder helper hands out an emptied directory whose name carries the process id, so
 * test processes running side by side don't share files.
 */
#pragma once
// Reads back the wav files the game writes (16-bit PCM), header fields and all.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tf::test {

struct WavFile {
    bool ok = false;
    std::string problem;
    std::uint32_t riffSize = 0;  // as the header says
    int format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::uint32_t dataSize = 0;  // as the header says
    std::uintmax_t fileSize = 0;
    std::vector<float> samples;  // the data chunk's samples, as far as the header reaches
};

inline WavFile readWav(const std::filesystem::path& path) {
    WavFile w;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    w.fileSize = bytes.size();
    // Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8));
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // A file that can't be opened gives no bytes and ends here too, by the length test.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        w.problem = "not a RIFF WAVE file";
        return w;
    }
    w.riffSize = u32(4);
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            w.format = static_cast<int>(u16(at + 8));
            w.channels = static_cast<int>(u16(at + 10));
            w.sampleRate = static_cast<int>(u32(at + 12));
            w.bitsPerSample = static_cast<int>(u16(at + 22));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            w.dataSize = size;
            if (!haveFormat || w.bitsPerSample != 16) {
                w.problem = "data before a 16-bit format chunk";
                return w;
            }
            if (at + 8 + size > bytes.size()) {
                w.problem = "the header claims more data than the file holds";
                return w;
            }
            // Channels stay interleaved as in the file. An odd last byte is dropped: a size of 5
            // gives two samples. 32767 becomes exactly 1, -32768 a little less than -1.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const auto v = static_cast<std::int16_t>(u16(at + 8 + i));
                w.samples.push_back(static_cast<float>(v) / 32767.0f);
            }
            w.ok = true;
            return w;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    w.problem = "no data chunk";
    return w;
}

// A fresh, empty folder for one test's files.
inline std::filesystem::path scratchFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tinfish-audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace tf::test
