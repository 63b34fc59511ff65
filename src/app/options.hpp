#pragma once
// The command line of the tinfish program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool strict = false;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::string> bench;   // a benchmark name
    std::optional<std::string> screenshot;
    double screenshotAfter = 2.0;
    std::optional<std::string> audioOut;
    std::optional<std::string> soundSheet;
    std::vector<std::string> rest;  // options for a benchmark or the window
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult parseOptions(int argc, char** argv);
std::string usage();

}  // namespace tf::app
