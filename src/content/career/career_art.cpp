#include "content/career/career_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "content/art/background_work.hpp"
#include "content/art/painter.hpp"
#include "content/career/ui_kit.hpp"
#include "content/helm/helm_icons.hpp"

namespace tf::content::art {

namespace {

constexpr int kBgW = 640, kBgH = 360;

// A submarine's side: a long low hull, the conning tower, and what the type carries.
void submarine(Painter& p, double x, double waterline, double length, double scale, Colour hull,
               bool gun, bool mines, double sink = 0) {
    const double h = 14 * scale;
    const double y = waterline - h * 0.45 + sink;
    p.polygon({{x, y + h * 0.5},
               {x + length * 0.08, y},
               {x + length * 0.9, y},
               {x + length, y + h * 0.35},
               {x + length * 0.9, y + h},
               {x + length * 0.1, y + h}},
              hull);
    const double tx = x + length * 0.42, tw = length * 0.14;
    p.polygon({{tx, y}, {tx + tw * 0.1, y - h * 1.1}, {tx + tw, y - h * 1.1}, {tx + tw * 1.15, y}},
              hull);
    p.line({tx + tw * 0.6, y - h * 1.1}, {tx + tw * 0.6, y - h * 2.2}, 1.5 * scale, hull);
    if (gun) {
        p.rect(x + length * 0.25, y - h * 0.45, x + length * 0.29, y, hull);
        p.line({x + length * 0.27, y - h * 0.35}, {x + length * 0.17, y - h * 0.5}, 1.6 * scale,
               hull);
    }
    if (mines) p.rect(x + length * 0.62, y - h * 0.25, x + length * 0.86, y, hull);
}

void steamer(Painter& p, double x, double waterline, double len, Colour c) {
    const double h = len * 0.12;
    p.polygon({{x, waterline - h},
               {x + len, waterline - h},
               {x + len * 0.92, waterline},
               {x + len * 0.05, waterline}},
              c);
    p.rect(x + len * 0.35, waterline - h * 2, x + len * 0.6, waterline - h, c);
    p.rect(x + len * 0.45, waterline - h * 3.2, x + len * 0.52, waterline - h * 2, c);
    p.line({x + len * 0.15, waterline - h}, {x + len * 0.15, waterline - h * 4}, 1.2, c);
    p.line({x + len * 0.8, waterline - h}, {x + len * 0.8, waterline - h * 3.6}, 1.2, c);
}

// A puff of cloud, spray or smoke: rings of falling strength, so it has no hard edge.
void softPuff(Painter& p, double cx, double cy, double rx, double ry, Colour c) {
    constexpr int kRings = 6;
    Colour ring = c;
    ring.a = c.a / kRings;
    for (int k = 0; k < kRings; ++k) {
        const double f = 1 - 0.13 * k;
        p.ellipse(cx, cy, rx * f, ry * f, ring);
    }
}

// Open water below the horizon: a gradient, glints that lengthen and spread towards the
// viewer, scattered as light scatters on a real sea, and a fine grain.
void sea(Painter& p, int horizon, Colour top, Colour bottom, double chop, unsigned seed) {
    p.verticalGradient(horizon, kBgH, top, bottom);
    std::mt19937 rng(seed * 7919u + 17u);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 170; ++i) {
        const double depth = std::pow(u(rng), 1.7);  // more of them far off, where they crowd
        const double y = horizon + 3 + depth * (kBgH - horizon - 3);
        const double x = u(rng) * (kBgW + 40) - 40;
        const double len = (6 + (y - horizon) * 0.5) * (0.5 + u(rng));
        const int alpha = 22 + static_cast<int>(u(rng) * 40);
        p.line({x, y}, {x + len, y - chop * (0.5 + u(rng))}, 0.7 + (y - horizon) * 0.018,
               rgb(220, 230, 235, alpha));
    }
    p.noise(horizon, kBgH, 0.025, seed);
}

void harbour(Painter& p) {
    p.verticalGradient(0, 230, rgb(48, 54, 92), rgb(236, 150, 92));
    p.ellipse(470, 214, 18, 18, rgb(255, 200, 120));
    sea(p, 230, rgb(120, 90, 84), rgb(24, 34, 48), 1, 1);
    const Colour dark = rgb(26, 24, 32);
    p.rect(0, 200, 260, 236, dark);  // the quay
    for (int i = 0; i < 3; ++i) {    // cranes
        const double x = 40 + i * 70;
        p.line({x, 200}, {x, 120}, 4, dark);
        p.line({x, 124}, {x + 46, 140}, 3, dark);
        p.line({x + 46, 140}, {x + 46, 170}, 1, dark);
    }
    p.rect(180, 160, 240, 200, dark);
    p.rect(200, 130, 212, 160, dark);
    submarine(p, 300, 238, 220, 1.6, rgb(20, 22, 28), true, false);
}

void convoy(Painter& p) {
    p.verticalGradient(0, 200, rgb(84, 132, 190), rgb(206, 220, 230));
    for (int i = 0; i < 7; ++i) {  // fair-weather cumulus in a loose line
        const double x = 40 + i * 95 + (i % 2) * 20, y = 58 + (i % 3) * 16;
        softPuff(p, x, y, 62, 13, rgb(245, 245, 240, 150));
        softPuff(p, x + 22, y - 9, 30, 12, rgb(250, 250, 246, 120));
    }
    sea(p, 200, rgb(92, 118, 128), rgb(30, 56, 66), 1.5, 2);
    const Colour grey = rgb(70, 78, 88);
    steamer(p, 120, 201, 60, grey);
    steamer(p, 230, 202, 72, grey);
    steamer(p, 360, 201, 56, grey);
    steamer(p, 470, 200, 44, rgb(80, 88, 96));
    for (int i = 0; i < 4; ++i)  // the steamers' smoke drifting downwind
        softPuff(p, 150 + i * 115, 176 - i * 3, 22, 7, rgb(60, 60, 64, 120));
}

void diving(Painter& p) {
    p.verticalGradient(0, 170, rgb(150, 170, 186), rgb(214, 222, 226));
    p.verticalGradient(170, kBgH, rgb(60, 96, 104), rgb(8, 28, 40));
    p.noise(170, kBgH, 0.03, 3);
    submarine(p, 130, 176, 380, 2.6, rgb(30, 34, 40), true, true, 12);
    // White water washing over the sinking deck, thickest at the bow.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    p.line({140, 171}, {500, 171}, 2, rgb(230, 238, 238, 120));
    for (int i = 0; i < 60; ++i) {
        const double x = 140 + u(rng) * 360;
        const double lift = (x - 140) / 360;  // the bow, ahead, throws the most
        softPuff(p, x, 170 - u(rng) * (3 + 6 * lift), 4 + u(rng) * 8 * (0.5 + lift),
                 1.5 + u(rng) * 3, rgb(235, 240, 240, 140));
    }
    // Air escaping from the hull rises in loose trails of small bubbles.
    for (int trail = 0; trail < 5; ++trail) {
        const double x0 = 190 + trail * 62 + u(rng) * 20;
        for (int k = 0; k < 7; ++k) {
            const double y = 330 - k * 18 - u(rng) * 10;
            const double x = x0 + std::sin(k * 1.3 + trail) * 5;
            const double r = 0.8 + u(rng) * 1.6 + k * 0.12;
            p.ellipse(x, y, r, r, rgb(200, 230, 235, 80 + int(u(rng) * 40)));
        }
    }
}

void storm(Painter& p) {
    // A grey gale: low cloud, a squall of rain, and a heavy sea whose swells run in long dark
    // ridges towards the viewer, foam streaking their crests and blowing off downwind.
    p.verticalGradient(0, 190, rgb(40, 44, 50), rgb(110, 116, 120));
    for (int i = 0; i < 12; ++i)  // a low, torn overcast
        softPuff(p, 20 + i * 56, 45 + (i % 3) * 22, 80, 26, rgb(28, 30, 34, 190));
    for (int k = 0; k < 8; ++k)  // a rain squall trailing from the cloud
        p.line({395 + k * 6, 40}, {380 + k * 6, 190}, 3, rgb(190, 196, 200, 10));
    sea(p, 190, rgb(70, 84, 86), rgb(16, 26, 30), 5, 4);
    for (int row = 0; row < 6; ++row) {
        // Nearer swells stand taller, lie further apart and show more foam.
        const double t = row / 5.0;
        const double y = 204 + std::pow(t, 1.4) * 140;
        const double height = 3 + 13 * t, wave = 90 + 120 * t;
        const double phase = std::fmod(row * 57.0, wave);
        std::vector<Vec2> swell;
        for (double x = -wave; x <= kBgW + wave; x += 4) {
            const double u = std::fmod(x - phase + 10 * wave, wave) / wave;  // 0..1 along one wave
            // A steep face towards the wind, a long back: a real sea's lopsided crest.
            const double crest =
                u < 0.7 ? std::sin(u / 0.7 * 1.5708) : std::cos((u - 0.7) / 0.3 * 1.5708);
            swell.push_back({x, y - height * crest});
        }
        std::vector<Vec2> body = swell;
        body.push_back({kBgW + wave, y + 8 + 10 * t});
        body.push_back({-wave, y + 8 + 10 * t});
        p.polygon(body, lerp(rgb(58, 72, 74), rgb(20, 32, 36), t));
        // Foam along the crests in irregular streaks, fine far off and wider close by.
        std::mt19937 foam(static_cast<unsigned>(row) * 131u + 7u);
        std::uniform_real_distribution<double> f(0, 1);
        for (std::size_t k = 0; k + 1 < swell.size(); ++k) {
            const double u = std::fmod(swell[k].x - phase + 10 * wave, wave) / wave;
            const double onCrest = 1 - std::abs(u - 0.68) / 0.16;  // strongest on the crest
            if (onCrest <= 0 || f(foam) > 0.55 + 0.35 * onCrest) continue;
            const int alpha = static_cast<int>((60 + 120 * t) * onCrest * (0.5 + f(foam)));
            p.line(swell[k], swell[k + 1] + Vec2{0, f(foam) * 2}, (0.6 + 2.0 * t) * (0.6 + f(foam)),
                   rgb(222, 230, 230, std::min(alpha, 220)));
        }
        // Spindrift blown off the nearest crests, down and away from the wind.
        if (row >= 4) {
            for (double x = phase; x < kBgW; x += wave) {
                const double cx = x + wave * 0.7;
                p.line({cx - 6, y - height}, {cx + 22, y - height + 6}, 1.2,
                       rgb(230, 236, 236, 70));
            }
        }
    }
    submarine(p, 200, 200, 150, 1.2, rgb(20, 24, 28), false, false, 4);
}

void buttonColumn(Painter& p, int first) {
    // The icons sit on the lines of the list beside them: its box is 27 units above the
    // picture's middle, the middle item on the box's middle line, and four 22-unit lines of
    // DejaVu Sans (1.164 em each) apart from the items around it.
    constexpr double kItemStep = 4 * 22 * 1.164;
    constexpr double kMiddleItem = 175 - 27;
    // The same icons the helm's buttons carry at sea.
    using helm_art::Icon;
    constexpr Icon kIcons[] = {Icon::Tower,    Icon::Map,        Icon::Outside,
                               Icon::Anchor,   Icon::DeckGun,    Icon::MachineGun,
                               Icon::Waypoint, Icon::ResetRoute, Icon::CentreOnBoat};
    for (int i = 0; i < 3; ++i)
        helm_art::paintIcon(p, 50, kMiddleItem + (i - 1) * kItemStep, 1, kIcons[first + i]);
}

// The helm panel as it is at sea, drawn small: the brass frame, the handle with its arrow,
// the engine-order telegraph and the wheel. `scale` is picture pixels a canvas unit; (x, y) is
// the panel's upper left corner.

Vec2 around(Vec2 c, double r, double angle) {  // interface angle: 0 up, counter-clockwise
    const double a = angle * kPi / 180;
    return {c.x - r * std::sin(a), c.y - r * std::cos(a)};
}

void sector(Painter& p, Vec2 c, double r, double from, double to, Colour col) {
    std::vector<Vec2> pts{c};
    for (int i = 0; i <= 24; ++i) pts.push_back(around(c, r, from + (to - from) * i / 24));
    p.polygon(pts, col);
}

// Where the telegraph's orders stand on the dial (canvas units from its centre, y up), as
// the helm lays them out.
constexpr Vec2 kOrders[] = {{-80, -22}, {-62, 58}, {0, 104}, {56, 68}, {80, 12}, {64, -50}};

struct PanelArt {
    Vec2 dial;  // telegraph centre
    double dialR;
    Vec2 wheel;
    double wheelR;
};

PanelArt helmPanel(Painter& p, double x, double y, double scale) {
    const double w = 520 * scale, h = 300 * scale, handle = 52 * scale;
    const Colour brass = career_ui::kBrass, dark = career_ui::kBrassDark;
    const Colour cream = career_ui::kCream, ink = rgb(22, 18, 14);
    p.rect(x, y, x + w, y + h, brass);
    p.rect(x + 3, y + 3, x + w - 3, y + h - 3, career_ui::kNavy);
    p.rect(x, y, x + handle, y + h, dark);
    const double cy = y + h / 2;  // the handle's arrow
    p.line({x + handle * 0.62, cy - 14 * scale}, {x + handle * 0.38, cy}, 4 * scale, cream);
    p.line({x + handle * 0.38, cy}, {x + handle * 0.62, cy + 14 * scale}, 4 * scale, cream);
    PanelArt a;
    a.dialR = 140 * scale;
    a.dial = {x + handle + 6 * scale + a.dialR, cy};
    p.ellipse(a.dial.x, a.dial.y, a.dialR, a.dialR, dark);
    p.ellipse(a.dial.x, a.dial.y, a.dialR * 0.93, a.dialR * 0.93, cream);
    sector(p, a.dial, a.dialR * 0.93, 135, 22.5, rgb(237, 204, 194));
    sector(p, a.dial, a.dialR * 0.93, -150, -225, brass);
    p.ellipse(a.dial.x, a.dial.y, a.dialR * 0.4, a.dialR * 0.4, cream);
    for (double b : {135.0, 75.0, 22.5, -15.0, -54.0, -99.0, -150.0})
        p.line(around(a.dial, a.dialR * 0.4, b), around(a.dial, a.dialR * 0.93, b), 1, ink);
    for (const Vec2& o : kOrders)  // the orders' words, as strokes
        for (int l = 0; l < 2; ++l)
            p.line({a.dial.x + (o.x - 22) * scale, a.dial.y - (o.y + 6 - l * 12) * scale},
                   {a.dial.x + (o.x + 22) * scale, a.dial.y - (o.y + 6 - l * 12) * scale},
                   std::max(1.0, 4 * scale), rgb(22, 18, 14, 150));
    p.line(a.dial, around(a.dial, a.dialR * 0.37, -30), 5 * scale, dark);
    p.ellipse(a.dial.x, a.dial.y, 10 * scale, 10 * scale, brass);
    a.wheelR = 78 * scale;
    a.wheel = {x + handle + (2 * 140 + 16) * scale + (w - handle - (2 * 140 + 16) * scale) / 2,
               cy - 8 * scale};
    const Colour wood = rgb(115, 69, 31);
    for (int i = 0; i < 8; ++i)
        p.line(a.wheel, around(a.wheel, a.wheelR, i * 45.0), 4 * scale, rgb(77, 43, 18));
    for (int i = 0; i < 60; ++i)
        p.line(around(a.wheel, a.wheelR * 0.74, i * 6.0),
               around(a.wheel, a.wheelR * 0.74, i * 6.0 + 6), 7 * scale, wood);
    p.ellipse(a.wheel.x, a.wheel.y, 12 * scale, 12 * scale, brass);
    p.rect(a.wheel.x - 60 * scale, y + 10 * scale, a.wheel.x + 60 * scale, y + 34 * scale,
           rgb(30, 46, 72));  // the rudder's reading
    p.rect(a.wheel.x - 75 * scale, y + h - 48 * scale, a.wheel.x + 75 * scale, y + h - 8 * scale,
           brass);  // midships
    p.rect(a.wheel.x - 73 * scale, y + h - 46 * scale, a.wheel.x + 73 * scale, y + h - 10 * scale,
           career_ui::kNavyLight);
    return a;
}

void moveDragArt(Painter& p) {
    // The panel at the right edge of the screen: pulled out by its handle, or slid back.
    p.verticalGradient(0, 90, rgb(150, 172, 190), rgb(200, 210, 214));
    p.verticalGradient(90, 250, rgb(52, 84, 88), rgb(24, 44, 50));
    helmPanel(p, 300, 15, 0.74);
    const Colour cream = career_ui::kCream;
    p.line({282, 125}, {200, 125}, 8, cream);  // pull it out
    p.polygon({{176, 125}, {204, 103}, {204, 147}}, cream);
    p.ellipse(319, 125, 20, 20, rgb(240, 230, 204, 140));  // the finger on the handle
    p.line({240, 200}, {282, 200}, 6, cream);              // or slide it back
    p.polygon({{296, 200}, {276, 186}, {276, 214}}, cream);
}

void movePointArt(Painter& p) {
    // The pressure points of the panel: the telegraph's six orders and the wheel's rim.
    p.rect(0, 0, 500, 270, rgb(40, 60, 70));
    const double scale = 0.88;
    const PanelArt a = helmPanel(p, (500 - 520 * scale) / 2, (270 - 300 * scale) / 2, scale);
    const Colour point = rgb(181, 146, 72, 210), ring = rgb(240, 230, 204);
    for (const Vec2& o : kOrders) {
        const Vec2 at{a.dial.x + o.x * scale, a.dial.y - o.y * scale};
        p.ellipse(at.x, at.y, 11, 11, ring);
        p.ellipse(at.x, at.y, 8, 8, point);
    }
    const Vec2 rim = around(a.wheel, a.wheelR * 0.74, 40);
    p.ellipse(rim.x, rim.y, 11, 11, ring);
    p.ellipse(rim.x, rim.y, 8, 8, point);
    for (int i = 0; i < 8; ++i)  // and the way it turns
        p.line(around(a.wheel, a.wheelR * 1.12, 50 + i * 5),
               around(a.wheel, a.wheelR * 1.12, 55 + i * 5), 3, ring);
    p.polygon({around(a.wheel, a.wheelR * 1.12, 95), around(a.wheel, a.wheelR * 1.0, 86),
               around(a.wheel, a.wheelR * 1.24, 86)},
              ring);
}

}  // namespace

