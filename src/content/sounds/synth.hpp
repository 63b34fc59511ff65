#pragma once
// The workbench the game's sounds are made on: seeded noise, filters, resonators, envelopes.
//
// Loops are built to be periodic rather than trimmed: tones get whole cycles over the loop,
// events that run past the end wrap round to the start, and filters are warmed on the
// loop's tail so they enter the start in the state they leave the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace tf::synth {

inline constexpr int kRate = 44100;
using tf::kPi;
inline constexpr double kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

inline int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
inline Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(frames(seconds)));
}

// sin(2 pi cycles) from a table: within 1e-7 of std::sin, many times quicker.
class SineTable {
  public:
    SineTable();
    double operator()(double cycles) const {
        const double x = (cycles - std::floor(cycles)) * kSize;
        const auto i = static_cast<int>(x);
        const double f = x - i;
        return v_[i] + f * (v_[i + 1] - v_[i]);
    }

  private:
    static constexpr int kSize = 8192;
    double v_[kSize + 1];
};
const SineTable& sineTable();
inline double sinCycles(double cycles) {
    return sineTable()(cycles);
}
inline double cosCycles(double cycles) {
    return sinCycles(cycles + 0.25);
}

// The frequency nearest hz that fits a whole number of cycles (at least one) into a loop.
double wholeCycles(double hz, std::size_t loopFrames);

// xorshift64*: the same numbers on every machine and compiler, unlike <random>'s
// distributions.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
        for (int i = 0; i < 4; ++i) next();
    }
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2 * uniform() - 1; }
    // Roughly normal with unit variance (sum of four uniforms).
    double gauss() {
        return (uniform() + uniform() + uniform() + uniform() - 2.0) * 1.7320508075688772;
    }

  private:
    std::uint64_t state_;
};

// A second-order section (transposed direct form II).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    float operator()(double x) {
        const double y = b0 * x + z1;
        // Bracketed so the terms waiting for y are the last: the next sample is ready sooner.
        z1 = (b1 * x + z2) - a1 * y;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    void reset() { z1 = z2 = 0; }
};

Biquad lowpass(double hz, double q = 0.7071);
Biquad highpass(double hz, double q = 0.7071);
Biquad bandpass(double hz, double q);  // unity gain at hz
Biquad peaking(double hz, double q, double decibels);

// A gentle first-order low-pass, for smoothing control signals and warmth.
struct OnePole {
    double a = 0, z = 0;
    static OnePole lowpass(double hz) { return OnePole{1 - std::exp(-kTwoPi * hz / kRate), 0}; }
    float operator()(double x) {
        z += a * (x - z);
        return static_cast<float>(z);
    }
};

void filter(Buffer& b, Biquad f);
// Two filters in series, in one pass (twice as quick as one after the other).
void filter(Buffer& b, Biquad f1, Biquad f2);
// Filters a loop so that its end flows into its start.
void filterLoop(Buffer& b, Biquad f);
void filterLoop(Buffer& b, Biquad f1, Biquad f2);

Buffer whiteNoise(std::size_t count, Noise& noise);

// Adds src into dst from offset on; what runs past the end is dropped, or with wrap folds
// round to the start (for loops).
void mix(Buffer& dst, const Buffer& src, long offset, double gain, bool wrap = false);

// A struck resonance: amplitude * exp(-t / decaySeconds) * sin(2 pi hz t + phase), from
// offset on until it has died away.
void addMode(Buffer& dst, long offset, double hz, double amplitude, double decaySeconds,
             double phase = 0, bool wrap = false);
// A pressure pulse: a quick rise and an exponential fall, amplitude * (e^(-t/decay) -
// e^(-t/rise)) (peaking a little under amplitude), until it has died away.
void addPulse(Buffer& dst, long offset, double amplitude, double rise, double decay,
              bool wrap = false);
// A burst of white noise with a linear attack and an exponential decay.
void addNoiseBurst(Buffer& dst, Noise& noise, long offset, double amplitude, double attack,
                   double decay, bool wrap = false);
// A gliding tone: a sine whose pitch slides exponentially from startHz to endHz over
// `seconds`, starting quickly and dying away with `decay`. Bubbles, ricochets, blips.
void addChirp(Buffer& dst, long offset, double startHz, double endHz, double seconds,
              double amplitude, double decay, bool wrap = false);
// A steady sine over the whole buffer (give loops wholeCycles frequencies).
void addSine(Buffer& dst, double hz, double amplitude, double phase = 0);

// A slowly changing control signal f(t) (t in seconds) over n frames: evaluated every 16
// frames and joined by straight lines, as envelopes need no more.
template <class Curve>
Buffer sampleCurve(std::size_t n, Curve f) {
    constexpr std::size_t kStride = 16;
    Buffer b(n);
    double previous = f(0.0);
    for (std::size_t i = 0; i < n; i += kStride) {
        const double next = f(static_cast<double>(i + kStride) / kRate);
        const std::size_t end = std::min(n, i + kStride);
        for (std::size_t k = i; k < end; ++k) {
            const double u = static_cast<double>(k - i) / kStride;
            b[k] = static_cast<float>(previous + u * (next - previous));
        }
        previous = next;
    }
    return b;
}

// Multiplies in an envelope: env(t) for t in seconds from the start.
template <class Envelope>
void shape(Buffer& b, Envelope env) {
    const Buffer e = sampleCurve(b.size(), env);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= e[i];
}

// Attack then exponential decay.
inline double strike(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A smooth random curve that repeats after `period` seconds: `points` random values in
// [lo, hi] joined by periodic cubic interpolation. Wind gusts, engine wander.
class PeriodicCurve {
  public:
    PeriodicCurve(int points, double lo, double hi, double period, Noise& noise);
    double operator()(double t) const;

  private:
    std::vector<double> values_;
    double period_;
};

float peak(const Buffer& b);
void normalise(Buffer& b, float targetPeak);
// Adds `part`, first brought to a peak of 1, at `level` into `out` (over `out`'s length).
void addScaled(Buffer& out, Buffer part, double level);
void fadeIn(Buffer& b, double seconds);
void fadeOut(Buffer& b, double seconds);
// Rounds off the loudest peaks, tanh-style: a blast sounds bigger at the same peak level.
// Leaves the buffer with a peak of 1.
void softClip(Buffer& b, double drive);
// Removes a DC offset (a loop's average must be zero or the mixer hears a step).
void removeMean(Buffer& b);

}  // namespace tf::synth
