#pragma once
// Each clip is uploaded to OpenAL once, the first time it plays, and its buffer freed once no
// one holds the clip any more.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio.hpp"

namespace tf {

class AlBufferCache {
  public:
    using Warn = std::function<void(const std::string& key, const std::string& message)>;
    explicit AlBufferCache(Warn warn) : warn_(std::move(warn)) {}
    ~AlBufferCache();
    AlBufferCache(const AlBufferCache&) = delete;
    AlBufferCache& operator=(const AlBufferCache&) = delete;

    // The buffer holding the clip; 0 for a clip that cannot play (empty, odd channel count).
    // The context must be current.
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    // Frees the buffers of clips that are gone. Only sources that hold their clip may have a
    // buffer attached, so these are attached nowhere.
    void releaseUnused();

  private:
    struct Entry {
        unsigned buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    unsigned upload(const AudioClip& clip);
    Warn warn_;
    std::unordered_map<const AudioClip*, Entry> entries_;
};

}  // namespace tf
