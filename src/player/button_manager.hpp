#pragma once
// The player's submarine controller on "ScriptObject". Its class-level fields, the shared
// state of the player's boat, are listed in player/button_manager_fields.hpp.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "career/career_links.hpp"
#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "engine/object_ref.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "player/button_manager_fields.hpp"
#include "player/helm_parts.hpp"
#include "player/helm_texts.hpp"

namespace tf {

struct AudioClip;
class AudioSource;
class Camera;
class RigidBody;

// The controller is a façade: it keeps the game's names and its table of operations, owns the
// scene references and the screen message line, and delegates the rules to its parts
// (HelmParts), applying their answers to the scene.
class ButtonManager : public Script<ButtonManager>,
                      public ButtonManagerFields,
                      public HelmParts,
                      public HelmLink {
  public:
    static constexpr std::string_view kClassName = "ButtonManager";
    static std::span<const Operation<ButtonManager>> operations();

    // The shared state of the player boat (ButtonManagerFields) is inherited: inside the
    // player folder it reads as ButtonManager::targetDept.

    void awake() override;
    void fixedUpdate() override;

    // ---- Operations called by other parts of the game ----
    void stopMove();
    void searchIgrok();
    void premYakor() override;
    void rotationSheep();
    void outTextScreen();
    void outTextTorpAttack();

    // ---- Diving ----
    void targetDept0();
    void targetDeptP();
    void targetDept10();
    void targetDept15();
    void targetDept20();
    void targetDept25();
    void targetDept30();
    void targetDept35();
    void checkDept();
    void changeDept();
    // Keyboard: one step deeper or shallower through the depth buttons' list.
    void diveDeeper();
    void diveShallower();

    // ---- Views ----
    void firstCamAround();
    void buttonAroundCam();
    void camModeView();
    void rotateCam();
    void distCam();
    void upCam();
    void downCam();
    void moveUp();
    void moveDown();
    void buttonRubka();
    void rotateRubka();
    void pressBinokle();
    void buttonPeriscope();
    void rotatePeriscope();
    void ShowCoursePeriscope();
    void onOffDeptObj();
    void OffUnderObj();
    // Keyboard B: the binoculars in the tower, the outside camera's zoom outside.
    void keyBinoculars();

    // ---- Telegraph, wheel, speed panel, pause ----
    void TelegraphStop();
    void ButttonSlow();
    void ButttonHalf();
    void ButttonFull();
    void ButttonHalfAstern();
    void ButttonFullAstern();
    void ScrollDataShturval();
    void zeroSturval();
    void ScrollSpeedPunel();
    void pauseGame();
    void pauseGameOff();
    void saveAngleSht();
    void loadAngleSht();
    // Keyboard: telegraph positions 1 (full astern) .. 6 (full ahead), one step up or down,
    // the wheel a step either way, pause on and off, Esc.
    void telegraph1();
    void telegraph2();
    void telegraph3();
    void telegraph4();
    void telegraph5();
    void telegraph6();
    void telegraphUp();
    void telegraphDown();
    void wheelLeft();
    void wheelRight();
    void togglePause();
    void keyEscape();
    void keyLeft();
    void keyRight();
    void keyReturn();
    // ---- Torpedoes and mines ----
    void fireTorpeda();
    void shotTorp();
    void createEmptyTorp1();
    void createEmptyTorp2();
    void mineSet();

    // ---- Deck gun and machine gun ----
    void pressGunButton();
    void serchGun();
    void RotateGun();
    void pressButtonGun();
    void showNumBulletGun();
    void pressBinGun();
    void pressMashGunButton();
    void RotateMashGun();
    void OnFireMashGunButton();
    void OffFireMashGunButton();
    // Keyboard: the arrow keys train the gun of the view shown (a step of a drag each);
    // Space fires the deck gun, or holds the machine gun's trigger until let go.
    void keyUp();
    void keyDown();
    void keyFire();
    void keyFireRelease();
    void keyHorizontalRelease();
    void keyVerticalRelease();
    // The view shown is the deck gun's / the machine gun's.
    bool inGunView() const { return UiNode::shown(gunObjectAll); }
    bool inMashGunView() const { return UiNode::shown(MashPanel); }

    // The keys of the sea act: the helm is the screen shown and the game is not paused.
    bool seaKeysLive() const;
    // The boat can come to harm: the sea is the screen shown, not the menu, its tutorial or
    // question, or the headquarters. The western limit and the hull's damage intake ask it.
    bool boatExposed() const;

    // ---- Damage and loss of the boat ----
    // Redraws the three health bars; warns while the hull is badly damaged.
    void healthWiev();
    // The loss of the boat: `alive` is already clear.
    void demageBoat();
    // 20 s after a loss: the headquarters.
    void pressButtonYak();

    // ---- The mission panel ----
    void buttonInfoTask();
    void closeInfoTask();
    void pressReturnPort();
    // Keyboard: the panel opens, or closes when it is open.
    void toggleInfoTask();

    // ---- The helm loop's own steps (public for the tests of their rules) ----
    void move();
    void plusSkill();
    void batteryTick();
    void westernLimit();
    void expireMessage();
    void telegraphAnimation();
    void speedPanelSlide();
    void weaponReadiness();
    void machineGunFire();
    void gunRecoil();
    void gunLoading();

    // ---- References set by content on the controller's scene object ----
    UiNode* StrelkaSpeed = nullptr;  // speed needle
    UiNode* strelkaAkom = nullptr;   // battery needle
    UiNode* strelkaDept = nullptr;   // depth needle
    UiNode* buttonPanel = nullptr;
    UiNode* screenText = nullptr;
    UiNode* buttonOffice = nullptr;
    UiNode* Telegraph = nullptr;  // lever
    UiNode* Shturval = nullptr;   // wheel
    UiNode* textAn = nullptr;     // rudder label
    UiNode* SpeedPanel = nullptr;
    UiNode* PauseGo = nullptr;
    UiNode* periscopeObject = nullptr;
    UiNode* degrisPer = nullptr;  // bearing scale
    UiNode* LodkaPer = nullptr;   // boat silhouette
    UiNode* PerCompas = nullptr;
    UiNode* touchAround = nullptr;
    UiNode* touchRubka = nullptr;
    UiNode* binoklePan = nullptr;
    // Controls of the weapons and the mission panel that the views hide; empty until those
    // exist.
    UiNode* buttonMine = nullptr;
    UiNode* gunObjectAll = nullptr;
    UiNode* binoklePanGun = nullptr;
    UiNode* binokleButton = nullptr;
    UiNode* MashPanel = nullptr;
    UiNode* touchMash = nullptr;
    // The mission panel: its text, the return-to-port button and that button's label.
    UiNode* infoPanel = nullptr;
    UiNode* textInfoTask = nullptr;
    UiNode* buttonReturnPort = nullptr;
    UiNode* textButtonReturn = nullptr;
    UiNode* numTorp = nullptr;        // torpedo counter
    UiNode* numBomb = nullptr;        // mine counter
    UiNode* buttonNumTorp = nullptr;  // the torpedo button's image: ready colour
    UiNode* buttonNumBomb = nullptr;  // the mine button's image
    UiNode* torpReload = nullptr;     // the tubes' reload, in words and seconds
    // Besides their colours: a ring round each weapon button that closes as it reloads, and
    // a tick once it is ready; a plate with warning signs behind the message line's warnings.
    UiNode* torpRing = nullptr;
    UiNode* mineRing = nullptr;
    UiNode* torpTick = nullptr;
    UiNode* mineTick = nullptr;
    UiNode* screenWarning = nullptr;
    UiNode* mineReload = nullptr;      // the hatch's cycle
    UiNode* textNum = nullptr;         // shell counter
    UiNode* imageLoad = nullptr;       // the gun's loading bar
    UiNode* numMash = nullptr;         // cartridge counter
    UiNode* gunState = nullptr;        // the loading bar's caption: loading, loaded, no shells
    UiNode* sizeHealt = nullptr;       // the hull's health bar
    UiNode* sizeHealtGun = nullptr;    // the gun's
    UiNode* sizeHealtMotor = nullptr;  // the motor's
    ObjectRef cam;
    ObjectRef EmptyGoObject;
    ObjectRef water;
    ObjectRef underWaterObj;
    ObjectRef wall1, wall2, wall3, wall4, bottom;
    ObjectRef soundObject;  // carries the controller's own sound source
    std::shared_ptr<const AudioClip> DiveSound;
    std::shared_ptr<const AudioClip> torpedoLaunch;  // air throwing a torpedo out of its tube
    // What leaves the boat, from the scene's templates: a torpedo, the dummy in a tube, a
    // mine, a shell with its muzzle flash and report, a machine-gun bullet.
    Template torpPref, torpedaPrefEmpty, minePref, bullet, fireGun, soundPreGun, bulletMashGun;
    // What Esc did before the helm existed (the menu's and headquarters' back key).
    OperationBinding escapeElsewhere, leftElsewhere, rightElsewhere, returnElsewhere;

    // ---- Working values of the controller itself ----
    float timeLiveText = 3.5f;                       // lifetime of a screen message
    float speedRotateSpeed = 0.15f;                  // needle degrees per step
    float rateDegris = 220.0f;                       // speed needle degrees per unit of speed
    float fogR = 0.13f, fogG = 0.388f, fogB = 0.4f;  // underwater fog
    float SpeedSpeedPanel = 15;                      // speed-panel slide per step
    bool pause = false;
    // The health bars' widths as last drawn.
    float numHealt = 0, numHealtGun = 0, numHealtMotor = 0;
    ObjectRef periscope;  // "Igrok/Per/Periscope"
    ObjectRef rubka;      // "Igrok/Rubka"
    ObjectRef puzyrki;    // "Igrok/Puzyrki"
    ObjectRef pointTorp1, pointTorp2;
    ObjectRef torpeda1, torpeda2;  // the dummies in the tubes
    // The deck gun's parts and the machine gun's, bound when their view is chosen.
    ObjectRef gunPoint, gunHorizont, gunVertikal, gunStartPoint, gunStvol;
    ObjectRef mashCylinder, mashMuzzle, mashFlash;

    // Read by tests.
    float realSpeedLimit() const { return realSpeed; }
    float turningTorque() const { return forceRotateCurrent; }
    float thrustApplied() const { return lastThrust; }
    bool messageShowing() const { return premText; }

  private:
    void bindBoatless();
    void fireTube(int tube);
    void createEmptyTorp(int tube);
    void refreshTorpedoButton();
    void refreshMineButton();
    void weaponButtons();
    void showTubes();
    void gunUnbind();
    void trainGun(double dx, double dy, double frameSeconds);
    void trainMashGun(double dx, double dy, double frameSeconds);
    void showBar();
    void trainByKeys();
    int trainKeyX = 0, trainKeyY = 0;  // arrow keys held in a gun view: -1, 0, +1
    void showMessage(std::string_view text, Colour colour);
    void setTelegraph(int position);
    void turnWheel(double degrees);
    void wheelToCommand();
    void rudderLabel();
    void diveTo(int stop);
    void hideOtherViews();
    // The outside camera keeps the boat in the picture: its pivot goes up and down with her,
    // and it faces her, tilted so that she sits above the buttons along the bottom.
    void followDive();
    void aimOutsideCamera();
    void setFieldOfView(float fov);
    void setCameraCollider(bool on);
    void showGunView(GameObject& point, bool deckGun, Vec3 eye);
    Camera* camera() const;
    bool seaMapOpen() const;
    // The helm's controls are on screen: not in the menu or the headquarters.
    bool atSea() const;
    void keyOrElse(void (ButtonManager::*atSeaAction)(), const OperationBinding& elsewhere);
    float pointerX() const;
    float pointerY() const;

    AudioSource* sourceDive = nullptr;
    double timeStartText = 0;
    bool premText = false;
    Vec2 posOld{0, 0};
    float realSpeed = 0;
    float forceRotateCurrent = 0;
    float lastThrust = 0;
};

}  // namespace tf
