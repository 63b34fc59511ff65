// Explosions and splashes. Above water a blast is a sharp crack and a boom rolling away;
// under water the sea takes the edge off everything, and the gas bubble of the charge
// swells and collapses a few times, each time thumping again.
#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

// White noise through two filters, shaped by env(t).
template <class Envelope>
Buffer shapedNoise(std::size_t n, Noise& noise, Biquad f1, Biquad f2, Envelope env) {
    Buffer b = whiteNoise(n, noise);
    filter(b, f1, f2);
    shape(b, env);
    normalise(b, 1);
    return b;
}

}  // namespace

// A torpedo strikes: a split-second crack, a huge boom, the column of water crashing back
// and a long low rumble as the ship breaks.
Buffer torpedoExplosion() {
    Noise noise(701);
    const double seconds = 6.5;
    Buffer out = silence(seconds);
    const std::size_t n = out.size();

    mix(out,
        shapedNoise(frames(0.3), noise, highpass(400), lowpass(9000),
                    [](double t) { return strike(t, 0.0005, 0.025); }),
        0, 0.7);

    Buffer thump(n);
    addPulse(thump, 0, 1.0, 0.004, 0.16);
    filter(thump, lowpass(110));
    normalise(thump, 1);
    mix(out, thump, 0, 1.0);

    mix(out,
        shapedNoise(n, noise, lowpass(220, 0.9), lowpass(300),
                    [](double t) { return strike(t, 0.006, 0.5); }),
        0, 0.9);

    // The rumble rolls: its strength wanders as the echoes come back off the water.
    PeriodicCurve roll(26, 0.45, 1.0, seconds, noise);
    mix(out,
        shapedNoise(n, noise, lowpass(75, 1.0), lowpass(90),
                    [&roll](double t) { return strike(t, 0.15, 1.9) * roll(t); }),
        0, 0.75);

    // The plume falls back as a roar of spray.
    mix(out,
        shapedNoise(n, noise, bandpass(1800, 0.5), highpass(600),
                    [](double t) {
                        if (t < 0.7) return 0.0;
                        return strike(t - 0.7, 0.7, 1.1);
                    }),
        0, 0.3);

    // The struck hull groans as it tears.
    for (double hz : {88.0, 131.0, 207.0, 263.0}) {
        addChirp(out, frames(0.35 + noise.uniform(0, 0.5)), hz, hz * 0.93, 2.0,
                 0.06 * noise.uniform(0.5, 1.0), 0.6);
    }
    filter(out, highpass(22));
    softClip(out, 2.0);
    fadeOut(out, 0.6);
    return out;
}

// A depth charge going off below: one dull blow through the water, the bubble's thumps
// after it, and a low rumble. Nothing sharp reaches the boat.
Buffer depthCharge() {
    Noise noise(702);
    const double seconds = 3.5;
    Buffer out = silence(seconds);
    const std::size_t n = out.size();

    // The shock and then the bubble pulses, each weaker, each sooner.
    const double pulses[][2] = {{0.0, 1.0}, {0.34, 0.45}, {0.6, 0.24}, {0.8, 0.12}};
    Buffer blows(n);
    for (const auto& p : pulses) {
        addPulse(blows, frames(p[0]), p[1], 0.002, 0.05);
        Buffer burst(frames(0.4));
        addNoiseBurst(burst, noise, 0, p[1] * 0.5, 0.002, 0.08);
        mix(blows, burst, frames(p[0]), 1.0);
    }
    filter(blows, lowpass(240, 0.9), lowpass(300));
    normalise(blows, 1);
    mix(out, blows, 0, 1.0);

    mix(out,
        shapedNoise(n, noise, lowpass(90, 1.0), lowpass(120),
                    [](double t) { return strike(t, 0.05, 0.9); }),
        0, 0.55);
    addMode(out, 0, 38, 0.5, 0.35);

    // The water muffles everything above a few hundred hertz.
    filter(out, lowpass(420), lowpass(520));
    filter(out, highpass(20));
    fadeOut(out, 0.4);
    return out;
}

// A torpedo or mine going off, heard from under the surface: the water carries the blow as
// one heavy thud and a long rumble; the crack and the spray of the air never reach the ear.
Buffer torpedoExplosionUnder() {
    Buffer out = torpedoExplosion();
    filter(out, lowpass(260, 0.8), lowpass(320));
    filter(out, lowpass(400));
    Buffer thud(out.size());
    addPulse(thud, 0, 1.0, 0.006, 0.25);
    filter(thud, lowpass(70));
    normalise(thud, 1);
    normalise(out, 1);
    mix(out, thud, 0, 0.6);
    fadeOut(out, 0.6);
    return out;
}

// A torpedo leaves its tube: the blast of compressed air, the thump of the tube's water and
// the hiss of the bubbles rising, with the engine whirring away.
Buffer torpedoLaunch() {
    Noise noise(705);
    const double seconds = 2.2;
    Buffer out = silence(seconds);
    const std::size_t n = out.size();
    Buffer thump(n);
    addPulse(thump, 0, 1.0, 0.01, 0.12);
    filter(thump, lowpass(140));
    normalise(thump, 1);
    mix(out, thump, 0, 1.0);
    mix(out,
        shapedNoise(n, noise, bandpass(700, 0.6), lowpass(2500),
                    [](double t) { return strike(t, 0.03, 0.35); }),
        0, 0.7);
    // Bubbles: short rising blips thinning out.
    for (int i = 0; i < 60; ++i) {
        const double t = 0.1 + 1.5 * noise.uniform();
        const double hz = noise.uniform(300, 900);
        addChirp(out, frames(t), hz, hz * 1.8, 0.025, 0.08 * std::exp(-t / 0.9), 0.01);
    }
    // The engine spinning up and running off.
    addChirp(out, frames(0.15), 180, 320, 1.9, 0.05, 1.8);
    filter(out, highpass(30));
    fadeOut(out, 0.3);
    return out;
}

// A shell hits the sea close by: a slap, a tall splash and the water raining back.
Buffer shellSplash() {
    Noise noise(703);
    const double seconds = 2.4;
    Buffer out = silence(seconds);
    const std::size_t n = out.size();

    Buffer slap(n);
    addPulse(slap, 0, 1.0, 0.001, 0.035);
    filter(slap, lowpass(350));
    normalise(slap, 1);
    mix(out, slap, 0, 0.8);

    mix(out,
        shapedNoise(n, noise, bandpass(2200, 0.45), highpass(500),
                    [](double t) { return strike(t, 0.012, 0.3); }),
        0, 0.9);
    mix(out,
        shapedNoise(n, noise, bandpass(3500, 0.6), highpass(900),
                    [](double t) { return t < 0.25 ? 0.0 : strike(t - 0.25, 0.2, 0.55); }),
        0, 0.35);
    // Drops pattering down.
    for (int i = 0; i < 90; ++i) {
        const double t = 0.25 + 1.6 * noise.uniform();
        const double hz = noise.uniform(900, 3200);
        addChirp(out, frames(t), hz, hz * 1.4, 0.03, 0.05 * std::exp(-(t - 0.25) / 0.8), 0.006);
    }
    filter(out, highpass(30));
    fadeOut(out, 0.3);
    return out;
}

}  // namespace tf::sounds
