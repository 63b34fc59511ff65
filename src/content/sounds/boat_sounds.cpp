// Sounds of the boat itself: flooding the tanks to dive, a shot ringing off the hull, and
// the click of the brass switches in the menus.
#include <array>

#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

Buffer filtered(Buffer b, Biquad f1, Biquad f2) {
    filter(b, f1, f2);
    return b;
}

}  // namespace

// The vents open: air roars out of the ballast tanks, the sea rushes in with a low roar and
// a storm of bubbles, and it all settles as the boat goes under.
Buffer dive() {
    Noise noise(601);
    const double seconds = 4.5;
    Buffer out = silence(seconds);
    const std::size_t n = out.size();

    // Air through the vents: a hard hiss that flutters as the valves chatter.
    PeriodicCurve flutter(40, 0.65, 1.0, seconds, noise);
    Buffer air = filtered(whiteNoise(n, noise), bandpass(1400, 0.6), highpass(500));
    Buffer airHigh = filtered(whiteNoise(n, noise), highpass(3500), lowpass(9000));
    const Buffer airEnvelope = sampleCurve(n, [&](double t) {
        return std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.5) / 0.9) * flutter(t);
    });
    for (std::size_t i = 0; i < n; ++i) air[i] = (air[i] + 0.35f * airHigh[i]) * airEnvelope[i];
    normalise(air, 1);
    mix(out, air, 0, 0.75);

    // The sea flooding in: a deep roar swelling as the tanks fill.
    Buffer flood = filtered(whiteNoise(n, noise), lowpass(260, 0.9), lowpass(260));
    shape(flood, [](double t) { return std::min(1.0, t / 0.4) * std::exp(-t / 1.6); });
    normalise(flood, 1);
    mix(out, flood, 0, 0.8);

    // Bubbles: each a small sphere of air ringing at its size's pitch and rising as it
    // shrinks; thickest while the tanks take water.
    const int bubbles = 200;
    for (int i = 0; i < bubbles; ++i) {
        const double t = 0.15 + 3.6 * std::pow(noise.uniform(), 1.6);
        const double hz = noise.uniform(280, 1400);
        const double decay = noise.uniform(0.008, 0.03);
        const double level = 0.25 * noise.uniform(0.3, 1.0) * std::exp(-t / 1.8);
        addChirp(out, frames(t), hz, hz * noise.uniform(1.15, 1.5), decay * 4, level, decay);
    }
    filter(out, highpass(30));
    fadeOut(out, 0.4);
    return out;
}

// A brass switch on the instrument panel: a crisp tick with a short metallic ring.
Buffer click() {
    Noise noise(602);
    Buffer out = silence(0.06);
    Buffer tick(out.size());
    addNoiseBurst(tick, noise, 0, 1.0, 0.0001, 0.0008);
    filter(tick, bandpass(3800, 1.2));
    mix(out, tick, 0, 1.0);
    addMode(out, 0, 2150, 0.35, 0.007);
    addMode(out, 0, 5200, 0.18, 0.003);
    addMode(out, 0, 620, 0.12, 0.008);
    fadeOut(out, 0.01);
    return out;
}

// A shell bursts against the hull: the sharp crack of the charge, splinters rattling on the
// plates, and a short, higher ring of the thinner plating of the casing and the tower.
Buffer shellHitHull() {
    Noise noise(604);
    Buffer out = silence(1.6);
    Buffer crack(out.size());
    addNoiseBurst(crack, noise, 0, 1.0, 0.0002, 0.03);
    filter(crack, highpass(700), lowpass(7000));
    normalise(crack, 1);
    mix(out, crack, 0, 1.0);
    // Splinters: a spray of small ticks over the first third of a second.
    for (int k = 0; k < 26; ++k) {
        const long at = frames(0.02 + noise.uniform(0, 0.32));
        Buffer tick(out.size());
        addNoiseBurst(tick, noise, at, noise.uniform(0.15, 0.4), 0.0001, 0.002);
        filter(tick, highpass(2500));
        mix(out, tick, 0, 1);
    }
    constexpr std::array<double, 6> ratio = {1.0, 1.53, 2.21, 2.87, 3.66, 4.9};
    const double base = 410;
    for (double r : ratio) {
        const double level = noise.uniform(0.25, 0.45) / std::sqrt(r);
        addMode(out, 0, base * r, level, 0.28 / std::pow(r, 0.6), noise.uniform(0, kTwoPi));
    }
    addMode(out, 0, 85, 0.8, 0.08);
    filter(out, highpass(60));
    fadeOut(out, 0.2);
    return out;
}

// Something heavy strikes the steel hull: a dull blow and a long, beating clang as the
// plates ring.
Buffer hullHit() {
    Noise noise(603);
    Buffer out = silence(2.6);
    // Modes of a stiffened plate: inharmonic, the higher ones dying sooner, each paired with a
    // near twin so the ring beats.
    constexpr std::array<double, 10> ratio = {1.0,  1.47, 2.09, 2.56, 3.14,
                                              3.93, 4.71, 5.62, 7.28, 9.05};
    const double base = 148;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        const double hz = base * ratio[i];
        const double level = noise.uniform(0.6, 1.0) / std::sqrt(ratio[i]);
        const double decay = 0.9 / std::pow(ratio[i], 0.7);
        addMode(out, 0, hz, level, decay, noise.uniform(0, kTwoPi));
        addMode(out, 0, hz * 1.0045, 0.6 * level, decay * 0.9, noise.uniform(0, kTwoPi));
    }
    // The blow itself: a thud of the hull's mass and a burst of scraping noise.
    Buffer blow(out.size());
    addNoiseBurst(blow, noise, 0, 1.0, 0.0003, 0.012);
    filter(blow, lowpass(3500));
    mix(out, blow, 0, 1.2);
    addPulse(out, 0, 2.2, 0.001, 0.07);
    addMode(out, 0, 62, 1.2, 0.12);
    filter(out, highpass(35));
    fadeOut(out, 0.3);
    return out;
}

}  // namespace tf::sounds
