/*
 * Turns a fixed table of names, loop flags and maker functions into finished clips. Worker threads
 * take table indices from one shared atomic counter, and each clip is synthesised, scaled and
 * stored in its own slot. Once the threads are joined, the clips move into a map keyed by name,
 * which lookups read by string view.
 */
#include "content/sounds/sound_bank.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "content/sounds/sound_recipes.hpp"
#include "player/boat_classes.hpp"

namespace tf {
namespace {

// Workers take entries from the top, so long jobs start early and short ones fill the gaps at the
// end. Names must be unique: on a duplicate, the map keeps the earlier entry and drops the later
// one.
constexpr SoundRecipe kRecipes[] = {
    {"ambienceAbove", true, sounds::ambienceAbove},
    {"torpedoExplosion", false, sounds::torpedoExplosion},
    {"torpedoExplosionUnder", false, sounds::torpedoExplosionUnder},
    {"dive", false, sounds::dive},
    {"ambienceBelow", true, sounds::ambienceBelow},
    {"arcadeMusic", true, sounds::arcadeMusic},
    {"destroyerEngine", true, sounds::destroyerEngine},
    {"warshipGun", false, sounds::warshipGun},
    {"dreadnoughtEngine", true, sounds::dreadnoughtEngine},
    {"hullHit", false, sounds::hullHit},
    {"shellHitHull", false, sounds::shellHitHull},
    {kMinnow.diesel.clip, true, sounds::diesel<1>},
    {kDolphin.diesel.clip, true, sounds::diesel<2>},
    {kOsetr.diesel.clip, true, sounds::diesel<3>},
    {kCrab.diesel.clip, true, sounds::diesel<4>},
    {"depthCharge", false, sounds::depthCharge},
    {"shellSplash", false, sounds::shellSplash},
    {"deckGun", false, sounds::deckGun},
    {"torpedoLaunch", false, sounds::torpedoLaunch},
    {"electricMotor", true, sounds::electricMotor},
    {"aircraftEngine", true, sounds::aircraftEngine},
    {"launchMotor", true, sounds::launchMotor},
    {"machineGun", true, sounds::machineGun},
    {"arcadeExplosion", false, sounds::arcadeExplosion},
    {"machineGunHit", false, sounds::machineGunHit},
    {"arcadeFire", false, sounds::arcadeFire},
    {"click", false, sounds::click},
};

}  // namespace

std::span<const SoundRecipe> soundRecipes() {
    return kRecipes;
}

AudioClip makeSound(const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = std::string(recipe.name);
    clip.sampleRate = synth::kRate;
    clip.channels = 1;
    clip.samples = recipe.make();
    synth::normalise(clip.samples, kSoundPeak);
    return clip;
}

SoundBank buildSoundBank(int threads) {
    const std::span<const SoundRecipe> recipes = soundRecipes();
    std::vector<AudioClip> clips(recipes.size());
    std::atomic<std::size_t> next{0};
    // No lock is needed: next++ hands each index to one worker, and clips already has its full
    // size, so no slot moves.
    auto work = [&] {
        for (std::size_t i = next++; i < recipes.size(); i = next++)
            clips[i] = makeSound(recipes[i]);
    };

    if (threads <= 0) {
        // hardware_concurrency may report 0 when the count is unknown, which the clamp lifts to 1;
        // 16 cores give 4.
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: threads = 4 starts three workers.
    for (int t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running share the work
        }
    }
    work();
    for (std::thread& w : workers) w.join();

    SoundBank bank;
    for (AudioClip& clip : clips) {
        // The name is copied out first because the clip itself is moved away in the next
        // statement.
        std::string name = clip.name;
        bank.emplace(std::move(name), std::make_shared<const AudioClip>(std::move(clip)));
    }
    return bank;
}

std::shared_ptr<const AudioClip> findSound(const SoundBank& bank, std::string_view name) {
    auto it = bank.find(name);
    return it == bank.end() ? nullptr : it->second;
}

}  // namespace tf
