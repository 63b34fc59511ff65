#pragma once
// The player's submarine controller on "ScriptObject". Its class-level fields are the shared
// state of the player's boat that the other subsystems read; they are static inline, so any
// folder can read them without linking the player library.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "engine/object_ref.hpp"
#include "engine/ui.hpp"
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
class ButtonManager : public Script<ButtonManager>, public HelmParts {
  public:
    static constexpr std::string_view kClassName = "ButtonManager";
    static std::span<const Operation<ButtonManager>> operations();

    // ---- Shared state of the player boat, with its program-start values ----
    static inline bool premSoundMash = false;      // the machine gun fires with cartridges left
    static inline bool premCreateBoat = false;     // a boat must be placed by the headquarters
    static inline std::string message;             // text of the next screen message
    static inline Vec3 angleTorpMOve{0, 0, 0};     // camera forward at the last torpedo shot
    static inline bool DownCamWater = false;       // the camera is below the surface
    static inline float targetDept = 0.0f;         // depth the hull holds (m, negative below)
    static inline float currentDept = 0.0f;        // the boat's y, each physics step
    static inline float anglePer = 0.0f;           // periscope bearing (yaw - 180)
    static inline float speedSheep = 0.0f;         // measured horizontal speed
    static inline float maxSpeedSheep = 0.0f;      // thrust cut-off speed, surfaced
    static inline float maxUnSpeedSheep = 0.0f;    // thrust cut-off speed, submerged
    static inline float forceMotor = 0.0f;         // engine power of the boat type
    static inline float forceMotorCurrent = 0.0f;  // telegraph fraction, -0.5 .. 1
    static inline ObjectRef objIgrok;              // the boat "Igrok"; empty when absent
    static inline ObjectRef transformIgrok;        // its transform (the object carries it)
    static inline RigidBody* rigiIgrpk = nullptr;  // its body; valid only while objIgrok is
    static inline float xPos = 0.0f;
    static inline float yPos = 0.0f;
    static inline float zPos = 0.0f;
    static inline float standDept = 0.0f;    // surfaced depth of the boat type
    static inline float perDept = 0.0f;      // periscope depth of the boat type
    static inline bool state = false;        // near the surface at the last travel credit
    static inline float ElectricLvl = 0.0f;  // battery, percent
    static inline float speedCharge = 0.0f;  // charge per tick surfaced
    static inline float speedExp = 0.0f;     // charge per tick and unit of speed submerged
    static inline int numTorpedo = 0;
    static inline float deptTorpMax = 0.0f;  // shallowest firing depth
    static inline float deptTorpMin = 0.0f;  // deepest firing depth
    static inline int numGun = 0;
    static inline int numberMash = 0;
    static inline bool stateSpeedPanel = false;  // the speed panel is slid open
    static inline int playMode = 0;              // 2 once the controller exists
    static inline float forceRotate = 0.0f;      // turning power of the boat type
    static inline float rotateForce = 0.0f;      // rudder command, about -1 .. 1
    static inline bool alive = false;
    static inline float healtBody = 0.0f;
    static inline float healtGun = 0.0f;
    static inline float healtMotor = 0.0f;
    static inline bool deptOut = true;  // no deeper than standDept - 0.4
    static inline int numMine = 0;
    static inline bool onButton = true;     // the headquarters button is available
    static inline bool demTerrain = false;  // the last fatal contact was the sea bottom

    // Registers the fields above with the console and the per-world reset.
    static void registerFields();

    void awake() override;
    void fixedUpdate() override;

    // ---- Operations called by other parts of the game ----
    void stopMove();
    void searchIgrok();
    void premYakor();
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

    // ---- The helm loop's own steps (public for the tests of their rules) ----
    void move();
    void plusSkill();
    void batteryTick();
    void westernLimit();
    void expireMessage();
    void telegraphAnimation();
    void speedPanelSlide();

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
    UiNode* buttonReturn = nullptr;
    UiNode* taskPanel = nullptr;
    ObjectRef cam;
    ObjectRef EmptyGoObject;
    ObjectRef water;
    ObjectRef underWaterObj;
    ObjectRef wall1, wall2, wall3, wall4, bottom;
    ObjectRef soundObject;  // carries the controller's own sound source
    std::shared_ptr<const AudioClip> DiveSound;
    // What Esc did before the helm existed (the menu's and headquarters' back key).
    OperationBinding escapeElsewhere, leftElsewhere, rightElsewhere, returnElsewhere;

    // ---- Working values of the controller itself ----
    float timeLiveText = 3.5f;                       // lifetime of a screen message
    float speedRotateSpeed = 0.15f;                  // needle degrees per step
    float rateDegris = 220.0f;                       // speed needle degrees per unit of speed
    float fogR = 0.13f, fogG = 0.388f, fogB = 0.4f;  // underwater fog
    float SpeedSpeedPanel = 15;                      // speed-panel slide per step
    bool pause = false;
    ObjectRef periscope;  // "Igrok/Per/Periscope"
    ObjectRef rubka;      // "Igrok/Rubka"
    ObjectRef puzyrki;    // "Igrok/Puzyrki"
    ObjectRef pointTorp1, pointTorp2;

    // Read by tests.
    float realSpeedLimit() const { return realSpeed; }
    float turningTorque() const { return forceRotateCurrent; }
    float thrustApplied() const { return lastThrust; }
    bool messageShowing() const { return premText; }

  private:
    void bindBoatless();
    void lossOfBoat();
    void showMessage(std::string_view text, Colour colour);
    void setTelegraph(int position);
    void turnWheel(double degrees);
    void wheelToCommand();
    void rudderLabel();
    void diveTo(int stop);
    void hideOtherViews();
    void setFieldOfView(float fov);
    void setCameraCollider(bool on);
    Camera* camera() const;
    bool seaMapOpen() const;
    // The helm's controls are on screen: not in the menu or the headquarters.
    bool atSea() const;
    void keyOrElse(void (ButtonManager::*atSeaAction)(), const OperationBinding& elsewhere);
    void callOn(std::string_view className, std::string_view operation) const;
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
