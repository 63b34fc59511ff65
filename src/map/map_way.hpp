#pragma once
// The sea map on "ScriptObject": the top-down chart that replaces the 3D view while it is open,
// the boat's icon, the periscope's bearing, the mission area, route plotting and the autopilot
// that follows the route, the map camera and time acceleration. Its class-level fields are in
// map/map_way_fields.hpp; the folders below it reach it through SeaMapLink
// (career/career_links.hpp).
//
// The rules live in parts of their own: the route and the autopilot's rudder (map/route.hpp),
// the camera (map/map_camera.hpp), the time scale and its slider (map/time_acceleration.hpp),
// the look-ahead for shallow water (map/shoal_watch.hpp).
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "career/career_links.hpp"
#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "engine/object_ref.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "map/map_camera.hpp"
#include "map/map_way_fields.hpp"
#include "map/route.hpp"
#include "map/shoal_watch.hpp"
#include "map/time_acceleration.hpp"

namespace tf {

class ButtonManager;
class Camera;
class LineRenderer;

class MapWay : public Script<MapWay>, public MapWayFields, public SeaMapLink {
  public:
    static constexpr std::string_view kClassName = "MapWay";
    static std::span<const Operation<MapWay>> operations();

    void awake() override;
    void update() override;

    // ---- Bound to controls ----
    void pressButtonMap();
    void closeMap() override;
    void premCurve();
    void tapPoint();
    void resetCurveButton();
    void down();
    void moveCameraScreen();
    void up();
    void zoomCam();
    void zeroSetBoat();
    void changeTimeSlider();
    // ---- Called by other parts of the game ----
    void resetOut() override;
    void resetCurve();
    void setSlaider() override;
    void enabledSlider() override;
    void desableSlider() override;
    double timeScaleInForce() const override;
    void dangerToBoat(MapDanger danger) override;

    // ---- Keyboard and mouse, as a desktop player expects ----
    void toggleMap();   // M, only at sea
    void keyEscape();   // Esc closes the open map, else does what it did before
    void timeFaster();  // + : the next step of 1, 2, 5, 10, 20, 35, 55
    void timeSlower();  // -
    void panLeft();     // arrows and WASD while the map is open
    void panRight();
    void panUp();
    void panDown();
    void removeLastPoint();  // a right click: the last plotted point taken back
    void zoomIn();           // Page Up and Page Down: the wheel's steps about the centre
    void zoomOut();
    // The mouse wheel: `steps` up zooms in about the pointer at `screenPx` (pixels from the
    // bottom-left).
    void wheelZoom(Vec2 screenPx, double steps);
    // A tap at a screen point (pixels from the bottom-left), as tapPoint does with the pointer.
    void tapAt(Vec2 screenPx);
    // The keys the map takes over while it is open do what they did before when it is closed.
    bool keysLive() const;

    // ---- References set by content ----
    ObjectRef cam;                // the map camera: orthographic, looking straight down
    ObjectRef CameraGame;         // the 3D game camera
    ObjectRef planeMap;           // the paper under the map camera
    ObjectRef planeBorder;        // the chart itself, shown only while the map is open
    UiNode* objectMap = nullptr;  // the map's own controls
    ObjectRef MapOb;
    UiNode* buttonPanel = nullptr;
    UiNode* speedPanel = nullptr;
    UiNode* gunPanel = nullptr;
    UiNode* binoklePanGun = nullptr;
    UiNode* binokleButton = nullptr;
    UiNode* mashGunPan = nullptr;
    ObjectRef gameWater, portObj, portObjekt, moveObject;
    ObjectRef lineRenderer;   // holder of the route line
    ObjectRef lineRender;     // carries the route's line renderer
    ObjectRef linePeriscope;  // carries the periscope bearing's line renderer
    ObjectRef refusedLeg;     // carries the red line of a leg refused over land
    Template prefBoat;        // the boat's icon
    Template taskZone;        // the mission-area marker
    UiNode* touchWay = nullptr;
    UiNode* touchMapDrag = nullptr;
    UiNode* buttonAdd = nullptr;
    // The route-edit toggle's image: green while the mode is on, its own colour (the white
    // tint) while off.
    Colour buttonAddOff{1, 1, 1, 1};
    Colour buttonAddOn{0, 1, 0, 1};
    UiNode* sliderZoom = nullptr;
    UiNode* sliderTime = nullptr;
    UiNode* speedTimeSl = nullptr;  // carries the label textSpeedTime
    UiNode* textSpeedTime = nullptr;
    ObjectRef allScriptObject;
    // The ground's height at a point (metres, negative under water): the height grid.
    std::function<double(double, double)> seaBottom;
    // Shows or hides the terrain's 3D chunks (hidden while the map is open).
    std::function<void(bool)> showTerrain;
    // The chart drawn for the map when it first opens (it takes a moment), or again when the
    // language changes.
    std::function<void(int language)> prepareChart;
    // What the keys the map takes over did before it.
    OperationBinding escapeElsewhere;

    // ---- Working state ----
    float gameCamView = 60;
    std::vector<Vec3> arrayPoint;
    bool curvePrem = false;
    Vec3 targetPoint{0};
    Vec3 playerDirection{0};
    float highLineRend = 10;
    float leight = 500;
    float xPer = 0, zPer = 0;
    ObjectRef boat;  // the boat's icon while the map is open
    ObjectRef player;
    bool statBinGun = false, statMashGun = false, premGunPanel = false;
    bool statPeriscope = false;  // the periscope's eyepiece was up when the map opened
    ObjectRef TaskArea;          // the mission-area marker while the map is open
    float scaleX = 800, scaleY = 800;
    float kof = 2.5f;
    float posY = 15;
    float camX = 0, camZ = 0;
    Vec3 now{0};
    float dist = 0;
    double refusedUntil = 0;  // real time until which the refused leg shows

    Route route;
    MapCamera camera;
    TimeAcceleration accel;
    ShoalWatch shoals;

    // Read by tests.
    int curNumPoint() const { return route.curNumPoint(); }
    float realTime() const { return accel.realTime; }
    float curOrtSize() const { return camera.curOrtSize; }
    float realSize() const { return static_cast<float>(camera.iconScale(camera.curOrtSize)); }
    std::string timeLabel() const;
    Colour timeLabelColour() const;
    bool timeLocked() const { return accel.locked; }
    bool legRefused() const;
    GameObject* boatIcon() const { return boat.get(); }
    GameObject* missionMarker() const { return TaskArea.get(); }
    Camera* mapCamera() const;

  private:
    ButtonManager* helm() const;
    void frameStep();
    void autopilot();
    void watchDangers();
    void lookAhead();
    void drawRoute();
    void applyTimeScale(double scale);
    void setTimeSlider(double value);
    void pan(double dx, double dz);
    void click();
    void say(std::string_view text, bool red);
    void placeCamera(double x, double z);
    double zoomValue() const;
    void setZoomValue(double v);
    Vec2 pointerScreen() const;

    float lastHealth_[3] = {-1, -1, -1};
    const GameObject* watchedBoat_ = nullptr;
    bool batteryWarned_ = false;
};

}  // namespace tf
