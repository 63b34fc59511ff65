#include "convoy/convoy_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "career/career_links.hpp"
#include "career/menu_script.hpp"
#include "convoy/convoy_texts.hpp"
#include "convoy/point_convoi.hpp"
#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "player/button_manager.hpp"

namespace tf {

namespace {

using Convoy = ConvoyScript;
const Convoy::GroupRow kGroupTable[Convoy::kGroupRows] = {
    {&Convoy::suh2Pr, "/target_1", "10"},  {&Convoy::suh1Pr, "/target_2", "20"},
    {&Convoy::esm2, "/target_3", "30"},    {&Convoy::esm1, "/target_4", "40"},
    {&Convoy::drdPref, "/target_5", "50"}, {&Convoy::suh1Pr, "/target_6", "60"},
};

// The whole name as a decimal number, or none ("7" is 7; "7(Clone)" and "" are not numbers).
std::optional<int> convoyNumberOf(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

double convoyHorizontalDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

const ConvoyScript::GroupRow& ConvoyScript::groupRow(int k) {
    return kGroupTable[std::clamp(k, 1, kGroupRows) - 1];
}

void ConvoyScript::start() {
    distOnSlider = distCreate - 950;
    distLabel = distCreate + 600;
    scrObject = ObjectRef(world().find("ScriptObject"));
    speedMove = random().range(minSpeed, maxSpeed);
    armMarkerTimer();
    player = ObjectRef(world().find("Igrok"));

    nameConvoi = gameObject().name();
    const std::optional<int> number = convoyNumberOf(nameConvoi);
    numberName = number.value_or(0);
    auto* routes = world().findScript<PointConvoi>();
    if (!routes || numberName < 1 || numberName > routes->numConv) return;
    routes->pointWay(numberName);
    if (static_cast<int>(PointConvoiFields::arrayPointAll.size()) != PointConvoiFields::numPoint)
        return;
    saveDataPoint();
    curNumPoint = PointConvoiFields::numPointStart;
    if (curNumPoint < 1 || curNumPoint >= static_cast<int>(arrayPoint.size())) return;
    targetPoint = arrayPoint[static_cast<std::size_t>(curNumPoint)];
    gameObject().setPosition(arrayPoint[static_cast<std::size_t>(curNumPoint - 1)]);
    sailing_ = true;
}

void ConvoyScript::armMarkerTimer() {
    timeStart = time().time;
    timeCreate =
        random().range(static_cast<double>(timeMinCreate), static_cast<double>(timeMaxCreate));
    timeReal = timeStart + timeCreate;
}

void ConvoyScript::saveDataPoint() {
    const std::vector<Vec3>& all = PointConvoiFields::arrayPointAll;
    const bool forward = random().range(0, 10) < 5;
    arrayPoint.assign(all.size(), Vec3(0));
    for (std::size_t i = 0; i < all.size(); ++i)
        arrayPoint[i] = forward ? all[i] : all[all.size() - 1 - i];
}

void ConvoyScript::update() {
    if (!sailing_) return;
    // The boat is found again when the headquarters has put a new one to sea.
    if (!player) player = ObjectRef(world().find("Igrok"));
    if (player)
        dist = static_cast<float>(glm::length(player->position() - gameObject().position()));

    if (time().time > timeReal && dist > distLabel) {
        dropMarker();
        armMarkerTimer();
    }
    wayPoint();
    if (premCreate) {
        sliderRule();
        if (dist > distDestroy) departGroup();
    } else if (dist < distCreate) {
        materialiseShip();
    }
}

void ConvoyScript::dropMarker() {
    if (!prefKonvoi.valid()) return;
    const double yaw = gameObject().eulerAngles().y;
    world().instantiate(prefKonvoi, gameObject().position(), quatFromEuler({90, yaw, 0}));
}

void ConvoyScript::wayPoint() {
    GameObject& self = gameObject();
    distConv = static_cast<float>(glm::length(targetPoint - self.position()));
    if (distConv < distConvMin) {
        curNumPoint += 1;
        if (curNumPoint >= PointConvoiFields::numPoint - 1) curNumPoint = 1;
        targetPoint = arrayPoint[static_cast<std::size_t>(curNumPoint)];
    }
    const Vec3 aim(targetPoint.x, deptTarget, targetPoint.z);
    const Vec3 toward = aim - self.position();
    if (glm::length(toward) > 1e-9) self.setRotation(lookRotation(glm::normalize(toward)));
    self.setPosition(self.position() +
                     self.forward() * (static_cast<double>(speedMove) * time().deltaTime));
}

int ConvoyScript::shipsAfloat() const {
    int n = 0;
    for (const ObjectRef& ship : group_) {
        GameObject* o = ship.get();
        if (!o) continue;
        if (!shipAfloat || shipAfloat(*o)) ++n;
    }
    return n;
}

// The lock is this convoy's own: it holds time at 1x while a ship of its own group floats
// within `distOnSlider`, and lets go when the boat is farther or none of its ships is left, so
// the departure or loss of another convoy's group never frees it, and a group with no ships
// left never locks again.
void ConvoyScript::sliderRule() {
    const bool near = dist <= distOnSlider;
    const bool wanted = near && shipsAfloat() > 0;
    if (wanted && statSlider)
        holdSlider();
    else if (!wanted && !statSlider)
        releaseSlider();
}

void ConvoyScript::holdSlider() {
    if (auto* map = world().findScript<SeaMapLink>()) {
        map->setSlaider();
        map->desableSlider();
    }
    statSlider = false;
}

void ConvoyScript::releaseSlider() {
    statSlider = true;
    // Two groups can be near at once: the slider comes free when the last one lets go.
    if (anotherConvoyHoldsLock()) return;
    if (auto* map = world().findScript<SeaMapLink>()) map->enabledSlider();
}

bool ConvoyScript::anotherConvoyHoldsLock() const {
    for (GameObject* o : world().findAllWithTag(gameObject().tag())) {
        const auto* other = o->get<ConvoyScript>();
        if (other && other != this && other->holdsSliderLock()) return true;
    }
    return false;
}

void ConvoyScript::departGroup() {
    World& w = world();
    for (GameObject* torpedo : w.findAllWithTag("Torpeda")) w.destroy(torpedo);
    premCreate = false;
    MenuScriptFields::premSlider = true;
    // The ships are not touched: each removes itself once the boat is far from it.
    group_.fill(ObjectRef());
    if (!statSlider) releaseSlider();
}

bool ConvoyScript::boatTooCloseToStations() const {
    if (!player) return false;
    const Vec3 boat = player->position();
    const int last = premNumber ? numberBoat : maxNumber;
    for (int k = numBoat; k <= std::min(last, kGroupRows); ++k) {
        const GroupRow& row = groupRow(k);
        const GameObject* station = gameObject().find(row.stationSuffix.substr(1));
        if (station && convoyHorizontalDistance(station->position(), boat) < distClearOfBoat)
            return true;
    }
    return false;
}

void ConvoyScript::materialiseShip() {
    // No ship is made inside or on top of the boat: the group waits until she is clear.
    if (boatTooCloseToStations()) return;
    if (!premNumber) {
        numberBoat = random().range(minNumber, maxNumber + 1);
        premNumber = true;
        group_.fill(ObjectRef());
        MenuScriptFields::numberBoatConvoi = numberBoat;
        MenuScriptFields::premSlider = false;
    }
    const GroupRow& row = groupRow(numBoat);
    if (numBoat == 1) textWiev();
    targetName = nameConvoi + std::string(row.stationSuffix);
    GameObject* station = gameObject().find(row.stationSuffix.substr(1));
    const Template& shipType = this->*row.shipType;
    if (station && shipType.valid()) {
        const double yaw = gameObject().eulerAngles().y - 180.0;
        GameObject* ship =
            world().instantiate(shipType, station->position(), quatFromEuler({0, yaw, 0}));
        if (ship) {
            ship->setName(nameConvoi + std::string(row.nameSuffix));
            group_[static_cast<std::size_t>(numBoat - 1)] = ObjectRef(ship);
        }
    }
    // A row with no station point (or no ship type) is skipped: the count expects one ship less.
    if (!group_[static_cast<std::size_t>(numBoat - 1)]) {
        if (auto* menu = world().findScript<MenuScript>())
            menu->endConvoi();
        else if (--MenuScriptFields::numberBoatConvoi <= 0)
            MenuScriptFields::premSlider = true;
    }
    normNumBoat();
}

void ConvoyScript::normNumBoat() {
    if (numBoat >= numberBoat) {
        premCreate = true;
        numBoat = 1;
        premNumber = false;
    } else {
        numBoat += 1;
    }
}

void ConvoyScript::textWiev() {
    const int k = random().range(1, convoy::kSightingTexts + 1);
    if (auto text = convoy::sightingText(convoy::sightingTextNumber(k), MenuScriptFields::lng))
        ButtonManagerFields::message = std::string(*text);
    if (auto* helm = world().findScript<ButtonManager>()) helm->outTextScreen();
    if (auto* map = world().findScript<SeaMapLink>()) map->setSlaider();
}

}  // namespace tf
