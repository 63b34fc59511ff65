/*
 * Plays a list of console commands, one for each call of step; next_ is the place in the list, and
 * loading new lines sets it back to the start.
 */
#include "engine/render/script_runner.hpp"

#include <fstream>

namespace tf::render {

bool ScriptRunner::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file.string();
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Scripts saved with Windows line ends keep a carriage return after getline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    setLines(std::move(lines));
    return true;
}

bool ScriptRunner::step(Console& console, std::FILE* out) {
    while (next_ < lines_.size()) {
        // next_ moves on before the command runs, so no line is run twice. Skipped lines do not
        // use up a call.
        const std::string& line = lines_[next_++];
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const Console::Result r = console.execute(line);
        if (!r.line.empty()) {
            std::fprintf(out, "%s\n", r.line.c_str());
            std::fflush(out);
        }
        return r.quit;
    }
    return false;
}

}  // namespace tf::render
