// A boat's diesel is a train of combustion knocks. Each firing is a sharp pressure pulse
// that rings the engine bed (the low chug), the exhaust pipe (a hollow honk) and the cylinder
// head (the hard knock), blows a burst of exhaust noise, and the valve gear ticks between
// firings. The cylinders never fire quite alike, which gives the engine its lope. Heard from
// inside the hull: steel resonance, little air.
//
// The loop holds a whole number of engine cycles; every event wraps round the seam and the
// filters run round the loop. Each boat class gives its engine's tone.
#include <array>

#include "content/sounds/sound_recipes.hpp"
#include "player/boat_classes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

constexpr double kLoopSeconds = 2.0;

Buffer dieselLoop(const DieselTone& c) {
    Noise noise(c.seed);
    const auto cycles = std::max(1L, std::lround(c.firingHz * kLoopSeconds / c.cylinders));
    const long firings = cycles * c.cylinders;
    const std::size_t n = static_cast<std::size_t>(frames(kLoopSeconds));
    const double period = static_cast<double>(n) / static_cast<double>(firings);

    // Each cylinder's own strength and timing, the same every cycle.
    std::array<double, 16> strength{}, lag{};
    for (int i = 0; i < c.cylinders && i < 16; ++i) {
        strength[i] = 1 + 0.25 * noise.bipolar();
        lag[i] = 0.03 * noise.bipolar() * period;
    }

    Buffer pulses(n), bursts(n), ticks(n);
    for (long k = 0; k < firings; ++k) {
        const int cyl = static_cast<int>(k % c.cylinders) % 16;
        const double a = strength[cyl] * (1 + 0.07 * noise.bipolar());
        // The seam falls between two firings.
        const auto at = static_cast<long>((static_cast<double>(k) + 0.5) * period + lag[cyl]);
        addPulse(pulses, at, a, 0.0006, c.pulseDecay, true);
        addNoiseBurst(bursts, noise, at, a, 0.001, c.pulseDecay * 0.6, true);
        const auto tickAt = at + static_cast<long>(period * (0.5 + 0.06 * noise.bipolar()));
        addNoiseBurst(ticks, noise, tickAt, 0.6 + 0.4 * noise.uniform(), 0.0002, 0.0015, true);
    }
    Buffer out(n);

    Buffer chug = pulses;
    filterLoop(chug, lowpass(c.bedHz, 1.1), lowpass(c.bedHz * 1.5));
    addScaled(out, std::move(chug), c.chug);

    Buffer pipe = pulses;
    filterLoop(pipe, bandpass(c.pipeHz, 3.5));
    addScaled(out, std::move(pipe), c.pipe);

    Buffer knock = pulses;
    for (std::size_t i = 0; i < n; ++i) knock[i] = 0.4f * knock[i] + 0.6f * bursts[i];
    filterLoop(knock, bandpass(c.knockHz, 5), bandpass(c.knockHz * 1.02, 3));
    addScaled(out, std::move(knock), c.knock);

    filterLoop(bursts, lowpass(c.exhaustHz, 0.8), highpass(c.bedHz * 0.5));
    addScaled(out, std::move(bursts), c.exhaust);

    filterLoop(ticks, bandpass(c.clatterHz, 1.8));
    addScaled(out, std::move(ticks), c.clatter);

    // The steady roar of a running engine under the knocks, swelling with each firing.
    Buffer rumble = whiteNoise(n, noise);
    filterLoop(rumble, lowpass(c.bedHz * 0.8, 1.0), lowpass(c.bedHz * 0.8));
    Buffer swell(n);
    addSine(swell, static_cast<double>(firings) / kLoopSeconds, 0.5);
    for (std::size_t i = 0; i < n; ++i) rumble[i] *= 1 + swell[i];
    addScaled(out, std::move(rumble), c.rumble);

    filterLoop(out, highpass(25));
    removeMean(out);
    return out;
}

}  // namespace

synth::Buffer dieselOf(int boat) {
    return dieselLoop(boatClass(boat).diesel.tone);
}

}  // namespace tf::sounds
