/*
 * Runs two GMT commands as child processes in a fresh temporary folder and loads what they produce
 * into a LandMask. The second command converts the file the first one leaves there, so their order
 * matters, and each step runs only while the error string is empty. The folder is removed after
 * success and failure alike.
 */
#include "gmt_runner.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

// Declared by hand because POSIX asks programs to do so; the child gets our environment through
// it.
extern char** environ;

namespace tf::terrain_tool {
namespace {

namespace fs = std::filesystem;

// 15 arc-seconds over a region a little wider than the scene's corners (2.5-31.9 E,
// 52.6-66.3 N); pixel registration; every island kept (-A0) so the routes decide what goes;
// 0 sea, 1 land, 2 lake, islands in lakes land again, ponds on those islands lakes.
const char* const kLandMaskCommand[] = {"gmt", "grdlandmask", "-R2/33/52/67", "-I15s",     "-r",
                                        "-Df", "-A0",         "-N0/1/2/1/2",  "-Gmask.nc", nullptr};
// The bare file names work because run() starts both commands in the same folder.
const char* const kConvertCommand[] = {"gmt", "grdconvert", "mask.nc", "-Gmask.b=bb", nullptr};

std::string run(const char* const* argv, const fs::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes folder. Our own working directory stays, so a relative keepRawCopy
    // still means what the caller meant.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, which is why strerror gets
    // its result.
    const int spawned =
        posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::string what = std::string(argv[0]) + " " + argv[1];
    if (spawned != 0)
        return "cannot start " + what + ": " + std::strerror(spawned) +
               " (install the Debian packages gmt and gmt-gshhg-full)";
    int status = 0;
    // A signal can interrupt the wait before the child ends; EINTR therefore means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return "lost track of " + what + ": " + std::strerror(errno);
    }
    // The exit status has a meaning only if the child was not killed, so this test comes first.
    if (WIFSIGNALED(status))
        return what + " was killed by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return what + " failed with exit status " + std::to_string(WEXITSTATUS(status)) +
               " (is gmt-gshhg-full installed?)";
    return {};
}

}  // namespace

std::string makeLandMaskWithGmt(LandMask& mask, const std::string& keepRawCopy) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tinfish-terrain-XXXXXX").string();
    if (ec) pattern = "/tmp/tinfish-terrain-XXXXXX";
    // mkdtemp writes the final name over the six X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return "cannot make a temporary folder: " + std::string(std::strerror(errno));
    const fs::path folder(name.data());

    std::fprintf(stderr, "running gmt grdlandmask (about a minute)...\n");
    std::string error = run(kLandMaskCommand, folder);
    if (error.empty()) error = run(kConvertCommand, folder);
    if (error.empty()) error = readNativeByteGrid((folder / "mask.b").string(), mask);
    if (error.empty() && !keepRawCopy.empty()) {
        // The copy has to happen before the folder is removed below.
        fs::copy_file(folder / "mask.b", keepRawCopy, fs::copy_options::overwrite_existing, ec);
        if (ec) error = "cannot copy the mask to " + keepRawCopy + ": " + ec.message();
    }
    // A failed cleanup lands in ec and is not reported, so it cannot spoil a good mask.
    fs::remove_all(folder, ec);
    return error;
}

}  // namespace tf::terrain_tool
