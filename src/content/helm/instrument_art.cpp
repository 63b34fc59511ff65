/*
 * Draws the helm's dials, levers, masks and sights from plain shapes, each described by a lambda
 * that is handed to art::paintLater. Every picture is kept in static storage, so later calls share
 * the same texture: the fixed ones in a local static, the dials in a locked map keyed by their
 * parameters. Most shapes are placed through polar(), which uses the interface's angles, so a mark
 * painted at an angle lines up with a node turned by that angle. Within a picture later shapes
 * cover earlier ones, so the order of the painting calls matters.
 */
#include "content/helm/instrument_art.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "content/art/background_work.hpp"
#include "content/art/painter.hpp"

namespace tf::content::helm_art {

namespace {

using art::Painter;

// Channels run from 0 to 1 with opacity last; the calls to Colour::rgba8 further down take 0 to
// 255 instead.
constexpr Colour kCream{0.94f, 0.90f, 0.80f, 1};
constexpr Colour kInk{0.08f, 0.07f, 0.06f, 1};
constexpr Colour kBrass{0.71f, 0.57f, 0.28f, 1};
constexpr Colour kBrassDark{0.44f, 0.34f, 0.15f, 1};
constexpr Colour kRed{0.70f, 0.12f, 0.10f, 1};
constexpr Colour kBlack{0, 0, 0, 1};
constexpr Colour kGreen{0.2f, 1.0f, 0.3f, 0.9f};

// A point at `radius` from the centre in the direction of an interface angle (0 up,
// counter-clockwise positive), in picture coordinates (y down).
Vec2 polar(double cx, double cy, double radius, double angle) {
    // Both terms are subtracted: the sine so that positive angles go left, the cosine because y
    // grows downwards. With centre (128, 128) and radius 100, angle 0 gives (128, 28) and angle 90
    // gives (28, 128).
    const double a = angle * kPi / 180;
    return {cx - radius * std::sin(a), cy - radius * std::cos(a)};
}

// Three discs, each over the last, leave a dark edge 3 wide, a brass band 6 wide and a cream face
// of radius r - 9. The face is filled, so this must come before any marks.
void rim(Painter& p, double c, double r) {
    p.ellipse(c, c, r, r, kBrassDark);
    p.ellipse(c, c, r - 3, r - 3, kBrass);
    p.ellipse(c, c, r - 9, r - 9, kCream);
}

}  // namespace

std::shared_ptr<const Texture> dialFace(double zeroAngle, double degreesPerUnit, double tickStep,
                                        int ticks, bool redEnd) {
    // Long marks every second step, where the numbers stand.
    // Each world builds the same three dials: paint each once.
    static std::mutex lock;
    // The key compares the doubles exactly, so even a slightly different scale gets a picture of
    // its own.
    static std::map<std::tuple<double, double, double, int, bool>, std::shared_ptr<const Texture>>
        made;
    const auto key = std::make_tuple(zeroAngle, degreesPerUnit, tickStep, ticks, redEnd);
    // Held until the new entry is stored, so two threads asking for the same dial cannot both
    // order it.
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = made.find(key); it != made.end()) return it->second;
    // The lambda captures copies, so it does not depend on this call's arguments still being there
    // when it paints.
    return made[key] = art::paintLater("helmDial", 256, 256, [=](Painter& p) {
               const double c = 128;
               rim(p, c, 126);
               for (int i = 0; i <= ticks; ++i) {
                   // Subtracted because the scale runs clockwise and clockwise is negative here.
                   // From 120 with 2 degrees a unit and a step of 10, mark 3 stands at 120 - 60 =
                   // 60.
                   const double angle = zeroAngle - degreesPerUnit * tickStep * i;
                   const bool major = i % 2 == 0;
                   const Colour ink = (redEnd && i == ticks) ? kRed : kInk;
                   p.line(polar(c, c, major ? 92 : 100, angle), polar(c, c, 112, angle),
                          major ? 5 : 3, ink);
               }
               // A sweep of the scale's arc, so the range reads at a glance.
               const int steps = 60;
               // Sixty short chords stand in for the arc, each starting where the last one ended;
               // a range of 240 degrees gives 4 degrees a chord. They run at radius 112, where the
               // marks end.
               for (int i = 0; i < steps; ++i) {
                   const double a0 = zeroAngle - degreesPerUnit * tickStep * ticks * i / steps;
                   const double a1 =
                       zeroAngle - degreesPerUnit * tickStep * ticks * (i + 1) / steps;
                   p.line(polar(c, c, 112, a0), polar(c, c, 112, a1), 2, kInk);
               }
               // Painted last, and wider than the needle's own cap of 10, so a dark ring shows
               // round the cap when both pictures are the same size.
               p.ellipse(c, c, 14, 14, kBrassDark);
           });
}

