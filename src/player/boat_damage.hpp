#pragma once
// The boat's condition: the hull, the motor and the gun, each from 0 to the type's full value.
// Hits wear them down, the crew mends them every repair period, hull first, and a hull at 0
// is the loss of the boat. The rules work on plain numbers; the hull script brings the
// contacts, the career's figures and the random draws, and the helm draws the bars.
#include <optional>
#include <string_view>

namespace tf {

// What a contact is to the boat, from the other body's tag.
enum class BoatHit {
    Harmless,  // anything not named below: the boat's own torpedo leaving, a mine's sinker,
               // a harbour launch, a float
    Torpedo,   // "Torpeda"
    Shell,     // "Gun"
    Bullet,    // "MashGun"
    Charge,    // "Bomb"
    Ram,       // "Air", "Enemy", "Enemy2": an aircraft or an enemy ship
    Ground,    // "Terrain": the sea bottom or the shore
};
BoatHit boatHitOfTag(std::string_view tag);

// A weapon's damage: base plus a spread drawn in [-delta, +delta].
struct HitDamage {
    float base = 0;
    float delta = 0;
};

// The career's figures the damage rules read.
struct DamageTable {
    HitDamage torpedo, shell, bullet, charge;
    float particle = 0;    // one aircraft bullet
    float multiplier = 1;  // the difficulty's, on every hit

    // The weapon's figures of a hit, or none for what is no weapon.
    std::optional<HitDamage> weapon(BoatHit hit) const;
    // The career's current figures and the multiplier of its difficulty.
    static DamageTable ofCareer();
};

// Where a hit lands, drawn 0..2.
enum class HitSpread { Hull = 0, Motor = 1, Gun = 2 };

struct BoatCondition {
    float healt = 0, gun = 0, motor = 0;
};

class BoatDamage {
  public:
    // Particle hits between two hit sounds, plus one.
    static constexpr int kCurContact = 3;
    // Below this percentage of the hull (and above 0) the helm warns.
    static constexpr float kWarnBelow = 20;

    // A new boat: everything full.
    void reset(const BoatCondition& full);

    const BoatCondition& condition() const { return now_; }
    const BoatCondition& full() const { return full_; }
    BoatCondition& condition() { return now_; }

    // The percentages the helm shows.
    float healtBody() const { return percent(now_.healt, full_.healt); }
    float healtGun() const { return percent(now_.gun, full_.gun); }
    float healtMotor() const { return percent(now_.motor, full_.motor); }

    // A weapon's damage value: multiplier x (base + r), r already drawn in [-delta, +delta].
    static float weaponValue(const HitDamage& w, float multiplier, float r) {
        return multiplier * (w.base + r);
    }

    // Spreads a weapon's damage d: all of it on the hull; or all on the motor and half on the
    // hull; or half on the gun and half on the hull. No value falls below 0.
    void spread(float d, HitSpread where);
    // A ram or a grounding: the hull is gone.
    void wreck() { now_.healt = 0; }

    // One aircraft bullet: counts the hit and takes `damage` off the hull, which may go below
    // 0 (only the loss sets it back to 0). True on the hit that is heard: every
    // (kCurContact + 1)-th.
    bool particleHit(float damage);

    // The amount mended per period: vstMode + mood / 100 x skill of the senior boatswain.
    static float repairAmount(float vstMode, float boatswainMood, int boatswainSkill) {
        return vstMode + boatswainMood / 100.0f * static_cast<float>(boatswainSkill);
    }
    // One repair period: the hull first; once it is full the motor, once that is full the
    // gun, so in the period one of them fills the next is mended too. True when the hull is
    // left below full (the boatswain learns from the work).
    bool repair(float amount);

    // Whether the helm warns of the hull at this percentage.
    static bool warns(float healtBodyPercent) {
        return healtBodyPercent > 0 && healtBodyPercent < kWarnBelow;
    }

    // A health bar: 15 high, twice the percentage wide, its left edge at x = -100 of its
    // parent however long it is (a full bar is 200 wide at 0).
    struct Bar {
        double width;
        double x;
    };
    static constexpr double kBarHeight = 15;
    static Bar bar(float percent) {
        const double w = 2.0 * percent;
        return {w, w / 2 - 100};
    }

    int contact = 0;  // particle hits since the last one heard

  private:
    static float percent(float value, float full) { return full > 0 ? value / (full / 100) : 0; }

    BoatCondition now_;
    BoatCondition full_;
};

}  // namespace tf
