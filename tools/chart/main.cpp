// tinfish_chart_tool OUT.png [LONG_SIDE] [LANGUAGE]: draws the sea chart from the game's
// height grid, exactly as the map builds it, and writes it to a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/terrain/sea_chart.hpp"
#include "content/terrain/sea_terrain.hpp"
#include "engine/render/screenshot.hpp"

// Exit status 2 means a wrong number of arguments, 1 a missing height grid or a failed PNG write.
// A chart warning goes to stderr but does not stop the run, so the image is still written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: tinfish_chart_tool OUT.png [LONG_SIDE] [LANGUAGE 0-4]\n");
        return 2;
    }
    std::string error;
    const tf::content::HeightGrid& grid = tf::content::sharedHeightGrid(&error);
    if (!grid.loaded()) {
        std::fprintf(stderr, "tinfish_chart_tool: no height grid (%s)\n", error.c_str());
        return 1;
    }
    tf::content::SeaChartOptions options;
    // Arguments are positional, so a language can be given only after a long side. Whatever is
    // left out keeps its default from SeaChartOptions.
    if (argc > 2) options.longSide = std::atoi(argv[2]);
    if (argc > 3) options.language = std::atoi(argv[3]);
    const tf::content::SeaChart chart = tf::content::buildSeaChart(grid, options);
    if (!chart.warning.empty())
        std::fprintf(stderr, "tinfish_chart_tool: %s\n", chart.warning.c_str());
    tf::render::Image image;
    image.width = chart.texture.width;
    image.height = chart.texture.height;
    image.rgba = chart.texture.rgba;
    // An empty string from writePng means success; assigning it to error also drops any text left
    // from loading the grid.
    error = tf::render::writePng(argv[1], image);
    if (!error.empty()) {
        std::fprintf(stderr, "tinfish_chart_tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", argv[1], image.width, image.height);
    return 0;
}
