// The boat's electric motor and the machinery of the other vessels and the aircraft.
// All loops: tones get whole cycles over the loop, modulations too, and noise is filtered
// round the loop.
#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

// Noise filtered round the loop through low-pass and high-pass corners.
Buffer bandNoise(std::size_t n, Noise& noise, double lowHz, double highHz) {
    Buffer b = whiteNoise(n, noise);
    if (highHz < kRate / 2.0) {
        filterLoop(b, lowpass(highHz), lowpass(highHz));
    }
    if (lowHz > 0) {
        filterLoop(b, highpass(lowHz), highpass(lowHz));
    }
    return b;
}

// Multiplies by 1 + depth * m(t), m a periodic beat in [-1, 1] with whole cycles over the loop:
// a raised cosine narrowed by the power, so a beat rather than a wobble.
void modulate(Buffer& b, double hz, double depth, double sharpness = 1) {
    const double cyclesPerFrame = wholeCycles(hz, b.size()) / kRate;
    std::vector<float> shape(1025);
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const double beat =
            std::pow(0.5 + 0.5 * std::cos(kTwoPi * static_cast<double>(k) / 1024), sharpness);
        shape[k] = static_cast<float>(1 + depth * (2 * beat - 1));
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        double x = static_cast<double>(i) * cyclesPerFrame;
        x = (x - std::floor(x)) * 1024;
        const auto k = static_cast<std::size_t>(x);
        const auto f = static_cast<float>(x - static_cast<double>(k));
        b[i] *= shape[k] + f * (shape[k + 1] - shape[k]);
    }
}

// A sine whose pitch wanders by up to `wander` (a fraction) and back, `wanderCycles` times a
// loop; the wander averages to nothing, so the tone still closes on itself at the seam.
void addWanderingTone(Buffer& b, double hz, double amplitude, double wander, int wanderCycles) {
    const double f = wholeCycles(hz, b.size());
    const double seconds = static_cast<double>(b.size()) / kRate;
    const double fm = wanderCycles / seconds;
    const SineTable& sine = sineTable();
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase of f (1 + wander sin(2 pi fm t)) integrated from 0.
        const double cycles = f * t + f * wander / (kTwoPi * fm) * (1 - sine(fm * t + 0.25));
        b[i] += static_cast<float>(amplitude * sine(cycles));
    }
}

// A train of pressure pulses at a steady rate with a little roughness in strength.
Buffer pulseTrain(std::size_t n, Noise& noise, double hz, double rise, double decay,
                  double roughness) {
    Buffer b(n);
    const auto count = static_cast<long>(std::lround(hz * static_cast<double>(n) / kRate));
    const double period = static_cast<double>(n) / static_cast<double>(std::max(count, 1L));
    for (long k = 0; k < count; ++k) {
        const auto at = static_cast<long>((static_cast<double>(k) + 0.5) * period);
        addPulse(b, at, 1 + roughness * noise.bipolar(), rise, decay, true);
    }
    return b;
}

}  // namespace

// The big motor that drives the boat submerged: a clean electric whine over a mains-like
// hum and the hiss of the brushes. The game raises its pitch with the boat's speed.
Buffer electricMotor() {
    Noise noise(501);
    Buffer out = silence(1.0);
    const double slot = 330;  // armature slots passing the poles
    addSine(out, wholeCycles(slot, out.size()), 1.0);
    addSine(out, wholeCycles(slot * 2, out.size()), 0.45, 0.7);
    addSine(out, wholeCycles(slot * 3, out.size()), 0.22, 1.9);
    addSine(out, wholeCycles(slot * 4, out.size()), 0.1, 2.3);
    addSine(out, wholeCycles(slot * 4.5, out.size()), 0.16, 0.4);  // the reduction gear
    addSine(out, wholeCycles(100, out.size()), 0.35);
    addSine(out, wholeCycles(200, out.size()), 0.15, 1.1);
    // The armature's turning gives the whine a soft flutter.
    modulate(out, slot / 11, 0.08);

    Buffer brushes = bandNoise(out.size(), noise, 1800, 5000);
    modulate(brushes, slot / 11, 0.5, 3);
    normalise(out, 1);
    addScaled(out, std::move(brushes), 0.12);
    removeMean(out);
    return out;
}

