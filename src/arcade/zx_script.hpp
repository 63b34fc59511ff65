#pragma once
// The arcade machine in the wardroom, on "ScriptObject": one ship at a time crosses the panel
// on a random line, the player fires a torpedo up the middle, and a torpedo that meets the ship
// over the middle sinks it and scores. The torpedoes last for the whole run of the program.
// The pictures are interface nodes of the panel `general`, placed in panel units (y up) below
// its node "zxPanel"; the screen (ZxScreen) paints them as chunky pixels.
#include <memory>
#include <span>
#include <string_view>

#include "arcade/zx_rules.hpp"
#include "career/career_links.hpp"
#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/ui.hpp"

namespace tf {

struct AudioClip;
class AudioSource;

class ZXScript : public Script<ZXScript>, public ArcadeLink {
  public:
    static constexpr std::string_view kClassName = "ZXScript";
    static std::span<const Operation<ZXScript>> operations();

    void onGame() override;  // opens the game (the menu calls it behind its fade)
    void offGame();          // leaves through the fade
    void fireButton();
    void closeGame();  // the close itself, while the screen is black
    // Keys: Space and Enter fire, Esc leaves; while the game is not open, Enter and Esc do
    // what they did before the arcade was built into the scene.
    void keyFire();
    void keyEscape();
    void keyEnter();

    void awake() override;
    void update() override;

    // ---- Scene references, set by content ----
    UiNode* general = nullptr;  // the whole panel
    ObjectRef generalSound;     // carries the music's sound source
    std::shared_ptr<const AudioClip> music, fireSound, bangSound;
    ObjectRef blackScreen;  // the fade object
    UiNode* imageTorp = nullptr;
    UiNode* imageSheep1 = nullptr;
    UiNode* imageSheep2 = nullptr;
    UiNode* imageSheep3 = nullptr;
    UiNode* imageSheep4 = nullptr;
    UiNode* blueLine = nullptr;
    UiNode* bangPic = nullptr;
    UiNode* textTorp = nullptr;
    UiNode* textSp = nullptr;
    UiNode* textRng = nullptr;
    UiNode* textDs = nullptr;
    UiNode* scoreCyr = nullptr;
    UiNode* scoreMax = nullptr;
    OperationBinding escapeElsewhere, enterElsewhere, spaceElsewhere;

    // Read by the screen, tests and the console.
    bool open() const { return gameOn; }
    bool leaving() const { return leaving_; }
    bool torpedoRunning() const { return torpMove; }
    bool sinking() const { return dounSheep; }
    int torpedoesLeft() const { return numTorpedo; }
    int score() const { return curentScore; }
    int bestScore() const { return maxScore; }
    int distance() const { return kg; }
    int tonnage() const { return mass; }
    float shipSpeed() const { return realSpeed; }
    float shipWidth() const { return widhtImage; }
    bool sailsRight() const { return endSheepPos.x > 0; }
    UiNode* movingShip() const { return sheep; }
    // Seconds since the last launch and the last hit, for the screen's flashes.
    double sinceFire() const;
    double sinceBang() const;

  private:
    void createShip();
    void torpedoHome();
    void parkShip();
    void storeBest();
    void showFade();

    bool gameOn = false;
    bool leaving_ = false;
    int numTorpedo = zx::kTorpedoes;
    bool torpMove = false;
    float step = 0;
    bool premCreate = true;
    float realSpeed = 0;
    int mass = 0;
    int kg = 0;
    float widhtImage = 0;
    bool dounSheep = false;
    float yRealPos = 0;
    Vec2 startSheepPos{0}, endSheepPos{0}, dounPos{0};
    float dPos = 0;
    bool bang = false;
    double timeBang = -1e9;
    double delayTime = 1.5;
    double timeFire = -1e9;
    int curentScore = 0;
    int maxScore = 0;
    UiNode* sheep = nullptr;  // the moving ship's picture
    AudioSource* source = nullptr;
};

}  // namespace tf
