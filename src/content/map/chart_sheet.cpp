/*
 * Keeps a detailed square of sea chart under the map camera, redrawn on another thread when the
 * view outgrows it. Each update() first lays a finished sheet, then checks whether the shown one
 * still suits the view, and if not orders another centred on the camera. pending_ holds the one
 * drawing under way, and shown_ the area of the sheet on the map.
 */
#include "content/map/chart_sheet.hpp"

#include <algorithm>
#include <chrono>

#include "career/menu_script_fields.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

bool covers(const ChartArea& a, double x0, double z0, double x1, double z1) {
    return a.minX <= x0 && a.maxX >= x1 && a.minZ <= z0 && a.maxZ >= z1;
}

}  // namespace

// The orthographic size is half the view's height, hence the 2. A size of 100 at aspect 1.6 gives
// 3 x 200 x 1.6 = 960, unless smallestSide is larger.
double ChartSheet::sideFor(double orthographicSize, double aspect) const {
    // Three views across, so panning a little needs no new sheet.
    return std::max(smallestSide, 3.0 * 2 * orthographicSize * std::max(1.0, aspect));
}

void ChartSheet::update() {
    SpriteRenderer* sprite = gameObject().get<SpriteRenderer>();
    const GameObject* camObject = mapCamera.get();
    const Camera* cam = camObject ? camObject->get<Camera>() : nullptr;
    if (!sprite || !cam) return;

    // A wait of zero only asks, so the frame never stalls. get() empties pending_, which lets a
    // new sheet be ordered further down.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        lay(pending_.get());

    const double size = cam->orthographicSize, aspect = cam->aspect();
    // Zoomed out this far the sheet is made clear and none is ordered.
    if (size > largestView) {
        sprite->colour.a = 0;
        return;
    }
    const Vec3 c = camObject->position();
    const double halfW = size * aspect, halfH = size;
    const double side = sideFor(size, aspect);
    const bool sameLanguage = language_ == MenuScriptFields::lng;
    // The width test replaces sheets too coarse after zooming in: one 960 wide serves until the
    // wanted side drops below about 565.
    const bool fine = shown_ && sameLanguage &&
                      covers(*shown_, c.x - halfW, c.z - halfH, c.x + halfW, c.z + halfH) &&
                      (shown_->maxX - shown_->minX) <= side * 1.7;
    sprite->colour.a = shown_ && sameLanguage ? 1.0f : 0.0f;
    // One drawing at a time; if the camera has moved on when it is laid, the next check orders
    // another.
    if (fine || pending_.valid()) return;

    SeaChartOptions options;
    options.longSide = pixels;
    options.language = MenuScriptFields::lng;
    options.area = ChartArea{c.x - side / 2, c.x + side / 2, c.z - side / 2, c.z + side / 2};
    pending_ = std::async(std::launch::async,
                          [options] { return buildSeaChart(sharedHeightGrid(), options); });
}

void ChartSheet::lay(SeaChart&& chart) {
    SpriteRenderer* sprite = gameObject().get<SpriteRenderer>();
    if (!sprite) return;
    const ChartArea a = chart.area;
    chart.texture.name = "seaChartSheet";
    sprite->sprite = std::make_shared<const Texture>(std::move(chart.texture));
    sprite->size = {a.maxX - a.minX, a.maxZ - a.minZ};
    // The chart lies at 0.05; the sheet just over it, under everything else the map draws.
    gameObject().setPosition({(a.minX + a.maxX) / 2, 0.07, (a.minZ + a.maxZ) / 2});
    shown_ = a;
    language_ = MenuScriptFields::lng;
}

// Blocks until the drawing under way is done and lays it; it orders nothing itself.
void ChartSheet::finishDrawing() {
    if (pending_.valid()) lay(pending_.get());
}

std::optional<ChartArea> ChartSheet::shownArea() const {
    return shown_;
}

void ChartSheet::onDestroy() {
    if (pending_.valid()) pending_.wait();
}

}  // namespace tf::content
