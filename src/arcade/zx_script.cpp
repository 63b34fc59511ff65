/*
 * Plays the arcade game on a panel of interface nodes: ships cross one at a time, a torpedo runs
 * up the middle, and hits add to the score. onGame opens the panel, update moves everything frame
 * by frame, and offGame starts a fade, after which closeGame resets the panel. Between frames the
 * flags hold the state: premCreate says a new ship is due, dounSheep that the ship is sinking,
 * torpMove that a torpedo is running. Positions live in the nodes themselves and are read back
 * each frame. awake must come first, as it finds the sound source and hides the pictures.
 */
#include "arcade/zx_script.hpp"

#include <climits>
#include <string>

#include "career/store_keys.hpp"
#include "career/stored_values.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "fx/black_image_fields.hpp"

namespace tf {

namespace {
// Leaving fades like every other change of screen: the panel closes while the screen is black.
constexpr double kFadeSeconds = 5.0;
const DelayedOperation<ZXScript> kCloseGame{"closeGame"};

// Returns `to` itself once it is within one step, so nothing overshoots and callers can test for
// arrival. From (0, 0) to (3, 4) with a step of 2 the length is 5 and the result (1.2, 1.6). The
// zero test keeps the division valid whatever the step.
Vec2 moveTowards(Vec2 from, Vec2 to, double step) {
    const Vec2 d = to - from;
    const double len = glm::length(d);
    if (len <= step || len == 0) return to;
    return from + d / len * step;
}

void place(UiNode* node, Vec2 p) {
    if (node) node->setLocalPosition(p);
}

// A missing node reads as the origin, and place() ignores it, so a panel lacking a picture still
// runs.
Vec2 where(const UiNode* node) {
    return node ? node->localPosition() : Vec2(0);
}
}  // namespace

std::span<const Operation<ZXScript>> ZXScript::operations() {
    using Z = ZXScript;
    // Static, because the returned span only points at the table.
    static const Operation<Z> ops[] = {
        {"onGame", &Z::onGame},       {"offGame", &Z::offGame}, {"fireButton", &Z::fireButton},
        {"closeGame", &Z::closeGame}, {"keyFire", &Z::keyFire}, {"keyEscape", &Z::keyEscape},
        {"keyEnter", &Z::keyEnter},
    };
    return ops;
}

double ZXScript::sinceFire() const {
    return time().time - timeFire;
}

double ZXScript::sinceBang() const {
    return time().time - timeBang;
}

void ZXScript::awake() {
    maxScore = career::readClamped(world().store(), career::keys::kArcadeScore, 0, INT_MAX);
    UiNode::write(scoreCyr, "0");
    UiNode::write(scoreMax, std::to_string(maxScore));
    torpedoHome();
    if (imageSheep1) imageSheep1->sizeDelta = {zx::kSizeX, zx::kSizeY};
    // Neither onGame nor closeGame refills numTorpedo, so torpedoes spent stay spent when the
    // panel is opened again.
    UiNode::write(textTorp, std::to_string(numTorpedo));
    if (GameObject* g = generalSound.get()) source = g->get<AudioSource>();
    gameOn = false;
    // No ship is in play until the game opens: every picture waits off the panel.
    for (UiNode* s : {imageSheep1, imageSheep2, imageSheep3, imageSheep4}) {
        place(s, {0, zx::kOffPanel});
        UiNode::show(s, false);
    }
    UiNode::show(general, false);
    UiNode::show(bangPic, false);
}

void ZXScript::onGame() {
    // A second call while open (a double press of the menu's button) must not restart the run.
    if (gameOn) return;
    UiNode::show(general, true);
    if (general) general->moveToFront();
    curentScore = 0;
    maxScore = career::readClamped(world().store(), career::keys::kArcadeScore, 0, INT_MAX);
    UiNode::write(scoreCyr, "0");
    UiNode::write(scoreMax, std::to_string(maxScore));
    gameOn = true;
    // Makes the first update draw a ship.
    premCreate = true;
    if (source) {
        source->setClip(music);
        source->setLoop(true);
        source->play();
    }
}

void ZXScript::showFade() {
    BlackImageFields::black = false;
    if (GameObject* fade = blackScreen.get()) fade->setActive(true);
}

void ZXScript::offGame() {
    if (!gameOn || leaving_) return;
    // gameOn stays true during the fade, so Escape and Enter still end up here and do nothing
    // instead of acting elsewhere. update also stops, which freezes the picture until closeGame.
    leaving_ = true;
    showFade();
    invoke(kCloseGame, kFadeSeconds);
}

void ZXScript::closeGame() {
    leaving_ = false;
    dounSheep = false;
    premCreate = true;
    // A torpedo still running is brought home but not given back to the count.
    torpMove = false;
    torpedoHome();
    parkShip();
    UiNode::show(general, false);
    gameOn = false;
    if (source) {
        source->stop();
        source->setClip(nullptr);
        source->setLoop(false);
    }
    UiNode::show(bangPic, false);
    bang = false;
}

void ZXScript::fireButton() {
    // The machine takes no launches while it is closed or going dark.
    if (!gameOn || leaving_) return;
    // One torpedo runs at a time. Both tests come before the count drops, so a refused press costs
    // nothing.
    if (torpMove) return;
    if (numTorpedo <= 0) return;
    --numTorpedo;
    UiNode::write(textTorp, std::to_string(numTorpedo));
    torpMove = true;
    timeFire = time().time;
    if (source && fireSound) source->playOneShot(fireSound, 0.8f);
}

void ZXScript::keyFire() {
    // Space is the machine's fire key while it is open, the boat's fire key at sea.
    if (open()) return fireButton();
    world().ui().call(spaceElsewhere);
}

void ZXScript::keyEscape() {
    if (gameOn) return offGame();
    world().ui().call(escapeElsewhere);
}

void ZXScript::keyEnter() {
    if (gameOn) return fireButton();
    world().ui().call(enterElsewhere);
}

void ZXScript::torpedoHome() {
    place(imageTorp, {0, zx::kYStart});
}

// A ship out of play leaves the playfield: hidden and moved off the panel, never left parked at
// the edge it reached.
void ZXScript::parkShip() {
    // Null until the first ship is drawn. Afterwards the pointer stays set even while the ship is
    // parked, so a set pointer does not mean a ship is in play.
    if (!sheep) return;
    place(sheep, {0, zx::kOffPanel});
    UiNode::show(sheep, false);
}

// Speed, picture, line and direction are drawn in this order; changing the order changes the ships
// a given seed produces.
void ZXScript::createShip() {
    const float speedFigure = random().range(zx::kMinSpeed, zx::kMaxSpeed);
    const int picture = random().range(0, 4);
    UiNode* pictures[4] = {imageSheep1, imageSheep2, imageSheep3, imageSheep4};
    parkShip();
    sheep = pictures[picture];
    mass = zx::kTonnage[picture];
    yRealPos = random().range(zx::kYMinSheep, zx::kYMaxSheep);
    // ZxScreen takes the same 23.8 off a ship's height to find its bottom row, so the hull sits on
    // this line; change both together.
    place(blueLine, {0, yRealPos - 23.8});
    // For line -50.5 and speed 30: kg is -50 + 100 = 50, the width 70 - 10 = 60, the height 20 - 2
    // = 18 and the speed 30 / 5 = 6 units per second. Lines from -90 to 9 keep kg between 10 and
    // 109, so the division never meets zero.
    const zx::Ship ship = zx::shipOnLine(yRealPos, speedFigure);
    kg = ship.kg;
    widhtImage = ship.width;
    realSpeed = ship.realSpeed;
    UiNode::write(textSp, std::to_string(ship.knots) + " Kts");
    UiNode::write(textRng, std::to_string(mass) + " Yds");
    UiNode::write(textDs, std::to_string(kg) + " Kab");
    const bool right = random().range(0, 10) > 5;
    startSheepPos = {right ? zx::kXLeft : zx::kXRight, yRealPos};
    endSheepPos = {right ? zx::kXRight : zx::kXLeft, yRealPos};
    if (sheep) {
        sheep->sizeDelta = {ship.width, ship.height};
        // Turned about the vertical axis: the picture's bow points the way it sails.
        sheep->scale = {right ? -1.0 : 1.0, 1.0};
        sheep->setLocalPosition(startSheepPos);
        sheep->setActive(true);
    }
    dounSheep = false;
}

void ZXScript::storeBest() {
    Store& s = world().store();
    // The best score and the reading it is checked against land together: a write cut short
    // leaves the previous best, and a best already higher in the store is never lowered.
    Store::Transaction transaction(s);
    const int stored = career::readClamped(s, career::keys::kArcadeScore, 0, INT_MAX);
    if (curentScore >= stored) s.setInt(career::keys::kArcadeScore, curentScore);
    transaction.commit();
}

void ZXScript::update() {
    if (!gameOn || leaving_) return;
    const double dt = time().deltaTime;
    if (premCreate) {
        createShip();
        premCreate = false;
    }
    const Vec2 at = where(sheep);
    if (dounSheep) {
        place(sheep, moveTowards(at, dounPos, realSpeed * 0.5 * dt));
        // dPos lies 22 below the height at the hit, so the ship is gone after sinking 20 units. At
        // half of a speed of 6 that takes about 6.7 seconds.
        if (where(sheep).y <= dPos + 2) {
            premCreate = true;
            dounSheep = false;
            parkShip();
        }
        if (bang && time().time - timeBang > delayTime) {
            UiNode::show(bangPic, false);
            bang = false;
        }
    } else if (sheep) {
        const Vec2 next = moveTowards(at, endSheepPos, realSpeed * dt);
        place(sheep, next);
        const bool left = endSheepPos.x < 0;
        // The end positions are -318 and 308, so a ship leaves play just past -316 or 306.
        if ((left && next.x < zx::kXLeft + 2) || (!left && next.x > zx::kXRight - 2)) {
            dounSheep = false;
            premCreate = true;
            // A ship that gets away also ends the run of a torpedo still under way.
            torpMove = false;
            torpedoHome();
            parkShip();
        }
    }

    const float torpY = static_cast<float>(where(imageTorp).y);
    const Vec2 ship = where(sheep);
    // Tests the ship's new position against the torpedo's place before this frame's move. A
    // torpedo at -60 hits a ship between -42.2 and -40.2. It makes at most 8 units per second, so
    // it cannot jump that 2-unit band in a frame shorter than 0.25 seconds.
    if (sheep && UiNode::shown(sheep) && !dounSheep &&
        zx::hits(torpMove, torpY, static_cast<float>(ship.x), static_cast<float>(ship.y),
                 widhtImage)) {
        torpMove = false;
        // Uses the copy in torpY, since torpedoHome below moves the node.
        place(bangPic, {0, torpY + 35});
        UiNode::show(bangPic, true);
        bang = true;
        timeBang = time().time;
        torpedoHome();
        dounSheep = true;
        dPos = static_cast<float>(ship.y) - 22;
        dounPos = {ship.x, dPos};
        // At kg 50 a ship of 7000 scores 50 * 7000 / 10 = 35000.
        curentScore += zx::scoreFor(kg, mass);
        UiNode::write(scoreCyr, std::to_string(curentScore));
        if (curentScore >= maxScore) {
            maxScore = curentScore;
            // Saved at the hit, not on closing, so leaving the program mid-run keeps the best
            // score.
            storeBest();
            UiNode::write(scoreMax, std::to_string(maxScore));
        }
        if (source && bangSound) source->playOneShot(bangSound, 1.0f);
    }

    if (torpMove) {
        const float y = static_cast<float>(where(imageTorp).y);
        // moveTowards lands exactly on kYEnd, so this holds on the frame after arrival. The
        // highest ship line, 9, is hit from -10.8 on, just before that.
        if (y >= zx::kYEnd) {
            torpMove = false;
            torpedoHome();
        } else {
            // The run slows with distance: 8 units per second at -155, but at -95 the divisor is
            // 60 / 20 + 1 = 4, which leaves 2.
            step = zx::torpedoStep(y, static_cast<float>(dt));
            place(imageTorp, moveTowards(where(imageTorp), {0, zx::kYEnd}, step));
        }
    }
}

}  // namespace tf
