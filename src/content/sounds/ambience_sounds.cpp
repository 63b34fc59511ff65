// The sea around the boat, both loops. Above: wind in gusts and waves washing along the
// hull. Below: the low hum of the pressure hull and the creaks of its frames under the sea's
// weight. Gusts and waves are placed round the loop so the seam falls anywhere unheard.
#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

Buffer loopNoise(std::size_t n, Noise& noise, Biquad f1, Biquad f2) {
    Buffer b = whiteNoise(n, noise);
    filterLoop(b, f1, f2);
    normalise(b, 1);
    return b;
}

// A creak of the hull's frames: the steel sticks and slips, a ragged train of ticks at a
// sliding rate, each ringing the frame's resonances.
Buffer creak(Noise& noise, double seconds, double lowHz, double highHz, double resonanceHz) {
    Buffer ticks = silence(seconds + 0.1);
    double t = 0;
    while (t < seconds) {
        const double u = t / seconds;
        const double rate = lowHz + (highHz - lowHz) * u;
        const double env = std::sin(kPi * u);
        addPulse(ticks, frames(t), env * noise.uniform(0.5, 1.0), 0.0002, 0.0012);
        t += (1 + 0.25 * noise.bipolar()) / rate;
    }
    Buffer out = ticks;
    filter(out, bandpass(resonanceHz, 9));
    Buffer second = ticks, third = ticks;
    filter(second, bandpass(resonanceHz * 1.83, 7));
    filter(third, bandpass(resonanceHz * 3.7, 5));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.6f * second[i] + 0.35f * third[i];
    normalise(out, 1);
    return out;
}

}  // namespace

Buffer ambienceAbove() {
    Noise noise(901);
    const double seconds = 8.0;
    const std::size_t n = static_cast<std::size_t>(frames(seconds));
    Buffer out(n);

    // Wind: a low rush, a whistle in the rigging and a hiss, each in its own gusts.
    PeriodicCurve gust(9, 0.35, 1.0, seconds, noise);
    PeriodicCurve whistle(13, 0.0, 1.0, seconds, noise);
    Buffer rush = loopNoise(n, noise, bandpass(320, 0.7), lowpass(900));
    Buffer sing = loopNoise(n, noise, bandpass(820, 6), bandpass(820, 4));
    // The wind's hiss and the waves' foam are one spray of noise, louder in gusts and as a
    // wave breaks.
    Buffer spray = loopNoise(n, noise, highpass(1800), lowpass(7000));
    const Buffer g = sampleCurve(n, gust);
    const Buffer w = sampleCurve(n, [&](double t) { return std::max(0.0, whistle(t) - 0.4); });
    for (std::size_t i = 0; i < n; ++i) {
        out[i] += g[i] * (0.55f * rush[i] + 0.25f * w[i] * sing[i] + 0.15f * spray[i]);
    }

    // Waves: each a swell of low water noise breaking into foam, round the loop.
    Buffer water = loopNoise(n, noise, lowpass(700, 0.8), highpass(60));
    Buffer wash(n), fizz(n);
    const int waves = 5;
    for (int k = 0; k < waves; ++k) {
        const double start = (k + noise.uniform(0.0, 0.6)) * seconds / waves;
        const double rise = noise.uniform(0.5, 0.8), fall = noise.uniform(0.6, 1.0);
        const double level = noise.uniform(0.6, 1.0);
        Buffer swell =
            sampleCurve(static_cast<std::size_t>(frames(rise + 5 * fall)), [&](double t) {
                return level * (t < rise ? (t / rise) * (t / rise) : std::exp(-(t - rise) / fall));
            });
        fadeOut(swell, fall);
        mix(wash, swell, frames(start), 1.0, true);
        mix(fizz, swell, frames(start + rise * 0.8), 1.0, true);
    }
    for (std::size_t i = 0; i < n; ++i) {
        out[i] += 0.5f * (0.25f + wash[i]) * water[i] + 0.22f * fizz[i] * spray[i];
    }
    removeMean(out);
    return out;
}

Buffer ambienceBelow() {
    Noise noise(902);
    const double seconds = 10.0;
    const std::size_t n = static_cast<std::size_t>(frames(seconds));
    Buffer out(n);

    // The pressure of the sea: a deep, slowly breathing hum.
    PeriodicCurve breath(7, 0.6, 1.0, seconds, noise);
    Buffer deep = loopNoise(n, noise, lowpass(70, 1.0), lowpass(90));
    Buffer hum(n);
    addSine(hum, wholeCycles(55, n), 0.5);
    addSine(hum, wholeCycles(110, n), 0.18, 0.9);
    addSine(hum, wholeCycles(165, n), 0.06, 2.1);
    Buffer murmur = loopNoise(n, noise, bandpass(240, 0.8), lowpass(500));
    const Buffer b = sampleCurve(n, breath);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = b[i] * (0.6f * deep[i] + 0.35f * hum[i] + 0.12f * murmur[i]);
    }

    // Creaks of the frames at odd moments, and one long groan of the hull.
    const double creaks[][5] = {
        // start, seconds, low rate, high rate, resonance
        {1.3, 0.55, 18, 45, 430},
        {4.1, 0.35, 30, 70, 610},
        {6.2, 0.8, 12, 30, 350},
        {8.7, 0.4, 25, 55, 520},
    };
    for (const auto& c : creaks) {
        mix(out, creak(noise, c[1], c[2], c[3], c[4]), frames(c[0]), 0.5, true);
    }
    mix(out, creak(noise, 1.6, 8, 16, 150), frames(2.6), 0.4, true);
    // A drip somewhere in the boat.
    addChirp(out, frames(5.4), 1300, 2100, 0.04, 0.08, 0.012, true);
    addChirp(out, frames(9.5), 1150, 1900, 0.04, 0.06, 0.012, true);
    removeMean(out);
    return out;
}

}  // namespace tf::sounds
