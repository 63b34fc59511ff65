#include "arcade/zx_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/zx_script.hpp"
#include "engine/clock.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf {

using namespace zx;

namespace {

const std::string& textOf(const UiNode* node) {
    static const std::string none;
    return node && node->text ? node->text->text : none;
}

// The border: quiet blue; stripes like a tape loading while a torpedo leaves; red and yellow
// flashes when one strikes.
void paintBorder(Frame& b, double sinceFire, double sinceBang, double now) {
    b.clear(Blue);
    if (sinceBang >= 0 && sinceBang < 0.9) {
        const int phase = static_cast<int>(sinceBang * 20);
        for (int y = 0; y < b.height(); ++y)
            b.plot(0, y, ((y / 3 + phase) % 3 == 0) ? BrightYellow : (phase % 2 ? Red : Black));
    } else if (sinceFire >= 0 && sinceFire < 0.45) {
        const int shift = static_cast<int>(now * 60);
        for (int y = 0; y < b.height(); ++y) b.plot(0, y, ((y + shift) / 2 % 2) ? Red : Cyan);
    }
}

}  // namespace

void ZxScreen::awake() {
    picture_ = std::make_shared<Texture>();
    picture_->name = "zxScreen";
    borderPicture_ = std::make_shared<Texture>();
    borderPicture_->name = "zxBorder";
    frame_.toTexture(*picture_);
    paintBorder(borderFrame_, -1, -1, 0);
    borderFrame_.toTexture(*borderPicture_);
    if (screen && screen->image) screen->image->sprite = picture_;
    if (border && border->image) border->image->sprite = borderPicture_;
}

int ZxScreen::fit(UiNode& s, const Ui& ui) {
    const Vec2 canvas = ui.canvasSize();
    const double perUnit = ui.scaleFactor();  // window pixels per canvas unit
    const double availW = (canvas.x - 2 * kMargin) * perUnit;
    const double availH = (canvas.y - kButtonBand - kMargin) * perUnit;
    const int k =
        std::max(1, static_cast<int>(std::floor(std::min(availW / kWidth, availH / kHeight))));
    // Whole window pixels for the size and the corner, so every pixel is k by k.
    const double w = kWidth * k, h = kHeight * k;
    const double left = std::floor((canvas.x * perUnit - w) / 2);
    const double bottom = std::floor(kButtonBand * perUnit + (availH - h) / 2);
    s.anchorMin = s.anchorMax = {0, 0};
    s.pivot = {0, 0};
    s.anchoredPosition = {left / perUnit, bottom / perUnit};
    s.sizeDelta = {w / perUnit, h / perUnit};
    return k;
}

void ZxScreen::update() {
    if (!game || !UiNode::shown(border)) return;
    if (screen) fit(*screen, world().ui());
    paint(frame_);
    frame_.toTexture(*picture_);
    paintBorder(borderFrame_, game->sinceFire(), game->sinceBang(), time().time);
    borderFrame_.toTexture(*borderPicture_);
}

