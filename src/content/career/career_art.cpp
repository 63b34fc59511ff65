#include "content/career/career_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/career/painter.hpp"
#include "content/career/ui_kit.hpp"
#include "content/helm/helm_icons.hpp"

namespace tf::content::art {

namespace {

Colour rgb(int r, int g, int b, int a = 255) {
    return Colour::rgba8(r, g, b, a);
}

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

void sea(Painter& p, int horizon, Colour top, Colour bottom, double chop, unsigned seed) {
    p.verticalGradient(horizon, kBgH, top, bottom);
    for (int i = 0; i < 90; ++i) {
        const double y = horizon + 4 + std::pow(i / 90.0, 1.6) * (kBgH - horizon);
        const double x = std::fmod(i * 137.5 + seed * 31, kBgW);
        const double len = 10 + (y - horizon) * 0.6;
        p.line({x, y}, {x + len, y - chop}, 1 + (y - horizon) * 0.02, rgb(220, 230, 235, 50));
    }
    p.noise(horizon, kBgH, 0.025, seed);
}

std::shared_ptr<Texture> harbour() {
    Painter p(kBgW, kBgH);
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
    return p.texture("fon1");
}

std::shared_ptr<Texture> convoy() {
    Painter p(kBgW, kBgH);
    p.verticalGradient(0, 200, rgb(84, 132, 190), rgb(206, 220, 230));
    for (int i = 0; i < 6; ++i)
        p.ellipse(80 + i * 100, 60 + (i % 3) * 18, 70, 14, rgb(245, 245, 240, 120));
    sea(p, 200, rgb(92, 118, 128), rgb(30, 56, 66), 1.5, 2);
    const Colour grey = rgb(70, 78, 88);
    steamer(p, 120, 201, 60, grey);
    steamer(p, 230, 202, 72, grey);
    steamer(p, 360, 201, 56, grey);
    steamer(p, 470, 200, 44, rgb(80, 88, 96));
    for (int i = 0; i < 4; ++i) p.ellipse(150 + i * 115, 176 - i * 3, 18, 6, rgb(60, 60, 64, 90));
    return p.texture("fon2");
}

std::shared_ptr<Texture> diving() {
    Painter p(kBgW, kBgH);
    p.verticalGradient(0, 170, rgb(150, 170, 186), rgb(214, 222, 226));
    p.verticalGradient(170, kBgH, rgb(60, 96, 104), rgb(8, 28, 40));
    p.noise(170, kBgH, 0.03, 3);
    submarine(p, 130, 176, 380, 2.6, rgb(30, 34, 40), true, true, 12);
    for (int i = 0; i < 40; ++i)  // spray and bubbles over the sinking deck
        p.ellipse(140 + i * 9.5, 170 - (i % 5) * 3, 6 + i % 4, 3, rgb(235, 240, 240, 150));
    for (int i = 0; i < 30; ++i)
        p.ellipse(180 + (i * 53) % 300, 220 + (i * 29) % 110, 2 + i % 3, 2 + i % 3,
                  rgb(200, 230, 235, 110));
    return p.texture("fon3");
}

std::shared_ptr<Texture> storm() {
    Painter p(kBgW, kBgH);
    p.verticalGradient(0, 190, rgb(40, 44, 50), rgb(110, 116, 120));
    for (int i = 0; i < 9; ++i)
        p.ellipse(40 + i * 75, 50 + (i % 2) * 30, 90, 30, rgb(30, 32, 36, 160));
    p.line({420, 0}, {400, 190}, 30, rgb(190, 196, 200, 30));  // rain squall
    sea(p, 190, rgb(70, 84, 86), rgb(16, 26, 30), 5, 4);
    for (int i = 0; i < 14; ++i) {  // breaking crests
        const double x = (i * 97) % kBgW, y = 230 + (i * 37) % 110;
        p.polygon({{x, y}, {x + 40, y - 14}, {x + 70, y}}, rgb(36, 52, 56));
        p.ellipse(x + 40, y - 12, 14, 4, rgb(230, 236, 236, 170));
    }
    submarine(p, 200, 200, 150, 1.2, rgb(20, 24, 28), false, false, 4);
    return p.texture("fon4");
}

std::shared_ptr<Texture> boat(int b) {
    Painter p(700, 320);
    p.verticalGradient(0, 200, rgb(186, 200, 210), rgb(226, 230, 228));
    p.verticalGradient(200, 320, rgb(70, 96, 104), rgb(24, 44, 56));
    p.noise(200, 320, 0.02, static_cast<unsigned>(b));
    const Colour hull = rgb(40, 46, 52);
    struct Shape {
        double length, scale;
        bool gun, mines;
    };
    const Shape shapes[] = {{300, 2.4, false, false},
                            {460, 2.8, false, false},
                            {520, 3.0, true, false},
                            {640, 3.3, true, true}};
    const Shape& s = shapes[std::clamp(b, 1, 4) - 1];
    submarine(p, (700 - s.length) / 2, 206, s.length, s.scale, hull, s.gun, s.mines);
    if (b >= 2) {  // the machine gun on the conning tower
        const double tx = (700 - s.length) / 2 + s.length * 0.49;
        p.line({tx, 206 - 14 * s.scale * 1.55}, {tx - 20, 206 - 14 * s.scale * 1.7}, 2, hull);
    }
    return p.texture("boat" + std::to_string(b));
}

std::shared_ptr<Texture> buttonColumn(int first, const char* name) {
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
    Painter p(100, 350);
    for (int i = 0; i < 3; ++i)
        helm_art::paintIcon(p, 50, kMiddleItem + (i - 1) * kItemStep, 1, kIcons[first + i]);
    return p.texture(name);
}

// The helm's control panel beside the screen edge.
void helmPanel(Painter& p, double x, double y, double w, double h) {
    p.rect(x, y, x + w, y + h, career_ui::kBrass);
    p.rect(x + 4, y + 4, x + w - 4, y + h - 4, career_ui::kNavy);
}

std::shared_ptr<Texture> moveDragArt() {
    Painter p(550, 250);
    p.rect(0, 0, 550, 250, rgb(40, 60, 70));
    helmPanel(p, 300, 20, 180, 210);
    const Colour cream = career_ui::kCream;
    p.line({270, 125}, {190, 125}, 8, cream);  // slide it in
    p.polygon({{170, 125}, {196, 105}, {196, 145}}, cream);
    p.line({500, 125}, {530, 125}, 8, cream);  // or out past the edge
    p.polygon({{546, 125}, {524, 105}, {524, 145}}, cream);
    p.ellipse(390, 125, 22, 22, rgb(240, 230, 204, 120));  // the finger
    return p.texture("moveDrag");
}

std::shared_ptr<Texture> movePointArt() {
    Painter p(500, 270);
    p.rect(0, 0, 500, 270, rgb(40, 60, 70));
    helmPanel(p, 150, 10, 200, 250);
    p.rect(170, 26, 330, 46, rgb(20, 20, 20));  // battery level at the top
    p.rect(172, 28, 290, 44, rgb(90, 190, 90));
    p.rect(170, 224, 330, 244, rgb(20, 20, 20));  // speed at the bottom
    p.rect(172, 226, 230, 242, career_ui::kCream);
    for (int i = 0; i < 3; ++i)  // the pressure points
        for (int j = 0; j < 2; ++j)
            p.ellipse(205 + j * 90, 85 + i * 48, 16, 16, rgb(181, 146, 72, 220));
    return p.texture("movePoint");
}

}  // namespace

std::shared_ptr<const Texture> menuBackground(int n) {
    switch (n) {
        case 1:
            return harbour();
        case 2:
            return convoy();
        case 3:
            return diving();
        default:
            return storm();
    }
}

std::shared_ptr<const Texture> boatPicture(int b) {
    return boat(b);
}

std::shared_ptr<const Texture> tutorialPicture(TutorialArt which) {
    switch (which) {
        case TutorialArt::Button1:
            return buttonColumn(0, "button1");
        case TutorialArt::Button2:
            return buttonColumn(3, "button2");
        case TutorialArt::Button3:
            return buttonColumn(6, "button3");
        case TutorialArt::MoveDrag:
            return moveDragArt();
        case TutorialArt::MovePoint:
            return movePointArt();
        case TutorialArt::Empty: {
            // Pages without a picture keep a clear one, so nothing is drawn where it sits.
            static const std::shared_ptr<Texture> clear = Painter(1, 1).texture("empty");
            return clear;
        }
    }
    return nullptr;
}

}  // namespace tf::content::art