std::shared_ptr<const Texture> needle() {
    // The language runs this initialiser once, and other threads wait for it, so the fixed
    // pictures need no lock of their own.
    static const std::shared_ptr<const Texture> made =
        art::paintLater("helmNeedle", 256, 256, [](Painter& p) {
            // Points to angle 0 with its pivot at the picture's middle, so turning the node about
            // its centre swings it about the hub. The tip reaches radius 102, just past the start
            // of the dial's short marks at 100.
            p.polygon({{128, 26}, {134, 128}, {128, 150}, {122, 128}}, kInk);
            p.ellipse(128, 128, 10, 10, kBrass);
        });
    return made;
}

std::shared_ptr<const Texture> telegraphFace() {
    const int n = 512;
    static const std::shared_ptr<const Texture> made =
        art::paintLater("telegraphFace", n, n, [=](Painter& p) {
            const double c = n / 2.0, r = c - 2;
            p.ellipse(c, c, r, r, kBrassDark);
            p.ellipse(c, c, r - 5, r - 5, kBrass);
            // Comes to 238 for this size; telegraphLever() works out the same radius as c - 18, so
            // a change here must be made there too.
            const double face = r - 16;
            p.ellipse(c, c, face, face, kCream);
            // The face in sectors, one an order, halfway between the orders' lever angles: astern
            // to port in a rose tint, stop at the top, ahead to starboard; the unused arc below
            // is brass.
            const double bounds[] = {135, 75, 22.5, -15, -54, -99, -150};
            const Colour astern{0.93f, 0.80f, 0.76f, 1}, stop{0.96f, 0.93f, 0.86f, 1};
            // Walks the outer arc forwards and the inner arc back, so the outline never crosses
            // itself. An inner radius of 0 folds the second arc into the centre and gives a plain
            // slice.
            auto sector = [&](double from, double to, double inner, Colour col) {
                std::vector<Vec2> pts;
                const int steps = 48;
                for (int i = 0; i <= steps; ++i)
                    pts.push_back(polar(c, c, face, from + (to - from) * i / steps));
                for (int i = steps; i >= 0; --i)
                    pts.push_back(polar(c, c, inner, from + (to - from) * i / steps));
                p.polygon(pts, col);
            };
            sector(135, 22.5, 0, astern);
            // Nothing is filled from -15 to -150: the ahead orders keep the cream of the disc
            // below.
            sector(22.5, -15, 0, stop);
            // -225 is the same direction as 135, so this slice closes the circle where the astern
            // one began.
            sector(-150, -225, 0, kBrass);
            p.ellipse(c, c, face * 0.40, face * 0.40, kCream);
            // The inner bounds are midpoints of neighbouring orders, as (105 + 45) / 2 = 75 and (0
            // - 30) / 2 = -15; the outer two lie 30 beyond the first and last order. Moving an
            // order means moving the bounds beside it.
            for (double b : bounds)
                p.line(polar(c, c, face * 0.42, b), polar(c, c, face, b), 2, kInk);
            // A notch at the rim for each order, where the lever points; stop's in red.
            const double orders[] = {105, 45, 0, -30, -78, -120};
            for (double o : orders) {
                const Colour ink = o == 0 ? kRed : kInk;
                // The point touches the face's edge at the order's exact angle; the base lies 16
                // further in, 2.2 degrees to either side.
                p.polygon({polar(c, c, face, o), polar(c, c, face - 16, o + 2.2),
                           polar(c, c, face - 16, o - 2.2)},
                          ink);
            }
            // The half-clear dark disc shows only as an edge 2 wide round the cream one, and
            // tidies the inner ends of the dividing lines.
            p.ellipse(c, c, face * 0.42, face * 0.42, Colour{0.08f, 0.07f, 0.06f, 0.5f});
            p.ellipse(c, c, face * 0.42 - 2, face * 0.42 - 2, kCream);
        });
    return made;
}

std::shared_ptr<const Texture> telegraphLever() {
    const int n = 512;
    static const std::shared_ptr<const Texture> made =
        art::paintLater("telegraphLever", n, n, [=](Painter& p) {
            // 0.40 x 238 is about 95, so the tip stops just short of the inner disc's edge at
            // about 100 and leaves the orders uncovered.
            const double c = n / 2.0, tip = 0.40 * (c - 18);
            // A pointer from the hub to the inner ring of the face, with a handle at its end.
            p.polygon({{c - 11, c},
                       {c - 5, c - tip + 14},
                       {c, c - tip},
                       {c + 5, c - tip + 14},
                       {c + 11, c}},
                      kBrassDark);
            p.polygon({{c - 6, c}, {c - 2, c - tip + 16}, {c + 2, c - tip + 16}, {c + 6, c}},
                      kBrass);
            // The hub goes on after the pointer to hide its flat base.
            p.ellipse(c, c, 26, 26, kBrassDark);
            p.ellipse(c, c, 21, 21, kBrass);
            p.ellipse(c, c, 7, 7, kBrassDark);
        });
    return made;
}

