#pragma once
// Opening a sound device makes OpenAL Soft and ALSA print a dozen lines to stderr when there
// is no sound card. The game says it once, in its own words: this holds the libraries'
// output back while a device opens and hands over their last complaint as the reason.
#include <cstdio>
#include <string>

namespace tf {

class LibraryChatter {
  public:
    LibraryChatter();   // from here on, stderr goes to a scratch file
    ~LibraryChatter();  // stderr restored; lines that are not the sound libraries' are echoed
    LibraryChatter(const LibraryChatter&) = delete;
    LibraryChatter& operator=(const LibraryChatter&) = delete;

    // Restores stderr and returns the last error OpenAL reported ("" if none).
    std::string finish();

  private:
    int savedStderr_ = -1;
    std::FILE* scratch_ = nullptr;
    std::string reason_;
    bool finished_ = false;
};

}  // namespace tf
