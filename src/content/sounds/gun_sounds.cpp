// Gunfire: the muzzle's crack, the boom of the charge and the report rolling back off the
// water, bigger and slower for bigger guns; the machine gun's rattle and its bullets
// striking steel.
#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

struct GunCharacter {
    double seconds;
    double crackDecay, crackLevel;
    double boomDecay, boomHz;        // the pressure pulse of the charge
    double bodyDecay, bodyHz;        // the noise of the blast
    double tailDecay, tailHz;        // the report dying away over the sea
    double echoAt[2], echoLevel[2];  // the report coming back off a far shore
    std::uint64_t seed;
};

Buffer gun(const GunCharacter& c) {
    Noise noise(c.seed);
    Buffer out = silence(c.seconds);
    const std::size_t n = out.size();

    Buffer crack(frames(0.2));
    addNoiseBurst(crack, noise, 0, 1.0, 0.0002, c.crackDecay);
    filter(crack, highpass(350), lowpass(10000));
    normalise(crack, 1);
    mix(out, crack, 0, c.crackLevel);

    Buffer boom(n);
    addPulse(boom, 0, 1.0, 0.0012, c.boomDecay);
    filter(boom, lowpass(c.boomHz));
    normalise(boom, 1);
    mix(out, boom, 0, 1.0);

    Buffer body(n);
    addNoiseBurst(body, noise, 0, 1.0, 0.002, c.bodyDecay);
    filter(body, lowpass(c.bodyHz, 0.9), lowpass(c.bodyHz * 1.3));
    normalise(body, 1);
    mix(out, body, 0, 0.8);

    Buffer tail(n);
    addNoiseBurst(tail, noise, frames(0.02), 1.0, 0.05, c.tailDecay);
    filter(tail, lowpass(c.tailHz, 0.8), lowpass(c.tailHz));
    normalise(tail, 1);
    mix(out, tail, 0, 0.4);

    // Echoes: the blast again, later, duller and quieter.
    Buffer echo = body;
    for (std::size_t i = 0; i < echo.size(); ++i) echo[i] += 0.8f * boom[i];
    filter(echo, lowpass(c.tailHz * 0.8));
    for (int k = 0; k < 2; ++k) mix(out, echo, frames(c.echoAt[k]), c.echoLevel[k]);

    filter(out, highpass(25));
    softClip(out, 2.2);
    fadeOut(out, 0.25);
    return out;
}

// One shot of a machine gun: crack, pop, and the clack of the lock.
void addRound(Buffer& out, long at, double level, Noise& noise) {
    addNoiseBurst(out, noise, at, level, 0.0001, 0.0025, true);
    addPulse(out, at, 2 * level, 0.0003, 0.009, true);
    addNoiseBurst(out, noise, at + frames(0.028), 0.35 * level, 0.0001, 0.0015, true);
    // The report off the water and the boat's steel.
    addNoiseBurst(out, noise, at, 0.22 * level, 0.002, 0.04, true);
}

}  // namespace

// The boat's deck gun, a light quick-firer: a hard crack and a short boom.
Buffer deckGun() {
    return gun({.seconds = 2.2,
                .crackDecay = 0.008,
                .crackLevel = 0.6,
                .boomDecay = 0.045,
                .boomHz = 420,
                .bodyDecay = 0.14,
                .bodyHz = 900,
                .tailDecay = 0.5,
                .tailHz = 600,
                .echoAt = {0.45, 1.1},
                .echoLevel = {0.22, 0.1},
                .seed = 801});
}

// A battleship's heavy gun: a deep, huge blast and a report that rolls on for seconds.
Buffer warshipGun() {
    return gun({.seconds = 4.5,
                .crackDecay = 0.015,
                .crackLevel = 0.35,
                .boomDecay = 0.11,
                .boomHz = 170,
                .bodyDecay = 0.38,
                .bodyHz = 380,
                .tailDecay = 1.3,
                .tailHz = 200,
                .echoAt = {0.85, 1.9},
                .echoLevel = {0.3, 0.15},
                .seed = 802});
}

// A machine gun firing steadily, ten rounds a second; the game plays it in bursts.
Buffer machineGun() {
    Noise noise(803);
    Buffer raw = silence(1.0);
    const int rounds = 10;
    const double period = static_cast<double>(raw.size()) / rounds;
    for (int k = 0; k < rounds; ++k) {
        const auto at = static_cast<long>((k + 0.3) * period + noise.bipolar() * 0.002 * kRate);
        addRound(raw, at, 1 + 0.12 * noise.bipolar(), noise);
    }
    // Split into the bright crack and the body, each filtered round the loop.
    Buffer bright = raw, body = raw;
    filterLoop(bright, bandpass(2300, 0.7), highpass(600));
    filterLoop(body, lowpass(900, 0.9), highpass(60));
    normalise(bright, 1);
    normalise(body, 1);
    Buffer out(raw.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.7f * bright[i] + body[i];
    removeMean(out);
    softClip(out, 1.8);
    return out;
}

// A bullet striking steel: a hard tick, a short bright ping and a whine as it glances off.
Buffer machineGunHit() {
    Noise noise(804);
    Buffer out = silence(0.45);
    Buffer tick(out.size());
    addNoiseBurst(tick, noise, 0, 1.0, 0.0001, 0.0012);
    filter(tick, highpass(1800));
    normalise(tick, 1);
    mix(out, tick, 0, 0.9);
    addMode(out, 0, 2870, 0.5, 0.05, 0.3);
    addMode(out, 0, 4310, 0.35, 0.035, 1.1);
    addMode(out, 0, 6720, 0.2, 0.02, 2.0);
    addMode(out, 0, 1590, 0.25, 0.07, 0.5);
    addChirp(out, frames(0.01), 3400, 1700, 0.35, 0.12, 0.12);
    fadeOut(out, 0.05);
    return out;
}

}  // namespace tf::sounds