std::shared_ptr<const Texture> wheel() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("helmWheel", 256, 256, [](Painter& ring) {
            const double c = 128;
            const Colour wood{0.45f, 0.27f, 0.12f, 1};
            const Colour woodDark{0.30f, 0.17f, 0.07f, 1};
            // Spokes run past the rim to 124 and so form the handles, with a knob at each end. The
            // one at 0 is painted over in brass below.
            for (int i = 0; i < 8; ++i) {
                const double a = i * 45.0;
                ring.line(polar(c, c, 20, a), polar(c, c, 124, a), 9, woodDark);
                ring.ellipse(polar(c, c, 120, a).x, polar(c, c, 120, a).y, 7, 7, wood);
            }
            // The rim, as 120 chords of 3 degrees, goes over the spokes so that they seem to pass
            // behind it.
            for (int i = 0; i < 120; ++i) {
                const double a0 = i * 3.0, a1 = (i + 1) * 3.0;
                ring.line(polar(c, c, 94, a0), polar(c, c, 94, a1), 12, wood);
            }
            // The king spoke, brass-capped, shows where the wheel stands.
            ring.line(polar(c, c, 20, 0), polar(c, c, 124, 0), 10, kBrass);
            // Radius 24 covers the spokes' inner ends, which start at 20.
            ring.ellipse(c, c, 24, 24, kBrass);
            ring.ellipse(c, c, 12, 12, kBrassDark);
        });
    return made;
}

std::shared_ptr<const Texture> periscopeMask() {
    const int n = 512;
    static const std::shared_ptr<const Texture> made =
        art::paintLater("periscopeMask", n, n, [=](Painter& p) {
            const double c = n / 2.0, r = n * 0.47;
            // Black outside the eyepiece's circle, clear within; black bands beside the picture
            // cover the rest of the window.
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    // Measured from the pixel's middle, which keeps the circle even about the
                    // centre.
                    const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                    // Black beyond r, then a soft edge over the last 6: at d = r - 3 the strength
                    // is 3 / 6, or half.
                    if (d > r)
                        p.plot(x, y, kBlack);
                    else if (d > r - 6)
                        p.plot(x, y, kBlack, (d - r + 6) / 6);
                }
            }
            // The reticle: a fine cross with range marks.
            const Colour line{0.05f, 0.05f, 0.05f, 0.85f};
            p.line({c - r, c}, {c + r, c}, 1.5, line);
            // The upright starts at 0.6 of the radius above the centre but runs to the circle's
            // edge below.
            p.line({c, c - r * 0.6}, {c, c + r}, 1.5, line);
            // Marks stand a fifth of the radius apart, about 48; the middle one is skipped because
            // the upright is already there.
            for (int i = -4; i <= 4; ++i) {
                if (i == 0) continue;
                p.line({c + i * r / 5, c - 8}, {c + i * r / 5, c + 8}, 1.5, line);
            }
        });
    return made;
}

std::shared_ptr<const Texture> bearingRing() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("bearingRing", 512, 512, [](Painter& p) {
            const double c = 256;
            // A mark every 5 degrees, with a longer and thicker one every 30.
            for (int i = 0; i < 72; ++i) {
                const double a = i * 5.0;
                const bool major = i % 6 == 0;
                p.line(polar(c, c, major ? 226 : 236, a), polar(c, c, 248, a), major ? 3 : 1.5,
                       kGreen);
            }
            // A wedge pointing outwards at the top, laid over the mark at 0.
            p.polygon({polar(c, c, 250, 0), polar(c, c, 222, 4), polar(c, c, 222, -4)}, kGreen);
        });
    return made;
}

