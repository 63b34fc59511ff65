#pragma once
// The map zoomed in: over the whole sea's chart, a finer sheet of the part in view, drawn on a
// worker from the height grid when the view needs it and laid over the chart when it is ready
// (so neither zooming nor panning waits for it). Zoomed far out the whole chart is enough.
#include <future>
#include <memory>
#include <optional>
#include <string_view>

#include "content/terrain/sea_chart.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"

namespace tf::content {

class ChartSheet : public Script<ChartSheet> {
  public:
    static constexpr std::string_view kClassName = "ChartSheet";

    ObjectRef mapCamera;
    int pixels = 1024;          // along the sheet's side
    double largestView = 1300;  // beyond this orthographic size no sheet is drawn
    double smallestSide = 800;  // units

    void update() override;
    void onDestroy() override;

    // The area of the sheet shown now, if any (for tests).
    std::optional<ChartArea> shownArea() const;
    // Waits for a sheet being drawn and lays it (tests).
    void finishDrawing();

    // The sheet's side for a view of `orthographicSize` at `aspect`.
    double sideFor(double orthographicSize, double aspect) const;

  private:
    void lay(SeaChart&& chart);
    // A sheet being drawn; a copy of the script starts without one.
    struct Pending : std::future<SeaChart> {
        Pending() = default;
        Pending(const Pending&) : std::future<SeaChart>() {}
        Pending& operator=(std::future<SeaChart>&& f) {
            std::future<SeaChart>::operator=(std::move(f));
            return *this;
        }
    };
    Pending pending_;
    std::optional<ChartArea> shown_;
    int language_ = -1;
};

}  // namespace tf::content
