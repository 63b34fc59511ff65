/*
 * Paints the chart's small pictures in code and hands them out as shared textures. Each function
 * keeps its picture in a local static filled by a lambda, so the painting runs on the first call,
 * once even if threads race, and later calls return the same texture. Pixel y runs down the
 * picture, so a small y is the top, or the bow.
 */
#include "content/map/map_art.hpp"

#include <cmath>

#include "content/art/painter.hpp"

namespace tf::content::map_art {

namespace {

const Colour kInk = Colour::rgba8(40, 30, 22, 255);
const Colour kBoatRed = Colour::rgba8(168, 28, 24, 255);
const Colour kCream = Colour::rgba8(246, 238, 214, 255);

}  // namespace

std::shared_ptr<const Texture> boatIcon() {
    static std::shared_ptr<const Texture> t = [] {
        // A cigar hull with its tower, bow up, red on a cream halo so it reads over land and sea.
        art::Painter p(64, 64);
        // Later shapes cover earlier ones, so the halo goes first. Its half-width is 14 against
        // the hull's 9, which leaves a cream rim of 5 pixels at the sides.
        p.ellipse(32, 32, 14, 30, Colour{kCream.r, kCream.g, kCream.b, 0.9f});
        p.ellipse(32, 33, 9, 26, kBoatRed);
        p.polygon({{32, 2}, {25, 16}, {39, 16}}, kBoatRed);
        p.ellipse(32, 28, 4, 7, kInk);
        return std::shared_ptr<const Texture>(p.texture("mapBoatIcon"));
    }();
    return t;
}

std::shared_ptr<const Texture> missionArea() {
    static std::shared_ptr<const Texture> t = [] {
        // A red ring with a faint wash inside and tick marks: the chart's way of marking an area.
        const int n = 256;
        art::Painter p(n, n);
        // c is 128 and r is 125, which keeps the ring inside the picture's edge.
        const double c = n / 2.0, r = n / 2.0 - 3;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                if (d < r - 3) p.plot(x, y, Colour::rgba8(200, 40, 30, 28));
                // Strongest at d = 123.5, falling evenly to nothing at 121 and 126, so both edges
                // are soft. The wash above stops at 122, inside that band, and leaves no gap.
                const double ring = 1 - std::abs(d - (r - 1.5)) / 2.5;
                if (ring > 0) p.plot(x, y, Colour::rgba8(180, 30, 24, 230), ring);
            }
        for (int i = 0; i < 36; ++i) {
            // Ten-degree steps clockwise from the top: i = 0 gives a tick from (128, 5) to (128,
            // 13), running inward from the ring.
            const double a = i * 10 * 3.14159265358979 / 180;
            const Vec2 o{c + std::sin(a) * (r - 2), c - std::cos(a) * (r - 2)};
            const Vec2 in{c + std::sin(a) * (r - 10), c - std::cos(a) * (r - 10)};
            p.line(o, in, 1.5, Colour::rgba8(180, 30, 24, 200));
        }
        return std::shared_ptr<const Texture>(p.texture("mapMissionArea"));
    }();
    return t;
}

std::shared_ptr<const Texture> shipIcon() {
    static std::shared_ptr<const Texture> t = [] {
        art::Painter p(48, 48);
        p.polygon({{24, 2}, {33, 14}, {33, 44}, {15, 44}, {15, 14}}, kInk);
        p.polygon({{24, 7}, {29, 15}, {29, 40}, {19, 40}, {19, 15}},
                  Colour::rgba8(90, 96, 104, 255));
        return std::shared_ptr<const Texture>(p.texture("mapShipIcon"));
    }();
    return t;
}

std::shared_ptr<const Texture> aircraftIcon() {
    static std::shared_ptr<const Texture> t = [] {
        art::Painter p(48, 48);
        p.rect(21, 4, 27, 44, kInk);
        p.rect(4, 14, 44, 21, kInk);
        p.rect(14, 36, 34, 41, kInk);
        return std::shared_ptr<const Texture>(p.texture("mapAircraftIcon"));
    }();
    return t;
}

std::shared_ptr<const Texture> torpedoIcon() {
    static std::shared_ptr<const Texture> t = [] {
        // A red cigar with its nose up and a cream edge, the way the chart marks a running torpedo.
        art::Painter p(24, 72);
        p.ellipse(12, 36, 9, 34, Colour{kCream.r, kCream.g, kCream.b, 0.9f});
        p.ellipse(12, 36, 5, 31, Colour::rgba8(205, 25, 20, 255));
        p.rect(5, 62, 19, 66, Colour::rgba8(205, 25, 20, 255));
        return std::shared_ptr<const Texture>(p.texture("mapTorpedoIcon"));
    }();
    return t;
}

std::shared_ptr<const Texture> paper() {
    static std::shared_ptr<const Texture> t = [] {
        art::Painter p(8, 8);
        // The same colour as the map camera's background, so the paper's edge does not show
        // against it; change the two together.
        p.rect(0, 0, 8, 8, Colour{0.972f, 0.965f, 0.930f, 1});
        return std::shared_ptr<const Texture>(p.texture("mapPaper"));
    }();
    return t;
}

}  // namespace tf::content::map_art
