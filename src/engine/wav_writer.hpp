/*
 * Streams float samples to disk as a 16-bit wav file. open() puts down a header with a data size
 * of zero, each write() converts a block and appends it, and close() goes back to fill in the
 * final sizes. The running byte count feeds both the header and framesWritten(), so it grows only
 * after a block has gone out whole. Failures come back as false, with a message when the caller
 * passes a string for it.
 */
#pragma once
// 16-bit PCM wav files: the recording of a played game (--audio-out) and the sound sheet.
// Part of the engine's audio layer and header-only, so the sound sheet writes clips without
// the OpenAL backend.
//
// The sizes in the header are rewritten every second of sound and on close, so a recording
// cut short by a crash still opens in any player up to its last second.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace tf {

class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    // A destructor has nobody to report to, so a caller who needs to know whether the file was
    // finished calls close() first.
    ~WavWriter() { close(nullptr); }

    bool open(const std::filesystem::path& path, int sampleRate, int channels, std::string* error) {
        // A writer can be reused: a recording still open is finished here, and its result is
        // dropped.
        close(nullptr);
        if (sampleRate <= 0 || channels <= 0 || channels > 8) {
            return fail(error, "cannot write '" + path.string() + "': " + std::to_string(channels) +
                                   " channels at " + std::to_string(sampleRate) + " Hz");
        }
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) {
            return fail(error, "cannot write '" + path.string() + "': " + std::strerror(errno));
        }
        path_ = path;
        sampleRate_ = sampleRate;
        channels_ = channels;
        dataBytes_ = 0;
        bytesSinceHeader_ = 0;
        if (!writeHeader()) {
            // The reason is read before fclose, which may change errno.
            std::string reason = std::strerror(errno);
            std::fclose(file_);
            file_ = nullptr;
            return fail(error, "cannot write '" + path.string() + "': " + reason);
        }
        return true;
    }

    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // Two bytes per sample and channel: 400 bytes of stereo are 400 / 4 = 100 frames. The count
    // stays readable after close(), until the next open().
    std::uint64_t framesWritten() const { return dataBytes_ / (2u * channels_); }

    // Interleaved samples in [-1, 1]; louder ones are clipped.
    bool write(std::span<const float> samples, std::string* error) {
        if (!file_) return fail(error, "no wav file open");
        // Checked before anything is written, so a block that does not fit is refused whole and
        // the file stays open.
        if (dataBytes_ + samples.size() * 2 > kMaxDataBytes) {
            return fail(error, "'" + path_.string() + "' is full (4 GiB)");
        }
        pcm_.resize(samples.size() * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // NaN would pass through clamp and has no defined integer value, so it becomes
            // silence; infinities do too, rather than full volume.
            float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
            // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767. 0.5
            // gives 16383.5, rounded to 16384, stored as the bytes 0x00 0x40.
            auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            auto u = static_cast<std::uint16_t>(v);
            pcm_[2 * i] = static_cast<unsigned char>(u & 0xff);
            pcm_[2 * i + 1] = static_cast<unsigned char>(u >> 8);
        }
        if (!pcm_.empty() && std::fwrite(pcm_.data(), 1, pcm_.size(), file_) != pcm_.size()) {
            return fail(error, "cannot write '" + path_.string() + "': " + std::strerror(errno));
        }
        dataBytes_ += pcm_.size();
        bytesSinceHeader_ += pcm_.size();
        // The right side is one second of sound in bytes, 176400 for stereo at 44100 Hz.
        if (bytesSinceHeader_ >= static_cast<std::uint64_t>(2 * channels_ * sampleRate_)) {
            if (!rewriteHeader()) {
                return fail(error,
                            "cannot write '" + path_.string() + "': " + std::strerror(errno));
            }
        }
        return true;
    }

    // Finishes the header; the file is complete once this returns true.
    bool close(std::string* error) {
        // Closing twice, or without an open file, counts as success.
        if (!file_) return true;
        bool ok = rewriteHeader();
        // fclose stands on the left of && so that it runs even when the header could not be
        // rewritten; otherwise the handle would leak.
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        if (!ok) return fail(error, "cannot finish '" + path_.string() + "'");
        return true;
    }

  private:
    // The header holds sizes in 32 bits and adds 36 to the data size, so the limit stops short of
    // the top to keep that sum from wrapping.
    static constexpr std::uint64_t kMaxDataBytes = 0xffffffffull - 64;

    static bool fail(std::string* error, std::string message) {
        if (error) *error = std::move(message);
        return false;
    }

    // Wav fields are little-endian; storing byte by byte gives that order on any host.
    static void put16(unsigned char* p, std::uint32_t v) {
        p[0] = static_cast<unsigned char>(v & 0xff);
        p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
    }
    static void put32(unsigned char* p, std::uint32_t v) {
        put16(p, v & 0xffff);
        put16(p + 2, v >> 16);
    }

    // Writes at the current file position, so the caller must have placed it at the start.
    bool writeHeader() {
        unsigned char h[44];
        const auto data = static_cast<std::uint32_t>(dataBytes_);
        const auto channels = static_cast<std::uint32_t>(channels_);
        const auto rate = static_cast<std::uint32_t>(sampleRate_);
        std::memcpy(h, "RIFF", 4);
        // The file's size without its first 8 bytes: 1000 bytes of data give 1036.
        put32(h + 4, 36 + data);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put32(h + 16, 16);
        put16(h + 20, 1);  // integer PCM
        put16(h + 22, channels);
        put32(h + 24, rate);
        put32(h + 28, rate * channels * 2);
        put16(h + 32, channels * 2);
        put16(h + 34, 16);
        std::memcpy(h + 36, "data", 4);
        put32(h + 40, data);
        return std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    }

    // Returns to the end even when the header failed, so that later samples are not laid over the
    // start of the file. The last flush hands the new sizes to the system.
    bool rewriteHeader() {
        bytesSinceHeader_ = 0;
        if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
        bool ok = writeHeader();
        ok = std::fseek(file_, 0, SEEK_END) == 0 && ok;
        return std::fflush(file_) == 0 && ok;
    }

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int sampleRate_ = 44100;
    int channels_ = 2;
    std::uint64_t dataBytes_ = 0;
    std::uint64_t bytesSinceHeader_ = 0;
    // Kept between writes so that its memory is reused.
    std::vector<unsigned char> pcm_;
};

// A whole clip as one file.
inline bool writeWavFile(const std::filesystem::path& path, const AudioClip& clip,
                         std::string* error) {
    WavWriter writer;
    if (!writer.open(path, clip.sampleRate, clip.channels, error)) return false;
    // On this early return the writer's destructor closes the file; what was written so far stays
    // on disk.
    if (!writer.write(clip.samples, error)) return false;
    return writer.close(error);
}

}  // namespace tf
