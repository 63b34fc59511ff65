#pragma once
// A console script for a windowed run: one command a frame, each result printed on its
// own line, so a test can drive the game on screen and read what happened.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console.hpp"

namespace tf::render {

class ScriptRunner {
  public:
    // False (with `error`) when the file cannot be read.
    bool load(const std::filesystem::path& file, std::string& error);
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines), next_ = 0; }
    bool finished() const { return next_ >= lines_.size(); }
    // Runs the next command that is not blank or a comment; true when it asked to quit.
    bool step(Console& console, std::FILE* out);

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace tf::render
