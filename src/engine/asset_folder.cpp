/*
 * Finds the folder that holds the game's assets by building an ordered list of candidates and
 * probing each for a known file. The first hit wins, so the order in which candidates are added is
 * their priority. A failed search returns the list of places tried as its error text.
 */
#include "engine/asset_folder.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "tinfish_asset_places.hpp"

namespace tf {

namespace fs = std::filesystem;

namespace {

fs::path runningProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

// Unset, empty and exactly "0" keep the source tree; other values, even "no", leave it out.
bool sourceAssetsWanted() {
    const char* off = std::getenv("TINFISH_NO_SOURCE_ASSETS");
    return !off || off[0] == '\0' || std::string(off) == "0";
}

// Whether `inner` is `outer` or lies below it, once both are resolved.
bool isWithin(const fs::path& inner, const fs::path& outer) {
    if (inner.empty() || outer.empty()) return false;
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    // Compares whole path components: seen from /b/build, /b/build/bin is "bin" and the folder
    // itself is ".", while /b/build2 is "../build2", which a plain string prefix test would
    // accept.
    const fs::path rel = a.lexically_relative(b);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

AssetPlaces AssetPlaces::ofThisProgram() {
    AssetPlaces p;
    p.programFolder = runningProgramFolder();
    p.buildFolder = kBuildFolder;
    p.installedAssets = kInstalledAssetFolder;
    if (sourceAssetsWanted()) p.sourceAssets = kSourceAssetFolder;
    return p;
}

std::vector<fs::path> assetFolderCandidates(const AssetPlaces& places) {
    std::vector<fs::path> out;
    auto add = [&out](const fs::path& p) {
        if (p.empty()) return;
        // Normalised first, so that "bin/../share/tinfish" and "share/tinfish" count as one
        // folder. A repeat is dropped and the earlier place in the order stands.
        const fs::path folder = p.lexically_normal();
        if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
    };
    // Inside the build tree the source assets go in first; the add at the end is then a duplicate
    // and changes nothing.
    if (isWithin(places.programFolder, places.buildFolder)) add(places.sourceAssets);
    if (!places.programFolder.empty()) {
        add(places.programFolder / "assets");
        add(places.programFolder / ".." / "share" / "tinfish");
    }
    add(places.installedAssets);
    add(places.sourceAssets);
    return out;
}

AssetFolder findAssetFolder(const std::string& probe, const AssetPlaces& places) {
    AssetFolder result;
    const std::vector<fs::path> candidates = assetFolderCandidates(places);
    for (const fs::path& folder : candidates) {
        std::error_code ec;
        // With the error code, a missing or unreadable folder just fails the test instead of
        // throwing, and the search goes on.
        if (fs::is_regular_file(folder / probe, ec)) {
            result.folder = folder;
            return result;
        }
    }
    result.error = "no asset folder holds " + probe + "; looked in ";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        result.error += (i ? ", " : "") + candidates[i].string();
    if (candidates.empty()) result.error += "no folder (the program's own is unknown)";
    return result;
}

AssetFolder findAssetFolder(const std::string& probe) {
    return findAssetFolder(probe, AssetPlaces::ofThisProgram());
}

}  // namespace tf
