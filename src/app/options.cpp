/*
 * Turns the command line into an Options value in one pass from left to right, and holds the help
 * text for it. The pass stops at the first error, which the caller finds in ParseResult::error.
 * Words it does not know are no error here: they are kept in order in `rest` for a benchmark or
 * the window to judge.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace tf::app {

std::string usage() {
    return "usage: tinfish [options]\n"
           "  --headless              run without window or sound\n"
           "  --script FILE|-         console commands, one a line (- reads standard input)\n"
           "  --strict                end the run at the first failed command (exit code 1)\n"
           "  --data-dir DIR          keep the saved game in DIR\n"
           "  --seed N                seed of the game's random source\n"
           "  --audio-out FILE        also write what the game plays to a wav file\n"
           "  --sound-sheet DIR       write every sound of the game as a wav file, then quit\n"
           "  --bench NAME            run a benchmark (physics, render, sea, startup, timescale,\n"
           "                          battle) and print its figures\n"
           "  --help, --version\n";
}

ParseResult parseOptions(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    // Takes `i` by reference and moves it onto the value, so the loop's own ++i then steps past
    // it. The next word is taken whatever it looks like: "--script --strict" names a script called
    // "--strict". At the end of the line it sets the error, which also ends the loop.
    auto need = [&](int& i, std::string_view flag) -> const char* {
        if (i + 1 >= argc) {
            r.error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && r.error.empty(); ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--data-dir") {
            if (auto v = need(i, a)) o.dataDir = v;
        } else if (a == "--seed") {
            if (auto v = need(i, a)) {
                std::uint64_t n = 0;
                std::string_view s = v;
                auto res = std::from_chars(s.data(), s.data() + s.size(), n);
                // from_chars stops at the first character that is no digit, so "12x" leaves ptr
                // short of the end and is refused. A minus sign, an empty value or a number too
                // large for 64 bits sets ec instead.
                if (res.ec != std::errc() || res.ptr != s.data() + s.size())
                    r.error = "--seed needs a whole number, not '" + std::string(s) + "'";
                else
                    o.seed = n;
            }
        } else if (a == "--script") {
            if (auto v = need(i, a)) o.script = v;
        } else if (a == "--bench") {
            if (auto v = need(i, a)) o.bench = v;
        } else if (a == "--screenshot") {
            if (auto v = need(i, a)) o.screenshot = v;
        } else if (a == "--after") {
            if (auto v = need(i, a)) {
                char* end = nullptr;
                o.screenshotAfter = std::strtod(v, &end);
                // strtod leaves `end` at the first character it could not use: "2.5s" stops at the
                // "s" and is refused.
                if (*end != '\0' || o.screenshotAfter < 0)
                    r.error = "--after needs a number of seconds, not '" + std::string(v) + "'";
            }
        } else if (a == "--audio-out") {
            if (auto v = need(i, a)) o.audioOut = v;
        } else if (a == "--sound-sheet") {
            if (auto v = need(i, a)) o.soundSheet = v;
        } else {
            // A benchmark's or the window's own options; whoever runs checks them.
            o.rest.emplace_back(a);
        }
    }
    return r;
}

}  // namespace tf::app
