#pragma once
// Lettering for the sea chart with stb_truetype and DejaVu Sans (which covers the Latin and
// Cyrillic letters of the game's five languages).
#include <memory>
#include <string>

#include "content/terrain/chart_canvas.hpp"

namespace tf::content {

inline constexpr const char* kChartFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ChartLettering {
  public:
    ChartLettering();
    ~ChartLettering();
    ChartLettering(const ChartLettering&) = delete;
    ChartLettering& operator=(const ChartLettering&) = delete;

    // Returns an empty string on success, else why there will be no lettering.
    std::string load(const std::string& fontPath);
    bool loaded() const;

    struct Style {
        double pixelHeight = 16;   // from the highest ascender to the lowest descender
        double letterSpacing = 0;  // extra pixels between letters
        double slant = 0;          // horizontal shift per pixel above the baseline
    };
    // Width in pixels of UTF-8 `text`.
    double measure(const std::string& text, const Style& style) const;
    // Draws `text` with the left end of its baseline at (x, baseline), pixels, y down.
    void draw(CoverageLayer& layer, const std::string& text, double x, double baseline,
              const Style& style) const;
    // Distance from the baseline up to the top of capitals, pixels.
    double capHeight(const Style& style) const;

  private:
    struct Font;
    std::unique_ptr<Font> font_;
};

}  // namespace tf::content
