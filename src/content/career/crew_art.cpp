#include "content/career/crew_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/background_work.hpp"
#include "content/art/painter.hpp"

namespace tf::content::art {

namespace {

constexpr int kPortraitW = 120, kPortraitH = 140;

struct Look {
    Colour skin, hair, backdrop;
    int age;       // 0 young .. 2 old: grey in the hair, lines on the brow
    int beard;     // 0 clean, 1 moustache, 2 full beard, 3 moustache and sideburns, 4 goatee
    bool peakCap;  // an officer's cap; otherwise a bare head
    int stripes;   // the shoulder boards' gold
    double faceW;  // the face's half width
};

const Look kLooks[5] = {
    // The senior officer: grey full beard, the white-covered cap of the fleet's summer dress.
    {rgb(226, 184, 150), rgb(176, 172, 166), rgb(58, 74, 96), 2, 2, true, 3, 25},
    // The senior boatswain: broad, weathered, a great dark moustache, a sailor's cap.
    {rgb(206, 156, 118), rgb(60, 44, 34), rgb(70, 62, 52), 1, 1, false, 1, 28},
    // The mine conductor: lean and dark, a short black goatee.
    {rgb(220, 176, 140), rgb(30, 26, 24), rgb(52, 66, 70), 1, 4, true, 2, 22},
    // The steering conductor: ginger moustache and sideburns.
    {rgb(234, 192, 160), rgb(168, 88, 44), rgb(66, 58, 80), 1, 3, true, 2, 24},
    // The machine keeper: young, clean shaven, fair, a smudge of coal on the cheek.
    {rgb(238, 198, 168), rgb(206, 170, 96), rgb(60, 60, 60), 0, 0, false, 1, 23},
};

void paintOfficer(Painter& p, const Look& k, int n) {
    const double cx = kPortraitW / 2.0;
    p.verticalGradient(0, kPortraitH, k.backdrop, rgb(20, 24, 34));
    const Colour tunic = rgb(22, 28, 44), gold = rgb(214, 176, 82), white = rgb(236, 234, 226);
    // Shoulders and the dark tunic with its high collar.
    p.polygon({{4, kPortraitH}, {14, 104}, {40, 94}, {80, 94}, {106, 104}, {116, kPortraitH}},
              tunic);
    p.rect(cx - 16, 86, cx + 16, 104, tunic);  // the collar
    p.line({cx - 16, 88}, {cx + 16, 88}, 2, gold);
    // Shoulder boards.
    for (int side : {-1, 1}) {
        const double x0 = cx + side * 34, x1 = cx + side * 52;
        p.polygon({{std::min(x0, x1), 100},
                   {std::max(x0, x1), 100},
                   {std::max(x0, x1), 108},
                   {std::min(x0, x1), 108}},
                  gold);
        for (int s = 0; s < k.stripes; ++s)
            p.line({std::min(x0, x1) + 2, 102.0 + s * 2.2}, {std::max(x0, x1) - 2, 102.0 + s * 2.2},
                   0.8, tunic);
    }
    // Brass buttons down the front.
    for (int b = 0; b < 3; ++b) p.ellipse(cx, 112 + b * 10, 2.6, 2.6, gold);
    if (n == 2) {  // the boatswain's pipe on its chain
        p.line({cx - 20, 104}, {cx + 6, 124}, 1.2, gold);
        p.rect(cx + 4, 122, cx + 16, 126, gold);
    }
    // Neck, ears, face.
    p.rect(cx - 9, 74, cx + 9, 90, k.skin);
    p.ellipse(cx - k.faceW, 60, 5, 8, k.skin);
    p.ellipse(cx + k.faceW, 60, 5, 8, k.skin);
    p.ellipse(cx, 58, k.faceW, 31, k.skin);
    // Hair at the temples (under a cap) or on top (bare headed).
    if (k.peakCap) {
        p.ellipse(cx - k.faceW + 3, 46, 5, 9, k.hair);
        p.ellipse(cx + k.faceW - 3, 46, 5, 9, k.hair);
    } else {
        p.ellipse(cx, 32, k.faceW + 2, 14, k.hair);
    }
    // Eyes, brows, nose, mouth.
    const Colour dark = rgb(34, 26, 22), lip = rgb(160, 96, 84);
    for (int side : {-1, 1}) {
        p.ellipse(cx + side * 10, 56, 3.4, 2.2, white);
        p.ellipse(cx + side * 10, 56, 1.8, 1.8, dark);
        p.line({cx + side * 4, 49}, {cx + side * 16, 48 - (n == 3 ? side * 1.5 : 0)}, 2.2, k.hair);
    }
    p.polygon({{cx, 58}, {cx - 4, 68}, {cx + 3, 69}}, rgb(196, 146, 114));
    p.line({cx - 6, 76}, {cx + 6, 76}, 1.6, lip);
    if (k.age >= 2)  // lines on the brow
        for (int i = 0; i < 2; ++i)
            p.line({cx - 10, 40.0 + i * 3}, {cx + 10, 40.0 + i * 3}, 0.8, rgb(180, 136, 110));
    // Beards.
    switch (k.beard) {
        case 1:  // a great moustache, its ends turned down
            p.polygon({{cx - 18, 76},
                       {cx - 8, 70},
                       {cx, 72},
                       {cx + 8, 70},
                       {cx + 18, 76},
                       {cx + 8, 75},
                       {cx, 75},
                       {cx - 8, 75}},
                      k.hair);
            break;
        case 2:  // full beard, and the moustache over it
            p.polygon({{cx - k.faceW, 62},
                       {cx - k.faceW + 4, 80},
                       {cx, 96},
                       {cx + k.faceW - 4, 80},
                       {cx + k.faceW, 62},
                       {cx + 14, 72},
                       {cx - 14, 72}},
                      k.hair);
            p.line({cx - 12, 73}, {cx + 12, 73}, 3, k.hair);
            p.line({cx - 5, 79}, {cx + 5, 79}, 1.4, lip);
            break;
        case 3:  // moustache and sideburns
            p.line({cx - 14, 73}, {cx + 14, 73}, 3.4, k.hair);
            for (int side : {-1, 1})
                p.polygon({{cx + side * (k.faceW - 1), 48},
                           {cx + side * (k.faceW - 1), 70},
                           {cx + side * (k.faceW - 9), 72},
                           {cx + side * (k.faceW - 7), 50}},
                          k.hair);
            break;
        case 4:  // goatee and a thin moustache
            p.line({cx - 9, 73}, {cx + 9, 73}, 1.8, k.hair);
            p.polygon({{cx - 6, 80}, {cx + 6, 80}, {cx, 92}}, k.hair);
            break;
        default:  // clean shaven; a smudge of coal
            p.ellipse(cx + 13, 68, 5, 3, rgb(90, 80, 76, 120));
            break;
    }
    // Headgear.
    if (k.peakCap) {
        p.ellipse(cx, 30, k.faceW + 12, 11, white);                           // the white cover
        p.rect(cx - k.faceW - 1, 30, cx + k.faceW + 1, 40, rgb(18, 18, 22));  // the black band
        p.ellipse(cx, 35, 3.4, 3.4, gold);                                    // the cockade
        p.polygon({{cx - k.faceW + 2, 40},
                   {cx + k.faceW - 2, 40},
                   {cx + k.faceW - 6, 45},
                   {cx - k.faceW + 6, 45}},
                  rgb(12, 12, 14));  // the peak
    } else if (n == 2) {
        // A sailor's cap without a peak, its ribbons behind.
        p.ellipse(cx, 26, k.faceW + 6, 9, rgb(20, 22, 30));
        p.rect(cx - k.faceW - 2, 26, cx + k.faceW + 2, 33, rgb(14, 14, 18));
        p.line({cx - 12, 30}, {cx + 12, 30}, 1, gold);
    }
    p.noise(0, kPortraitH, 0.02, static_cast<unsigned>(n * 7));
}

void medalRibbon(Painter& p, Colour a, Colour b) {
    p.polygon({{30, 4}, {66, 4}, {60, 46}, {36, 46}}, a);
    for (int i = 0; i < 3; ++i) p.rect(36 + i * 9, 4, 40 + i * 9, 44, b);
}

}  // namespace

std::shared_ptr<const Texture> officerPortrait(int officer) {
    const int n = std::clamp(officer, 1, 5);
    static std::shared_ptr<const Texture> made[5];
    if (!made[n - 1]) {
        made[n - 1] = paintLater("officer" + std::to_string(n), kPortraitW, kPortraitH,
                                 [n](Painter& p) { paintOfficer(p, kLooks[n - 1], n); });
    }
    return made[n - 1];
}

std::shared_ptr<const Texture> portraitFrame() {
    static const std::shared_ptr<const Texture> made = [] {
        Painter p(96, 112);
        const Colour c = rgb(250, 250, 250);
        p.rect(0, 0, 96, 5, c);
        p.rect(0, 107, 96, 112, c);
        p.rect(0, 0, 5, 112, c);
        p.rect(91, 0, 96, 112, c);
        return std::shared_ptr<const Texture>(p.texture("portraitFrame"));
    }();
    return made;
}

std::shared_ptr<const Texture> awardMedal(int award) {
    const int n = std::clamp(award, 1, 6);
    static std::shared_ptr<const Texture> made[6];
    if (made[n - 1]) return made[n - 1];
    made[n - 1] = paintLater("award" + std::to_string(n), 96, 128, [n](Painter& p) {
        const Colour bronze = rgb(176, 110, 58), silver = rgb(206, 210, 216),
                     gold = rgb(232, 190, 70);
        const Colour black = rgb(20, 20, 20), orange = rgb(230, 130, 30), blue = rgb(40, 80, 160),
                     white = rgb(240, 240, 240), red = rgb(170, 30, 30);
        const double cx = 48, cy = 84;
        switch (n) {
            case 1:
            case 2:
            case 3: {  // tonnage: a round medal with an anchor, on the black and orange ribbon
                medalRibbon(p, orange, black);
                const Colour metal = n == 1 ? bronze : n == 2 ? silver : gold;
                p.ellipse(cx, cy, 30, 30, rgb(90, 70, 40));
                p.ellipse(cx, cy, 27, 27, metal);
                p.ellipse(cx, cy, 22, 22, rgb(255, 255, 255, 40));
                p.line({cx, cy - 16}, {cx, cy + 14}, 3, black);
                p.line({cx - 8, cy - 10}, {cx + 8, cy - 10}, 3, black);
                p.line({cx - 13, cy + 4}, {cx, cy + 15}, 3, black);
                p.line({cx + 13, cy + 4}, {cx, cy + 15}, 3, black);
                for (int i = 1; i < n; ++i)  // stars for the higher classes
                    p.ellipse(cx - 14 + (i - 1) * 28, cy - 24, 4, 4, white);
                break;
            }
            case 4: {  // warships: a white cross with the blue saltire at its heart
                medalRibbon(p, white, blue);
                p.polygon({{cx - 8, cy - 30},
                           {cx + 8, cy - 30},
                           {cx + 5, cy - 5},
                           {cx + 30, cy - 8},
                           {cx + 30, cy + 8},
                           {cx + 5, cy + 5},
                           {cx + 8, cy + 30},
                           {cx - 8, cy + 30},
                           {cx - 5, cy + 5},
                           {cx - 30, cy + 8},
                           {cx - 30, cy - 8},
                           {cx - 5, cy - 5}},
                          white);
                p.line({cx - 9, cy - 9}, {cx + 9, cy + 9}, 4, blue);
                p.line({cx + 9, cy - 9}, {cx - 9, cy + 9}, 4, blue);
                break;
            }
            case 5: {  // cargo ships: a gold star
                medalRibbon(p, red, gold);
                std::vector<Vec2> star;
                for (int i = 0; i < 10; ++i) {
                    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 12 : 30;
                    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                p.polygon(star, gold);
                p.ellipse(cx, cy, 7, 7, red);
                break;
            }
            default: {  // aircraft: silver wings round a propeller
                medalRibbon(p, blue, white);
                p.polygon({{cx - 4, cy},
                           {cx - 38, cy - 12},
                           {cx - 34, cy - 2},
                           {cx - 40, cy + 4},
                           {cx - 4, cy + 8}},
                          silver);
                p.polygon({{cx + 4, cy},
                           {cx + 38, cy - 12},
                           {cx + 34, cy - 2},
                           {cx + 40, cy + 4},
                           {cx + 4, cy + 8}},
                          silver);
                p.ellipse(cx, cy + 4, 9, 9, gold);
                p.line({cx, cy - 14}, {cx, cy + 22}, 3, black);
                break;
            }
        }
    });
    return made[n - 1];
}

}  // namespace tf::content::art