void ZxScreen::paint(Frame& f) const {
    const double now = time().time;
    f.clear(Black);
    // The night sky: a few stars, some of them twinkling, and the moon.
    for (int i = 0; i < 48; ++i) {
        const int x = (i * 97 + 13) % kWidth, y = 24 + (i * 53) % 56;
        const bool twinkle = i % 5 == 0 && static_cast<int>(now * 3 + i) % 4 == 0;
        f.plot(x, y, twinkle ? Blue : (i % 3 ? White : BrightWhite));
    }
    for (int y = -5; y <= 5; ++y)
        for (int x = -5; x <= 5; ++x) {
            if (x * x + y * y > 25) continue;
            const bool shade = (x + 2) * (x + 2) + (y - 1) * (y - 1) <= 16;
            if (!shade) f.plot(220 + x, 40 + y, BrightYellow);
        }

    // The sea from the horizon down, its swell drifting.
    const int horizon = row(-10);
    f.fill(0, horizon, kWidth, kHeight, Blue);
    for (int y = horizon; y < kHeight; ++y) {
        const int gap = std::max(3, 14 - (y - horizon) / 6);
        const int drift = static_cast<int>(now * (2 + (y - horizon) / 12.0)) + y * 7;
        for (int x = 0; x < kWidth; ++x)
            if ((x + drift) % (gap * 3) == 0) f.plot(x, y, (y - horizon) % 3 ? Cyan : BrightBlue);
    }
    f.fill(0, horizon, kWidth, horizon + 1, Cyan);

    if (game) {
        // The ship's lane, and the ship on it; a sinking ship goes down behind the sea in front.
        const UiNode* lane = game->blueLine;
        int laneRow = kHeight;
        if (lane) {
            laneRow = row(lane->localPosition().y);
            for (int x = 0; x < kWidth; x += 2) f.plot(x, laneRow, BrightCyan);
        }
        const UiNode* pictures[4] = {game->imageSheep1, game->imageSheep2, game->imageSheep3,
                                     game->imageSheep4};
        for (int i = 0; i < 4; ++i) {
            const UiNode* s = pictures[i];
            if (!s || !s->activeSelf()) continue;
            const Vec2 p = s->localPosition();
            const int w =
                std::max(1, static_cast<int>(std::lround(s->sizeDelta.x / kUnitsPerPixel)));
            const int h =
                std::max(1, static_cast<int>(std::lround(s->sizeDelta.y / kUnitsPerPixel)));
            const int bottom = row(p.y - 23.8);
            drawSprite(f, shipSprite(i + 1), column(p.x) - w / 2, bottom - h + 1, w, h,
                       s->scale.x < 0, laneRow + 1);
        }
        // The torpedo and its wake back to the boat.
        if (const UiNode* t = game->imageTorp) {
            const double y = t->localPosition().y;
            const int c = column(0), r = row(y);
            if (game->torpedoRunning())
                for (int wy = row(kYStart) + 3; wy > r + 3; wy -= 3) f.plot(c, wy, White);
            // Farther away it looks thinner and shorter.
            const int len = y > -60 ? 2 : 4;
            drawSprite(f, torpedoSprite(), c, r, 1, len, false);
            if (y <= -60) f.plot(c + 1, r + 1, Grey);
        }
        if (const UiNode* b = game->bangPic; b && b->activeSelf()) {
            const Vec2 p = b->localPosition();
            const Sprite& s = bangSprite(static_cast<int>(now * 10));
            drawSprite(f, s, column(0) - s.width, row(p.y - 35) - 2 * s.height + 4, 2 * s.width,
                       2 * s.height, false);
        }
    }

    // The submarine's bow at the foot of the screen, with the tubes' count beside it.
    f.fill(0, kHeight - 12, kWidth, kHeight, Black);
    for (int y = 0; y < 12; ++y) {
        const int half = 6 + y * 2;
        f.fill(column(0) - half, kHeight - 12 + y, column(0) + half + 1, kHeight - 11 + y, Grey);
    }
    f.fill(column(0) - 1, kHeight - 12, column(0) + 2, kHeight - 9, Black);  // the bow tube

    // The labels: score and best along the top, the ship's figures below them, torpedoes left.
    f.fill(0, 0, kWidth, 22, Black);
    if (game) {
        int x = drawText(f, 4, 2, "SCORE", BrightCyan);
        drawText(f, x + 4, 2, textOf(game->scoreCyr), BrightWhite);
        const std::string& best = textOf(game->scoreMax);
        const int bestX = kWidth - 4 - textWidth(best);
        drawText(f, bestX - 4 - textWidth("HI"), 2, "HI", BrightMagenta);
        drawText(f, bestX, 2, best, BrightWhite);
        drawText(f, 4, 12, textOf(game->textSp), BrightGreen);
        const std::string& range = textOf(game->textRng);
        drawText(f, (kWidth - textWidth(range)) / 2, 12, range, BrightYellow);
        const std::string& dist = textOf(game->textDs);
        drawText(f, kWidth - 4 - textWidth(dist), 12, dist, BrightCyan);
        // Torpedoes left: a torpedo on its side and the count.
        f.fill(6, kHeight - 8, 16, kHeight - 6, White);
        f.plot(16, kHeight - 7, BrightRed);
        drawText(f, 20, kHeight - 10, "x" + textOf(game->textTorp), BrightYellow);
    }
}

}  // namespace tf
