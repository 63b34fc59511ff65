/*
 * Redirects the process's stderr into a temporary file and later sorts what was caught. The
 * constructor swaps the descriptor; finish() puts it back, reads the file line by line, keeps the
 * last OpenAL error as the reason and prints foreign lines again. The destructor calls finish()
 * too, which does its work only once.
 */
#include "engine/audio_openal/library_chatter.hpp"

#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace tf {
namespace {

bool isSoundLibraryLine(std::string_view line) {
    return line.starts_with("ALSA lib ") || line.starts_with("AL lib: ") ||
           line.starts_with("[ALSOFT]");
}

// "AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device 'default': No such..."
// becomes "Could not open playback device 'default': No such...".
std::string reasonFrom(std::string_view line) {
    if (!line.starts_with("AL lib: (EE) ")) return {};
    // 13 is the length of the prefix just matched. Only the text up to the next ": " goes as well,
    // so later colons stay in the reason.
    line.remove_prefix(13);
    if (auto colon = line.find(": "); colon != std::string_view::npos) {
        line.remove_prefix(colon + 2);
    }
    return std::string(line);
}

}  // namespace

LibraryChatter::LibraryChatter() {
    // Text buffered earlier must still go to the real stderr.
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    if (!scratch_) return;
    savedStderr_ = ::dup(STDERR_FILENO);
    // If either step fails, everything is undone and savedStderr_ stays -1, which tells finish()
    // that nothing was redirected.
    if (savedStderr_ < 0 || ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) ::close(savedStderr_);
        savedStderr_ = -1;
        std::fclose(scratch_);
        scratch_ = nullptr;
    }
}

LibraryChatter::~LibraryChatter() {
    finish();
}

std::string LibraryChatter::finish() {
    if (finished_) return reason_;
    finished_ = true;
    if (savedStderr_ < 0) return reason_;
    // Flushed before the swap back, so text still buffered lands in the scratch file.
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
    savedStderr_ = -1;

    std::rewind(scratch_);
    std::string line;
    std::string others;
    for (int c = std::fgetc(scratch_);; c = std::fgetc(scratch_)) {
        // The end of the file also ends a line, so a last line without a newline counts.
        if (c == EOF || c == '\n') {
            if (!line.empty()) {
                if (!isSoundLibraryLine(line)) {
                    others += line + '\n';
                } else if (std::string r = reasonFrom(line);
                           !r.empty() && r.find("device not closed") == std::string::npos) {
                    reason_ = r;
                }
            }
            line.clear();
            if (c == EOF) break;
        } else {
            line += static_cast<char>(c);
        }
    }
    std::fclose(scratch_);
    scratch_ = nullptr;
    // Whatever another thread printed meanwhile still reaches the log.
    if (!others.empty()) std::fputs(others.c_str(), stderr);
    return reason_;
}

}  // namespace tf