// A four-funnel destroyer going hard: roaring boilers, the whine of the turbines and the
// beat of twin screws churning the water.
Buffer destroyerEngine() {
    Noise noise(502);
    const std::size_t n = static_cast<std::size_t>(frames(2.0));
    Buffer out(n);

    Buffer screws = bandNoise(n, noise, 180, 900);
    modulate(screws, 9, 0.75, 3);  // two three-bladed screws at 180 turns a minute
    addScaled(out, std::move(screws), 1.0);

    Buffer boilers = bandNoise(n, noise, 30, 160);
    modulate(boilers, 1.5, 0.12);
    addScaled(out, std::move(boilers), 0.8);

    Buffer turbine(n);
    addWanderingTone(turbine, 410, 1.0, 0.004, 1);
    addWanderingTone(turbine, 820, 0.35, 0.004, 1);
    addScaled(out, std::move(turbine), 0.16);

    Buffer wash = bandNoise(n, noise, 1500, 6000);
    modulate(wash, 0.5, 0.35);
    addScaled(out, std::move(wash), 0.18);
    removeMean(out);
    return out;
}

// A dreadnought: a deep, slow, heavy thrum of four great screws and a low roar.
Buffer dreadnoughtEngine() {
    Noise noise(503);
    const std::size_t n = static_cast<std::size_t>(frames(2.0));
    Buffer out(n);

    Buffer screws = bandNoise(n, noise, 60, 400);
    modulate(screws, 5, 0.7, 2.5);
    addScaled(out, std::move(screws), 1.0);

    Buffer roar = bandNoise(n, noise, 20, 90);
    modulate(roar, 1, 0.1);
    addScaled(out, std::move(roar), 1.0);

    Buffer thrum(n);
    addSine(thrum, wholeCycles(20, n), 1.0);
    addSine(thrum, wholeCycles(40, n), 0.5, 0.8);
    modulate(thrum, 5, 0.4);
    addScaled(out, std::move(thrum), 0.45);

    Buffer turbine(n);
    addWanderingTone(turbine, 180, 1.0, 0.003, 1);
    addScaled(out, std::move(turbine), 0.1);

    Buffer wash = bandNoise(n, noise, 900, 3500);
    modulate(wash, 0.5, 0.3);
    addScaled(out, std::move(wash), 0.12);
    removeMean(out);
    return out;
}

// A rotary-engined biplane: a rasping buzz of ninety firings a second, whirred by the
// propeller, with the rush of air.
Buffer aircraftEngine() {
    Noise noise(504);
    const std::size_t n = static_cast<std::size_t>(frames(1.0));
    Buffer out(n);

    Buffer firing = pulseTrain(n, noise, 90, 0.0003, 0.0025, 0.3);
    Buffer rasp = firing;
    filterLoop(firing, lowpass(1400, 0.9), highpass(70));
    addScaled(out, std::move(firing), 1.0);
    filterLoop(rasp, bandpass(2400, 2));
    addScaled(out, std::move(rasp), 0.3);

    modulate(out, 40, 0.28);  // two blades at twenty turns a second

    Buffer air = bandNoise(n, noise, 250, 3000);
    modulate(air, 40, 0.3);
    addScaled(out, std::move(air), 0.22);
    removeMean(out);
    return out;
}

// A steam pinnace or motor launch: a quick putter of a small engine and its wake.
Buffer launchMotor() {
    Noise noise(505);
    const std::size_t n = static_cast<std::size_t>(frames(1.0));
    Buffer out(n);

    Buffer putt = pulseTrain(n, noise, 14, 0.0008, 0.012, 0.15);
    Buffer pipe = putt;
    filterLoop(putt, lowpass(380, 1.0), highpass(45));
    addScaled(out, std::move(putt), 1.0);
    filterLoop(pipe, bandpass(650, 4));
    addScaled(out, std::move(pipe), 0.4);

    Buffer ticks = pulseTrain(n, noise, 28, 0.0002, 0.0012, 0.4);
    filterLoop(ticks, bandpass(3200, 2));
    addScaled(out, std::move(ticks), 0.12);

    Buffer wake = bandNoise(n, noise, 400, 4000);
    modulate(wake, 2, 0.3);
    addScaled(out, std::move(wake), 0.18);
    removeMean(out);
    return out;
}

}  // namespace tf::sounds