std::shared_ptr<const Texture> compassRose() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("compassRose", 128, 128, [](Painter& p) {
            const double c = 64;
            const Colour white{1, 1, 1, 1};
            // The darker disc is 6 smaller, which leaves a pale ring round the rose.
            p.ellipse(c, c, 60, 60, Colour{1, 1, 1, 0.35f});
            p.ellipse(c, c, 54, 54, Colour{0, 0, 0, 0.5f});
            p.polygon({polar(c, c, 52, 0), polar(c, c, 10, 90), polar(c, c, 10, -90)}, white);
            // Grey instead of white, so the two ends of the long axis can be told apart.
            p.polygon({polar(c, c, 52, 180), polar(c, c, 10, 90), polar(c, c, 10, -90)},
                      Colour{0.6f, 0.6f, 0.6f, 1});
            // The cross points reach 40 against 52, so the long axis stays the dominant one.
            p.polygon({polar(c, c, 40, 90), polar(c, c, 8, 0), polar(c, c, 8, 180)}, white);
            p.polygon({polar(c, c, 40, -90), polar(c, c, 8, 0), polar(c, c, 8, 180)}, white);
        });
    return made;
}

std::shared_ptr<const Texture> boatSilhouette() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("boatSilhouette", 64, 128, [](Painter& p) {
            const Colour ink{1, 1, 1, 0.9f};
            p.ellipse(32, 64, 10, 56, ink);
            p.ellipse(32, 54, 6, 12, Colour{0.2f, 0.2f, 0.2f, 1});
            // The pointed end is at the top, so an unturned picture heads towards angle 0.
            p.polygon({{32, 2}, {38, 16}, {26, 16}}, ink);
        });
    return made;
}

std::shared_ptr<const Texture> binocularMask() {
    const int w = 512, h = 256;
    static const std::shared_ptr<const Texture> made =
        art::paintLater("binocularMask", w, h, [=](Painter& p) {
            const double r = h * 0.47;
            // The centres lie 1.44 r apart, less than the 2 r at which the circles would part, so
            // they overlap in the middle.
            const double c1 = w * 0.5 - r * 0.72, c2 = w * 0.5 + r * 0.72, cy = h / 2.0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The nearer centre counts, which joins both circles into one opening with no
                    // edge where they overlap.
                    const double d = std::min(std::hypot(x + 0.5 - c1, y + 0.5 - cy),
                                              std::hypot(x + 0.5 - c2, y + 0.5 - cy));
                    if (d > r)
                        p.plot(x, y, kBlack);
                    else if (d > r - 5)
                        p.plot(x, y, kBlack, (d - r + 5) / 5);
                }
            }
        });
    return made;
}

std::shared_ptr<const Texture> fireButton() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("helmFireButton", 128, 128, [](Painter& p) {
            p.ellipse(64, 64, 62, 62, kBrassDark);
            p.ellipse(64, 64, 57, 57, kBrass);
            p.ellipse(64, 64, 49, 49, Colour::rgba8(110, 20, 16, 255));
            // Set 4 higher than the disc below and a little smaller, so the dark red shows 3 wide
            // above and 11 below, like a raised button's shaded side.
            p.ellipse(64, 60, 44, 42, Colour::rgba8(170, 38, 30, 255));
        });
    return made;
}

std::shared_ptr<const Texture> reloadRing() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("helmReloadRing", 128, 128, [](Painter& p) {
            // White, so that a tint shows in its own colour.
            const Colour white = Colour::rgba8(255, 255, 255, 255);
            // The band is centred on 57 and 12 wide, so it spans 51 to 63 and stays inside the
            // picture's half width of 64.
            for (int i = 0; i < 90; ++i) {
                const double a0 = i * 4 * kDegToRad, a1 = (i + 1) * 4 * kDegToRad;
                p.line({64 + 57 * std::cos(a0), 64 + 57 * std::sin(a0)},
                       {64 + 57 * std::cos(a1), 64 + 57 * std::sin(a1)}, 12, white);
            }
        });
    return made;
}

std::shared_ptr<const Texture> gunSight() {
    static const std::shared_ptr<const Texture> made =
        art::paintLater("helmGunSight", 128, 128, [](Painter& p) {
            const Colour ink = Colour::rgba8(20, 20, 20, 230);
            for (int i = 0; i < 72; ++i) {
                const double a0 = i * 5 * kDegToRad, a1 = (i + 1) * 5 * kDegToRad;
                p.line({64 + 42 * std::cos(a0), 64 + 42 * std::sin(a0)},
                       {64 + 42 * std::cos(a1), 64 + 42 * std::sin(a1)}, 3, ink);
            }
            // Each arm crosses the ring at 42 and stops 16 short of the centre, which keeps the
            // aiming point clear.
            p.line({4, 64}, {48, 64}, 3, ink);
            p.line({80, 64}, {124, 64}, 3, ink);
            p.line({64, 4}, {64, 48}, 3, ink);
            p.line({64, 80}, {64, 124}, 3, ink);
        });
    return made;
}

}  // namespace tf::content::helm_art
