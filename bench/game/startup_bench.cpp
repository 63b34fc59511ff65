/*
 * Measures the game's start from outside: it launches this same program again as a child, reads
 * the child's standard output through a pipe and times the arrival of its first-frame line. The
 * child also reports its steady frame time before it ends. The runs follow one another, each with
 * its own data folder, and the medians of both figures are printed once all have succeeded.
 */
#include "bench/game/startup_bench.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Handed to posix_spawn so that the child gets the same environment, including what it needs to
// reach the display.
extern char** environ;

namespace tf::bench {

namespace {

namespace fs = std::filesystem;

struct StartupRun {
    bool ok = false;
    double firstFrameMs = 0;  // from the moment the program was started
    double frameMs = 0;       // median of the menu's steady frames
};

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 4, 9 gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts the game as a player would, a new player each time (an empty data folder), and
// reads what its window reports: the first frame's moment, then the menu's frame time.
StartupRun runOnce(const std::string& size, int frames, int index) {
    StartupRun run;
    // The process id and run number keep folders of parallel benchmarks and of successive runs
    // apart.
    const fs::path data =
        fs::temp_directory_path() /
        ("tinfish-startup-" + std::to_string(::getpid()) + "-" + std::to_string(index));
    fs::remove_all(data);
    std::vector<std::string> args = {
        "tinfish",    "--data-dir", data.string(),          "--size",         size, "--windowed",
        "--no-vsync", "--frames",   std::to_string(frames), "--report-frames"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next; while it stayed open, the reading loop would never
    // see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    std::FILE* out = ::fdopen(pipeFds[0], "r");
    char line[256];
    bool sawFirst = false, sawEnd = false;
    while (out && std::fgets(line, sizeof line, out)) {
        const std::string l(line);
        // The newline is part of the comparison, so the later line starting with first_frame_ms
        // does not match.
        if (l.rfind("first_frame\n", 0) == 0 && !sawFirst) {
            run.firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            sawFirst = true;
        } else if (double f = 0, ms = 0;
                   std::sscanf(line, "first_frame_ms=%lf frame_ms=%lf", &f, &ms) == 2) {
            // The child's own first-frame figure is parsed but not used, since the parent's clock
            // also covers the launch.
            run.frameMs = ms;
            sawEnd = true;
        }
    }
    if (out) std::fclose(out);
    // Waiting comes before the folder is removed, so the child is no longer using it, and it also
    // collects the exit status.
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::remove_all(data);
    run.ok = sawFirst && sawEnd && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace

int runStartupBench(const std::vector<std::string>& rest) {
    int runs = 7, frames = 120;
    std::string size = "1280x720";
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        const bool hasValue = i + 1 < rest.size();
        if (a == "--runs" && hasValue) {
            runs = std::atoi(rest[++i].c_str());
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(rest[++i].c_str());
        } else if (a == "--size" && hasValue) {
            size = rest[++i];
        } else {
            std::fprintf(stderr,
                         "usage: tinfish --bench startup [--runs N] [--frames N] [--size WxH]\n");
            return 2;
        }
    }
    // Text that is not a number becomes 0 in atoi and is turned away here as well.
    if (runs < 1 || frames < 20) {
        std::fprintf(stderr, "tinfish --bench startup: at least 1 run and 20 frames\n");
        return 2;
    }
    std::vector<double> first, menu;
    for (int i = 0; i < runs; ++i) {
        const StartupRun r = runOnce(size, frames, i);
        // One failed run ends the benchmark without printing medians.
        if (!r.ok) {
            std::fprintf(stderr, "tinfish --bench startup: run %d failed (no window?)\n", i + 1);
            return 1;
        }
        // Progress goes to the error stream, which leaves the result line alone on standard
        // output.
        std::fprintf(stderr, "run %d: first frame %.1f ms, menu frame %.2f ms\n", i + 1,
                     r.firstFrameMs, r.frameMs);
        first.push_back(r.firstFrameMs);
        menu.push_back(r.frameMs);
    }
    std::printf("first_frame_ms=%.0f menu_frame_ms=%.2f\n", median(first), median(menu));
    return 0;
}

}  // namespace tf::bench
