/*
 * Draws the height grid around the camera and gives physics a bottom to hit. awake() makes one
 * hidden object without a mesh per chunk; update() then chooses each chunk's detail by camera
 * distance and takes its mesh from meshFor(), which builds it once and keeps it. Separately,
 * fixedUpdate() keeps a single collider tile near the boat through placeTile(). Both halves read
 * the grid loaded by sharedHeightGrid(). If loading fails there are no chunks, but the collider
 * still gets a flat floor.
 */
#include "content/terrain/sea_terrain.hpp"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "content/terrain/terrain_mesh.hpp"
#include "player/button_manager.hpp"

namespace tf::content {

namespace {
// At namespace scope, so they outlive the background worker that may be reading the grid when
// the program ends: the workers are made later and are joined first.
HeightGrid grid;
// Written only inside the call_once below, so callers can read it afterwards without a lock.
std::string error;
std::once_flag once;
}  // namespace

// The first caller loads the grid and others arriving meanwhile wait in call_once. A load error is
// kept, not retried, and later callers get the same text.
const HeightGrid& sharedHeightGrid(std::string* loadError) {
    std::call_once(once, [] {
        const std::string folder = defaultTerrainDirectory(&error);
        if (!folder.empty()) error = grid.load(folder);
        if (!error.empty())
            std::fprintf(stderr,
                         "tinfish: the sea terrain could not be read (%s); the sea is flat\n",
                         error.c_str());
    });
    if (loadError) *loadError = error;
    return grid;
}

void SeaTerrain::awake() {
    grid_ = &sharedHeightGrid(&loadError_);
    // Leaves chunks_ empty, which update() tests first; grid_ stays set, so height queries still
    // go to the grid.
    if (!grid_->loaded()) return;
    for (const ChunkCorner& corner : terrainChunkCorners(*grid_)) {
        Chunk c;
        c.column = corner.column;
        c.row = corner.row;
        // A chunk at the grid's edge may be cut short, and its centre must be that of the ground
        // it really covers. With 100 columns, the chunk from column 64 ends at 99, not 128.
        int lastC = std::min(corner.column + kTerrainChunkCells, grid_->columns() - 1);
        int lastR = std::min(corner.row + kTerrainChunkCells, grid_->rows() - 1);
        c.centreX = (grid_->nodeX(corner.column) + grid_->nodeX(lastC)) * 0.5;
        c.centreZ = (grid_->nodeZ(corner.row) + grid_->nodeZ(lastR)) * 0.5;
        // One slot for each distance plus one for everything beyond the last: five distances give
        // lods 0 to 5. update() indexes these slots by lodDistances, so that list must not grow
        // afterwards.
        c.lods.resize(lodDistances.size() + 1);
        GameObject& o = world().create("TerrainChunk", &gameObject());
        o.setTag("Terrain");
        // Chunk meshes are built relative to their first node, so the object stands there; y is 0
        // because mesh heights are absolute.
        o.setPosition({grid_->nodeX(corner.column), 0, grid_->nodeZ(corner.row)});
        auto& mr = o.add<MeshRenderer>();
        mr.material.lit = true;
        o.setActive(false);
        c.object = ObjectRef(&o);
        chunks_.push_back(std::move(c));
    }
}

double SeaTerrain::bottomHeight(double x, double z) const {
    return grid_ ? grid_->heightAt(x, z) : HeightGrid::kFlatSeaFloor;
}

double SeaTerrain::depthAt(double x, double z) const {
    double h = bottomHeight(x, z);
    return h < 0 ? -h : 0;
}

void SeaTerrain::placeTile(const Vec3& around) {
    if (GameObject* old = tile_.get()) world().destroy(old);
    tileCentre_ = around;
    HeightTile tile;
    if (grid_ && grid_->loaded()) {
        tile = grid_->tileAround(around.x, around.z, tileHalfSize);
    }
    if (tile.field.columns < 2 || tile.field.rows < 2) {
        // Off the chart or without terrain: a flat floor, so soundings still find a bottom.
        int n = 9;
        tile.field.columns = tile.field.rows = n;
        // Nine nodes span eight cells: with a half size of 600, each is 1200 / 8 = 150 wide.
        tile.field.cellSize = tileHalfSize * 2 / (n - 1);
        tile.field.heights.assign(static_cast<size_t>(n * n),
                                  static_cast<float>(HeightGrid::kFlatSeaFloor));
        tile.originX = around.x - tileHalfSize;
        tile.originZ = around.z - tileHalfSize;
    }
    GameObject& o = world().create("TerrainTile", &gameObject());
    o.setTag("Terrain");
    o.setPosition({tile.originX, 0, tile.originZ});
    // The heights are moved into the collider's shared data, so tile.field must not be read after
    // this.
    o.add<Collider>(
        Collider::heightfield(std::make_shared<HeightfieldData>(std::move(tile.field))));
    tile_ = ObjectRef(&o);
}

void SeaTerrain::fixedUpdate() {
    // The tile follows the player's boat (the helm's binding: no search of the scene every
    // step), or the camera while there is no boat.
    Vec3 at;
    GameObject* boat = ButtonManager::objIgrok.get();
    // An inactive boat counts as none, so the search by name and then the camera take over.
    if (!boat || !boat->activeInHierarchy()) boat = nullptr;
    if (!boat) boat = world().find("Igrok");  // a boat no helm has bound (tools, tests)
    if (boat)
        at = boat->position();
    else if (Camera* cam = world().mainCamera())
        at = cam->gameObject().position();
    else
        return;
    double dx = at.x - tileCentre_.x, dz = at.z - tileCentre_.z;
    // Squares are compared to avoid a root. With a limit of 250, a boat 200 east and 160 north of
    // the centre gives 65600 > 62500, so the tile moves.
    if (!tile_ || dx * dx + dz * dz > tileRecentre * tileRecentre) placeTile(at);
}

std::shared_ptr<const Mesh> SeaTerrain::meshFor(Chunk& c, int lod) {
    auto& slot = c.lods[static_cast<size_t>(lod)];
    if (!slot) {
        TerrainChunk built = buildTerrainChunk(*grid_, c.column, c.row, kTerrainChunkCells, lod);
        built.mesh.computeBounds();
        slot = std::make_shared<const Mesh>(std::move(built.mesh));
    }
    return slot;
}

void SeaTerrain::update() {
    if (chunks_.empty()) return;
    // Hiding keeps each chunk's mesh and lod, so closing the map needs no rebuilding.
    if (chunksHidden_) {
        for (Chunk& c : chunks_)
            if (GameObject* o = c.object.get(); o && o->activeSelf()) o->setActive(false);
        return;
    }
    Camera* cam = world().mainCamera();
    if (!cam) return;
    Vec3 eye = cam->gameObject().position();
    int builds = 0;
    for (Chunk& c : chunks_) {
        GameObject* o = c.object.get();
        if (!o) continue;
        double d = std::hypot(c.centreX - eye.x, c.centreZ - eye.z);
        if (d > drawDistance) {
            if (o->activeSelf()) o->setActive(false);
            continue;
        }
        int want = 0;
        // Counts the distances exceeded, so lodDistances must ascend: 5000 is past 2200 and 4500,
        // giving lod 2.
        while (want < static_cast<int>(lodDistances.size()) &&
               d > lodDistances[static_cast<size_t>(want)])
            ++want;
        if (want != c.lod) {
            // A fine mesh takes a moment to build: a few a frame, the coarsest meanwhile.
            bool ready = c.lods[static_cast<size_t>(want)] != nullptr;
            if (!ready && builds < chunkBuildsPerFrame) {
                ++builds;
                ready = true;
            }
            // The coarsest mesh is the last slot, and meshFor() may build it outside the frame's
            // budget. c.lod then still differs from the wanted lod, so a later frame tries again.
            int use = ready ? want : static_cast<int>(c.lods.size()) - 1;
            if (use != c.lod) {
                o->get<MeshRenderer>()->mesh = meshFor(c, use);
                c.lod = use;
            }
        }
        // Comes after the mesh is set, so a chunk does not first appear without one.
        if (!o->activeSelf()) o->setActive(true);
    }
}

int SeaTerrain::shownChunks() const {
    int n = 0;
    for (auto& c : chunks_)
        if (GameObject* o = c.object.get(); o && o->activeSelf()) ++n;
    return n;
}

}  // namespace tf::content
