#pragma once
// Things fired or dropped that are not torpedoes or mines: the depth charge (`BombMove`), the
// gun shell (`BulletGun`) and the machine-gun bullet (`moveMashGun`). None applies damage: the
// body that is hit reads the projectile's tag ("Bomb", "Gun", "MashGun").
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object_ref.hpp"
#include "engine/world.hpp"

namespace tf {

struct AudioClip;
class AudioSource;
class Collider;
class MeshRenderer;
class RigidBody;

// The depth charge: splashes in, sinks, bursts at the height its thrower wrote into its name
// (the integer in the name plus 0, -1 or -2), at -30 at the deepest, on the bottom, or on
// the first contact in the water. Its widened collider is the burst's reach for 3 s.
class BombMove : public Script<BombMove> {
  public:
    static constexpr std::string_view kClassName = "BombMove";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float dragUp = 0.1f;
    float dragWater = 10;
    float massBomb = 0.01f;
    float deptWater = 0.5f;
    int deptBang = 0;
    std::string nameBomb;
    float realDept = 0;
    bool inWater = false;
    bool burst = false;
    MeshRenderer* meshBomb = nullptr;
    Collider* colBomb = nullptr;
    AudioSource* sound1 = nullptr;
    std::shared_ptr<const AudioClip> plesk, hitSound;
    Template vspl, hitBomb;
    ObjectRef vspleskBomb, BombHit;

    static constexpr double kDeepest = -30;
    static constexpr double kRadiusBefore = 0.011, kRadiusAfter = 0.1;

  private:
    void bang();
    RigidBody* body = nullptr;
    double burstTime = 0;
    bool widened = false;
    Vec3 lastPosition{0};
};

// The shell: flies straight along its local x axis, splashes once where it crosses the
// surface (and goes on under it), bursts on contact (with fire above -0.1), expires after 5 s.
class BulletGun : public Script<BulletGun> {
  public:
    static constexpr std::string_view kClassName = "BulletGun";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float time_nowBul = 5;
    float time_startBul = 0;
    float speed_bullet = 180;
    bool premVspesk = true;
    Template WaterSprite, fire_guns;
    ObjectRef spriteWater, fire;

  private:
    bool done = false;
};

// The machine-gun bullet: flies straight along its local forward axis and vanishes in a
// splash at the surface (it never travels under water) or in a puff on contact.
class moveMashGun : public Script<moveMashGun> {
  public:
    static constexpr std::string_view kClassName = "moveMashGun";

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;

    float time_nowBul = 5;
    float time_startBul = 0;
    float speed_bullet = 100;
    bool premVspesk = true;
    Template WaterSprite, hitMash;
    ObjectRef spriteWater, hitMashGun;

  private:
    bool done = false;
};

}  // namespace tf