// Each picture is painted once per program, in the background: every world shares it.
std::shared_ptr<const Texture> menuBackground(int n) {
    static std::mutex lock;
    static std::array<std::shared_ptr<const Texture>, 4> made;
    n = std::clamp(n, 1, 4);
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = made[static_cast<std::size_t>(n - 1)];
    if (!slot) {
        void (*const paint[])(Painter&) = {harbour, convoy, diving, storm};
        // One of them is the first frame's picture.
        slot = paintLater("fon" + std::to_string(n), kBgW, kBgH, paint[n - 1], 1, When::Soon);
    }
    return slot;
}

std::shared_ptr<const Texture> tutorialPicture(TutorialArt which) {
    static std::mutex lock;
    static std::array<std::shared_ptr<const Texture>, 6> made;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = made[static_cast<std::size_t>(which)];
    if (slot) return slot;
    switch (which) {
        case TutorialArt::Button1:
            slot = paintLater("button1", 100, 350, [](Painter& p) { buttonColumn(p, 0); });
            break;
        case TutorialArt::Button2:
            slot = paintLater("button2", 100, 350, [](Painter& p) { buttonColumn(p, 3); });
            break;
        case TutorialArt::Button3:
            slot = paintLater("button3", 100, 350, [](Painter& p) { buttonColumn(p, 6); });
            break;
        case TutorialArt::MoveDrag:
            slot = paintLater("moveDrag", 550, 250, moveDragArt);
            break;
        case TutorialArt::MovePoint:
            slot = paintLater("movePoint", 500, 270, movePointArt);
            break;
        case TutorialArt::Empty:
            // Pages without a picture keep a clear one, so nothing is drawn where it sits.
            slot = Painter(1, 1).texture("empty");
            break;
    }
    return slot;
}

}  // namespace tf::content::art
