#pragma once
// The game's assets (the sea terrain) are found at run time, so that a game unpacked or
// installed anywhere runs from there. The folders tried, in order:
//   - a program inside the build tree it was built in reads the source tree's assets first:
//     the ones it was built and tested with, never a stale installed copy;
//   - next to the program: <bindir>/assets (a game unpacked into one folder);
//   - under the prefix the program is installed in: <bindir>/../share/tinfish, wherever that
//     prefix has been moved;
//   - under the install prefix configured at build time: <prefix>/share/tinfish;
//   - the source tree, last.
// TINFISH_NO_SOURCE_ASSETS=1 in the environment leaves the source tree out, to try an
// installed game on the machine it was built on.
#include <filesystem>
#include <string>
#include <vector>

namespace tf {

struct AssetPlaces {
    std::filesystem::path programFolder;    // the running program's folder; empty if unknown
    std::filesystem::path buildFolder;      // the build tree; empty if unknown
    std::filesystem::path installedAssets;  // <configured prefix>/share/tinfish
    std::filesystem::path sourceAssets;     // the source tree's assets; empty: not used

    // This build's places, for the running program in the present environment.
    static AssetPlaces ofThisProgram();
};

// The folders to try, in order, each once.
std::vector<std::filesystem::path> assetFolderCandidates(const AssetPlaces& places);

struct AssetFolder {
    std::filesystem::path folder;  // empty when no candidate holds what was looked for
    std::string error;             // then what was looked for, and where
    bool found() const { return !folder.empty(); }
};

// The first candidate that holds `probe`, a file named relative to the asset folder
// ("terrain/baltic_heights.txt").
AssetFolder findAssetFolder(const std::string& probe, const AssetPlaces& places);
AssetFolder findAssetFolder(const std::string& probe);

}  // namespace tf
