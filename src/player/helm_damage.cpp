// The helm's side of the boat's condition: the three health bars with the hull's warning, and
// the loss of the boat up to the return to the headquarters. The rules are the damage part's
// (player/boat_damage.hpp); the hull script keeps the condition.
#include "career/menu_script.hpp"
#include "career/store_keys.hpp"
#include "engine/world.hpp"
#include "office/office_button_fields.hpp"
#include "player/button_manager.hpp"
#include "player/submarine_hull.hpp"

namespace tf {

namespace {

const DelayedOperation<ButtonManager> kPressButtonYak{"pressButtonYak"};
constexpr double kBackToHeadquarters = 20;

void drawBar(UiNode* bar, float percent) {
    if (!bar) return;
    const BoatDamage::Bar b = BoatDamage::bar(percent);
    bar->sizeDelta = {b.width, BoatDamage::kBarHeight};
    bar->anchoredPosition = {b.x, 0};
}

}  // namespace

void ButtonManager::healthWiev() {
    if (alive) {
        drawBar(sizeHealt, healtBody);
        numHealt = 2 * healtBody;
        if (BoatDamage::warns(healtBody))
            showMessage(helm::text(helm::Text::HullBadlyDamaged), {1, 0, 0, 1});
        drawBar(sizeHealtGun, healtGun);
        numHealtGun = 2 * healtGun;
        drawBar(sizeHealtMotor, healtMotor);
        numHealtMotor = 2 * healtMotor;
        return;
    }
    for (UiNode* bar : {sizeHealt, sizeHealtGun, sizeHealtMotor}) drawBar(bar, 0);
    numHealt = numHealtGun = numHealtMotor = 0;
}

void ButtonManager::demageBoat() {
    // The machine gun stops and its cartridges are written down.
    OffFireMashGunButton();
    if (auto* map = world().findScript<SeaMapLink>()) map->closeMap();
    UiNode::show(SpeedPanel, false);
    UiNode::show(buttonPanel, false);
    stopMove();
    closeInfoTask();
    MenuScript* menu = world().findScript<MenuScript>();
    if (menu) menu->menuNo();
    buttonAroundCam();
    // Whatever lost her, the wreck's funnel and motor fall silent.
    if (objIgrok)
        if (auto* hull = objIgrok->get<SubmarineHull>()) hull->silence();

    showMessage(helm::text(demTerrain ? helm::Text::HitTheGround : helm::Text::SubmarineDestroyed),
                {1, 0, 0, 1});
    demTerrain = false;
    targetDept = -50;
    ElectricLvl = 0;

    // The crew loses heart, and the mission is abandoned; both are saved at once.
    Store& store = world().store();
    namespace k = career::keys;
    MenuScriptFields::exp_cheefMd = 0;
    MenuScriptFields::exp_pilotMd = 0;
    MenuScriptFields::exp_boatswainMd = 0;
    MenuScriptFields::exp_mineMd = 0;
    MenuScriptFields::exp_motorMd = 0;
    store.setFloat(k::kChiefMood, 0);
    store.setFloat(k::kPilotMood, 0);
    store.setFloat(k::kBoatswainMood, 0);
    store.setFloat(k::kMineMood, 0);
    store.setFloat(k::kMotorMood, 0);
    store.setInt(k::kTask, 0);
    OfficeButtonFields::numTask = 0;
    MenuScriptFields::numTaskGame = 0;

    invoke(kPressButtonYak, kBackToHeadquarters);
}

void ButtonManager::pressButtonYak() {
    if (auto* office = world().findScript<HeadquartersLink>()) office->pressOffice();
}

}  // namespace tf
