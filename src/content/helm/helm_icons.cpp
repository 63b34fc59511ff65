/*
 * Draws the helm's round signs as vector shapes and keeps one finished texture for each sign. Both
 * routes meet in paintIcon: a caller with its own painter draws a sign straight into a larger
 * picture, while icon() has the same code fill a small square and hands out that shared texture.
 * The shapes are plain numbers around the centre, scaled on the way to the painter, so a sign
 * keeps its proportions at any size. The only state is the texture table inside icon(), guarded by
 * its mutex.
 */
#include "content/helm/helm_icons.hpp"

#include <array>
#include <mutex>

#include "content/art/background_work.hpp"
#include "content/career/ui_kit.hpp"

namespace tf::content::helm_art {

using art::rgb;

// Later shapes cover earlier ones, so the order of calls within a sign matters. Nothing clips a
// sign to the face: new shapes must keep within 35 units of the centre or they run onto the brass
// ring.
void paintIcon(art::Painter& p, double cx, double cy, double s, Icon icon) {
    // In these offsets x grows to the right and y grows downward, so the tower's periscope ends at
    // -26, above its roof at -12.
    const Colour brass = career_ui::kBrass, navy = career_ui::kNavyLight, cream = career_ui::kCream;
    // Offsets from the centre in the unscaled 40-pixel design.
    auto at = [&](double x, double y) { return Vec2{cx + x * s, cy + y * s}; };
    // Widths scale with the positions; direct calls to p.rect and p.ellipse below bypass these
    // helpers and must multiply by s themselves.
    auto line = [&](double x0, double y0, double x1, double y1, double w, Colour c) {
        p.line(at(x0, y0), at(x1, y1), w * s, c);
    };
    auto disc = [&](double x, double y, double r, Colour c) {
        p.ellipse(cx + x * s, cy + y * s, r * s, r * s, c);
    };
    auto poly = [&](std::initializer_list<std::array<double, 2>> pts, Colour c) {
        std::vector<Vec2> v;
        for (const auto& q : pts) v.push_back(at(q[0], q[1]));
        p.polygon(v, c);
    };
    disc(0, 0, 40, brass);
    // Covers all but the outer 5 units of the brass, which remain as the ring.
    disc(0, 0, 35, navy);
    switch (icon) {
        case Icon::Tower:  // conning tower with its periscope standard
            poly({{-20, 16}, {-12, -12}, {12, -12}, {20, 16}}, cream);
            line(4, -12, 4, -26, 3, cream);
            break;
        case Icon::Map:
            poly({{-22, -16}, {22, -16}, {22, 16}, {-22, 16}}, cream);
            line(-14, 8, 12, -8, 3, navy);
            // Painted after the course line so that it covers the line's end.
            disc(12, -8, 4, rgb(170, 40, 30));
            break;
        case Icon::Outside:  // an eye
            p.ellipse(cx, cy, 22 * s, 12 * s, cream);
            disc(0, 0, 7, navy);
            break;
        case Icon::Anchor:
            line(0, -22, 0, 18, 4, cream);
            line(-12, -12, 12, -12, 4, cream);
            line(-18, 8, 0, 20, 4, cream);
            line(18, 8, 0, 20, 4, cream);
            break;
        case Icon::DeckGun:
            p.rect(cx - 16 * s, cy, cx + 10 * s, cy + 14 * s, cream);
            line(-4, 4, 24, -14, 5, cream);
            break;
        case Icon::MachineGun:
            line(-20, 4, 22, -4, 4, cream);
            line(-8, 4, -14, 20, 3, cream);
            line(-8, 4, -2, 20, 3, cream);
            break;
        case Icon::Waypoint:
            disc(0, -6, 12, rgb(90, 190, 90));
            // The base is 10 to each side at y 0, where the disc is about 10.4 wide to each side,
            // so its corners stay hidden and the two read as one pin.
            poly({{-10, 0}, {10, 0}, {0, 22}}, rgb(90, 190, 90));
            break;
        case Icon::ResetRoute:
            line(-16, -16, 16, 16, 5, cream);
            line(16, -16, -16, 16, 5, cream);
            break;
        case Icon::CentreOnBoat:
            disc(0, 0, 18, cream);
            // Leaves a cream ring 4 units wide; the cross comes afterwards or this disc would wipe
            // out its middle.
            disc(0, 0, 14, navy);
            line(-26, 0, 26, 0, 2, cream);
            line(0, -26, 0, 26, 2, cream);
            break;
        case Icon::Periscope:  // the periscope's eyepiece: a circle with its cross
            disc(0, 0, 22, cream);
            disc(0, 0, 18, navy);
            line(-18, 0, 18, 0, 2, cream);
            line(0, -18, 0, 18, 2, cream);
            line(-6, -4, -6, 4, 2, cream);
            line(6, -4, 6, 4, 2, cream);
            break;
        case Icon::Follow:  // a boat with the camera's arrow behind it
            p.ellipse(cx + 6 * s, cy, 16 * s, 6 * s, cream);
            poly({{-26, -8}, {-12, 0}, {-26, 8}}, cream);
            break;
        case Icon::Pause:
            p.rect(cx - 12 * s, cy - 16 * s, cx - 4 * s, cy + 16 * s, cream);
            p.rect(cx + 4 * s, cy - 16 * s, cx + 12 * s, cy + 16 * s, cream);
            break;
        case Icon::Menu:  // the list of the menu
            // Bars 5 thick at -11, 0 and 11 leave gaps of 6.
            for (int i = -1; i <= 1; ++i) line(-16, i * 11, 16, i * 11, 5, cream);
            break;
        case Icon::Binoculars:
            disc(-11, 4, 10, cream);
            disc(11, 4, 10, cream);
            disc(-11, 4, 5, navy);
            disc(11, 4, 5, navy);
            p.rect(cx - 15 * s, cy - 14 * s, cx - 7 * s, cy, cream);
            p.rect(cx + 7 * s, cy - 14 * s, cx + 15 * s, cy, cream);
            // Bridges the inner edges of the two barrels, at -7 and 7.
            line(-7, -6, 7, -6, 4, cream);
            break;
        case Icon::Torpedo:  // a torpedo running right, its tail fins and screw behind
            p.ellipse(cx + 2 * s, cy, 20 * s, 6 * s, cream);
            poly({{-18, 0}, {-26, -8}, {-26, 8}}, cream);
            line(-28, -6, -28, 6, 2, cream);
            line(8, 11, 26, 11, 2, cream);  // its wake
            break;
        case Icon::Mine:  // a moored mine: the ball with its horns, the cable below
            // The ball spans y -17 to 9, which is where the top horn and the cable begin.
            disc(0, -4, 13, cream);
            for (const auto& h : {std::array<double, 4>{0, -17, 0, -23},
                                  {-12, -10, -17, -14},
                                  {12, -10, 17, -14},
                                  {-13, 0, -19, 1},
                                  {13, 0, 19, 1}})
                line(h[0], h[1], h[2], h[3], 3, cream);
            line(0, 9, 0, 24, 2, cream);
            p.rect(cx - 8 * s, cy + 22 * s, cx + 8 * s, cy + 27 * s, cream);
            break;
    }
}

std::shared_ptr<const Texture> icon(Icon which) {
    // Counts on Mine being the last enumerator: a sign added after it would index past the table.
    constexpr int kCount = static_cast<int>(Icon::Mine) + 1;
    static std::mutex lock;
    static std::array<std::shared_ptr<const Texture>, kCount> made;
    // Held from the test to the store, so two threads asking for the same sign cannot both start
    // it. The painting calls paintIcon and never icon(), so it does not need this lock.
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = made[static_cast<std::size_t>(which)];
    if (!slot) {
        // At scale 1.55 the radius is 40 x 1.55 = 62, which leaves 2 clear pixels on each side of
        // the 128-pixel square.
        slot = art::paintLater("helmIcon" + std::to_string(static_cast<int>(which)), 128, 128,
                               [which](art::Painter& p) { paintIcon(p, 64, 64, 1.55, which); });
    }
    return slot;
}

}  // namespace tf::content::helm_art
