#pragma once
// Everything fired, dropped or laid, and the effects they leave, as templates under the names
// the scene knows them by:
//   torpPref              the player's torpedo (TorpedaMove), with its wake and map icon "Am"
//   torpedaPrefEmpty      the dummy torpedo shown in a loaded tube
//   prefTorp              the warships' torpedo (torpedaEnemy), with its wake "sled"
//   minePref              the moored mine (SpheraMine) with its anchor "yakor" and cable
//   prefBomb              the depth charge (BombMove)
//   bullet                the gun shell (BulletGun), a glowing tracer
//   bulletMashGun         the machine-gun bullet (moveMashGun)
//   poplavokPref          a wooden float (Poplavok), for wrecks to carry
//   prefEmptySoundObject  a torpedo's explosion: TorpedoHit, its sound and fire
//   hitPref               a mine's explosion, the same
//   fireHit               the fire and water column of an explosion at the surface
//   hitBomb               a charge bursting under water
//   vspl                  the splash of a torpedo or charge entering the sea
//   WaterSprite           the splash of a shell or bullet
//   fire_guns             a shell bursting on a hull
//   hitMash               a bullet's puff on a hull
//   fireGun               the deck gun's muzzle flash (along its muzzle's +x)
//   soundPreGun           the deck gun's report, an object that plays it once
#include <span>
#include <string_view>

#include "engine/world.hpp"

namespace tf::content {

// The template of that name; an invalid one (valid() false) for a name there is none of.
Template weaponTemplate(std::string_view name);
std::span<const std::string_view> weaponTemplateNames();

// The object that plays the machine gun's rattle while it fires (SoundMash).
void buildMachineGunSound(World& world);

}  // namespace tf::content
