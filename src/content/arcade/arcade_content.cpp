#include "content/arcade/arcade_content.hpp"

#include <memory>
#include <string>

#include "arcade/zx_pixels.hpp"
#include "arcade/zx_screen.hpp"
#include "arcade/zx_script.hpp"
#include "content/helm/helm_sounds.hpp"
#include "content/sounds/sound_bank.hpp"
#include "engine/audio.hpp"
#include "engine/key_bindings.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

// From the game's bank, which makes each clip once (on a worker while the game starts).
std::shared_ptr<const AudioClip> arcadeClip(std::string_view name) {
    return helmSound(name);
}

// A button face in the machine's own lettering: a key cap with a sign and the key's name.
std::shared_ptr<Texture> buttonFace(const char* name, const char* sign, const char* key,
                                    zx::Ink paper, zx::Ink ink) {
    const int w = 4 + zx::textWidth(sign) + 4 + zx::textWidth(key) + 4, h = 13;
    zx::Frame f(w, h);
    f.clear(zx::Black);
    f.fill(1, 1, w - 1, h - 1, paper);
    const int x = zx::drawText(f, 4, 3, sign, ink);
    zx::drawText(f, x + 4 - (zx::kCellW - zx::kGlyphW), 3, key, ink);
    auto t = std::make_shared<Texture>();
    t->name = name;
    f.toTexture(*t);
    return t;
}

UiNode& faceButton(UiNode& parent, const char* name, Vec2 anchor, Vec2 position,
                   std::shared_ptr<Texture> face, ObjectRef ctl, const char* operation) {
    UiNode& b = parent.addChild(name);
    // Whole multiples of the face's pixels, so its lettering stays as sharp as the screen's.
    const double scale = 4;
    b.place(anchor, position, {face->width * scale, face->height * scale});
    b.setImage(Colour{1, 1, 1, 1}, face);
    b.setButton(OperationBinding{ctl, "ZXScript", operation, {}});
    return b;
}

UiNode& picture(UiNode& panel, const char* name, Vec2 size) {
    UiNode& n = panel.addChild(name);
    n.place({0.5, 0.5}, {0, 0}, size);
    return n;
}

// A label the screen paints in its pixel font; the node keeps the text for the console.
UiNode& label(UiNode& panel, const char* name, Vec2 position) {
    UiNode& n = panel.addChild(name);
    n.place({0.5, 0.5}, position, {160, 20});
    n.setText("", 16, Colour{1, 1, 1, 0});
    return n;
}

}  // namespace

void buildArcadeContent(World& world, GameObject& controller) {
    ObjectRef ctl(&controller);
    auto& zx = controller.add<ZXScript>();
    GameObject& sound = world.create("general");
    // The arcade's cabinet sound is no sound of the sea. Its one source plays the tune and the
    // beeps: the player hears it as music.
    auto& cabinet = sound.add<AudioSource>();
    cabinet.muffledUnderWater = false;
    cabinet.channel = SoundChannel::Music;
    zx.generalSound = &sound;
    zx.music = arcadeClip("arcadeMusic");
    zx.fireSound = arcadeClip("arcadeFire");
    zx.bangSound = arcadeClip("arcadeExplosion");
    zx.blackScreen = world.findIncludingHidden("BlackScreen");

    // Above every other screen; the fade still draws over it.
    UiNode& general = world.ui().root().addChild("general");
    general.stretch();
    general.setImage(Colour{1, 1, 1, 1}).raycastTarget = true;  // the menu below takes no presses
    zx.general = &general;

    // The pictures, placed in panel units about the panel's middle: the screen paints them.
    UiNode& panel = general.addChild("zxPanel");
    panel.place({0.5, 0.5}, {0, 0}, {640, 400});
    zx.imageSheep1 = &picture(panel, "imageSheep1", {70, 20});
    zx.imageSheep2 = &picture(panel, "imageSheep2", {70, 20});
    zx.imageSheep3 = &picture(panel, "imageSheep3", {70, 20});
    zx.imageSheep4 = &picture(panel, "imageSheep4", {70, 20});
    zx.blueLine = &picture(panel, "blueLine", {640, 2});
    zx.imageTorp = &picture(panel, "imageTorp", {3, 10});
    zx.bangPic = &picture(panel, "bangPic", {64, 44});
    zx.scoreCyr = &label(panel, "scoreCyr", {-200, 190});
    zx.scoreMax = &label(panel, "scoreMax", {200, 190});
    zx.textSp = &label(panel, "textSp", {-200, 165});
    zx.textRng = &label(panel, "textRng", {0, 165});
    zx.textDs = &label(panel, "textDs", {200, 165});
    zx.textTorp = &label(panel, "textTorp", {-200, -190});

    // The screen itself, a button too: a click on the sea fires like the fire button.
    UiNode& screen = general.addChild("zxScreen");
    screen.place({0, 0}, {0, 0}, {768, 480}, Vec2{0, 0});
    screen.setImage(Colour{1, 1, 1, 1});
    screen.setButton(OperationBinding{ctl, "ZXScript", "fireButton", {}}).pressedTint =
        Colour{1, 1, 1, 1};
    faceButton(general, "zxFire", {0.5, 0}, {-150, 48},
               buttonFace("zxFireFace", "^", "SPACE", zx::Red, zx::BrightWhite), ctl, "fireButton");
    faceButton(general, "zxExit", {0.5, 0}, {150, 48},
               buttonFace("zxExitFace", "<", "ESC", zx::White, zx::Black), ctl, "offGame");

    GameObject& display = world.create("ZXScreen");
    auto& painter = display.add<ZxScreen>();
    painter.screen = &screen;
    painter.border = &general;
    painter.game = &zx;

    // Space fires while the machine is open; Space, Enter and Esc belong to it then, and
    // otherwise do what they did before.
    if (const OperationBinding* b = world.keys().find("Space")) zx.spaceElsewhere = *b;
    world.keys().bind("Space", OperationBinding{ctl, "ZXScript", "keyFire", {}});
    if (const OperationBinding* b = world.keys().find("Escape")) zx.escapeElsewhere = *b;
    if (const OperationBinding* b = world.keys().find("Return")) zx.enterElsewhere = *b;
    world.keys().bind("Escape", OperationBinding{ctl, "ZXScript", "keyEscape", {}});
    world.keys().bind("Return", OperationBinding{ctl, "ZXScript", "keyEnter", {}});
}

}  // namespace tf::content
