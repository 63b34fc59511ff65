/*
 * Generates and shapes sample buffers: generators add tones, pulses and noise into a buffer,
 * biquads filter it, and level helpers finish it. Events share one scheme: startIndex places the
 * first sample, then the loop either wraps at the buffer's end or stops there. Filters are passed
 * by value, so each call works on its own copy of the state. Noise is passed by reference, so the
 * order and number of draws decide what later sounds get from the same generator.
 */
#include "content/sounds/synth.hpp"

#include <algorithm>
#include <limits>

namespace tf::synth {
namespace {

// Coefficients from the usual bilinear-transform formulas for analogue prototypes.
struct Prototype {
    double w, cosw, alpha;
};

Prototype prototype(double hz, double q) {
    // Keeps the corner strictly between 0 and half the sample rate, so sin(w) stays positive and,
    // with a positive q, the poles stay inside the unit circle. A request for 30000 Hz becomes
    // 21609 Hz.
    hz = std::clamp(hz, 1.0, kRate * 0.49);
    const double w = kTwoPi * hz / kRate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}

// Divides through by a0 because Biquad assumes it is 1. The state z1 and z2 keeps its zero
// default, so a new filter starts at rest.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

SineTable::SineTable() {
    // Runs to kSize inclusive: the extra last entry closes the circle, so interpolation can read
    // v_[i + 1] without wrapping.
    for (int i = 0; i <= kSize; ++i) v_[i] = std::sin(kTwoPi * i / kSize);
}

const SineTable& sineTable() {
    // Built on first use; the language guarantees this happens once even when several threads
    // building sounds arrive together.
    static const SineTable table;
    return table;
}

double wholeCycles(double hz, std::size_t loopFrames) {
    const double seconds = static_cast<double>(loopFrames) / kRate;
    // For a loop of 88200 frames (2 s), 410.3 Hz gives 820.6 cycles, rounded to 821, so 410.5 Hz
    // is returned. A very low pitch still gets one cycle. loopFrames must not be zero, as seconds
    // is a divisor.
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return cycles / seconds;
}

Biquad lowpass(double hz, double q) {
    const auto p = prototype(hz, q);
    return normalised((1 - p.cosw) / 2, 1 - p.cosw, (1 - p.cosw) / 2, 1 + p.alpha, -2 * p.cosw,
                      1 - p.alpha);
}

Biquad highpass(double hz, double q) {
    const auto p = prototype(hz, q);
    return normalised((1 + p.cosw) / 2, -(1 + p.cosw), (1 + p.cosw) / 2, 1 + p.alpha, -2 * p.cosw,
                      1 - p.alpha);
}

Biquad bandpass(double hz, double q) {
    const auto p = prototype(hz, q);
    return normalised(p.alpha, 0, -p.alpha, 1 + p.alpha, -2 * p.cosw, 1 - p.alpha);
}

Biquad peaking(double hz, double q, double decibels) {
    const auto p = prototype(hz, q);
    // Divided by 40, not 20, because a is applied twice, above and below: the gain at hz is a
    // squared. For 6 dB, a is about 1.41 and the gain about 2.
    const double a = std::pow(10.0, decibels / 40);
    return normalised(1 + p.alpha * a, -2 * p.cosw, 1 - p.alpha * a, 1 + p.alpha / a, -2 * p.cosw,
                      1 - p.alpha / a);
}

void filter(Buffer& b, Biquad f) {
    for (float& s : b) s = f(s);
}

void filter(Buffer& b, Biquad f1, Biquad f2) {
    for (float& s : b) s = f2(f1(s));
}

namespace {

// Samples until the filter's memory of its start has fallen 120 dB: the slowest pole's radius
// decides (a1, a2 are the coefficients of z^2 + a1 z + a2).
std::size_t settlingFrames(const Biquad& f) {
    const double disc = f.a1 * f.a1 - 4 * f.a2;
    double radius;
    // Complex poles are a conjugate pair whose product is a2, so both have radius sqrt(a2). Real
    // poles differ, and the larger one decays more slowly.
    if (disc < 0) {
        radius = std::sqrt(std::max(f.a2, 0.0));
    } else {
        const double root = std::sqrt(disc);
        radius = std::max(std::fabs(-f.a1 + root), std::fabs(-f.a1 - root)) / 2;
    }
    // Such a filter never forgets its start, so the answer is the largest count, which callers cut
    // down to the buffer's length.
    if (radius >= 1) return std::numeric_limits<std::size_t>::max();
    if (radius <= 1e-9) return 4;
    // Solves radius^n = 1e-6 for n. A radius of 0.99 gives 1374, plus 4 spare frames.
    return static_cast<std::size_t>(std::log(1e-6) / std::log(radius)) + 4;
}

}  // namespace

void filterLoop(Buffer& b, Biquad f) {
    // The filter runs over the loop's tail first, long enough to forget its zero start.
    const std::size_t warm = std::min(b.size(), settlingFrames(f));
    // The output is thrown away: this pass only fills the filter's state, and b must stay
    // unfiltered for the real pass.
    for (std::size_t i = b.size() - warm; i < b.size(); ++i) f(b[i]);
    for (float& s : b) s = f(s);
}

void filterLoop(Buffer& b, Biquad f1, Biquad f2) {
    // The second filter hears the first one's warmed output while it warms.
    const std::size_t warm1 = std::min(b.size(), settlingFrames(f1));
    // The inner min also keeps the sum from overflowing when settlingFrames returns its largest
    // value.
    const std::size_t warm = std::min(b.size(), warm1 + std::min(b.size(), settlingFrames(f2)));
    for (std::size_t i = b.size() - warm; i < b.size(); ++i) f2(f1(b[i]));
    for (float& s : b) s = f2(f1(s));
}

Buffer whiteNoise(std::size_t count, Noise& noise) {
    Buffer b(count);
    // Two samples from each draw: both halves of the generator's output are good.
    constexpr float kScale = 1.0f / 2147483648.0f;
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const std::uint64_t r = noise.next();
        b[i] = static_cast<float>(static_cast<std::int32_t>(r & 0xffffffffu)) * kScale;
        b[i + 1] = static_cast<float>(static_cast<std::int32_t>(r >> 32)) * kScale;
    }
    // An odd count spends one more draw on the last sample, so count samples cost (count + 1) / 2
    // draws, rounded down.
    if (i < count) b[i] = static_cast<float>(noise.bipolar());
    return b;
}

namespace {

// Where an event starting at offset lands in a buffer of n frames: wrapped into [0, n) for a
// loop; for a one-shot the first index kept (events may start before the buffer).
long startIndex(long offset, long n, bool wrap) {
    if (!wrap) return offset;
    // The remainder keeps the sign of offset: -3 in a loop of 10 stays -3, and adding n gives 7.
    offset %= n;
    return offset < 0 ? offset + n : offset;
}

}  // namespace

void mix(Buffer& dst, const Buffer& src, long offset, double gain, bool wrap) {
    const auto n = static_cast<long>(dst.size());
    const auto m = static_cast<long>(src.size());
    if (n == 0) return;
    const auto g = static_cast<float>(gain);
    // In runs that do not cross the end of dst, so the adds go several at a time.
    long i = 0, j = startIndex(offset, n, wrap);
    if (j < 0) {
        // A one-shot that starts early loses its head: offset -100 begins at src[100].
        i = -j;
        j = 0;
    }
    while (i < m) {
        // With 1000 frames in dst, 500 in src and offset 800, wrapping adds 200 frames at the end
        // and then 300 from the start. A src longer than dst goes round repeatedly. For a one-shot
        // starting past the end, run is negative and nothing is added.
        const long run = std::min(m - i, n - j);
        float* d = dst.data() + j;
        const float* s = src.data() + i;
        for (long k = 0; k < run; ++k) d[k] += g * s[k];
        i += run;
        if (!wrap) break;
        j = 0;
    }
}

void addMode(Buffer& dst, long offset, double hz, double amplitude, double decaySeconds,
             double phase, bool wrap) {
    const auto n = static_cast<long>(dst.size());
    // At half the sample rate or above the tone would alias to another pitch, so it is left out.
    if (n == 0 || hz <= 0 || hz >= kRate / 2.0 || decaySeconds <= 0) return;
    // The recurrence y[k] = 2 r cos(w) y[k-1] - r^2 y[k-2] rings a damped sine for a few
    // multiplications a sample.
    const double w = kTwoPi * hz / kRate;
    const double r = std::exp(-1.0 / (decaySeconds * kRate));
    const double c = 2 * r * std::cos(w), r2 = r * r;
    // Stepping back one sample turns the phase back by w and undoes one step of decay, hence the
    // division by r.
    double y1 = amplitude * std::sin(phase - w) / r;  // the value "one sample before"
    double y0 = amplitude * std::sin(phase);
    // Until the ring is 80 dB down.
    const long length = static_cast<long>(decaySeconds * 9.2 * kRate) + 1;
    long j = startIndex(offset, n, wrap);
    for (long k = 0; k < length; ++k, ++j) {
        if (j >= n) {
            if (!wrap) return;
            j -= n;
        }
        // Before the buffer begins, nothing is stored but the recurrence still advances, so the
        // ring enters at the right point of its decay.
        if (j >= 0) dst[static_cast<std::size_t>(j)] += static_cast<float>(y0);
        const double y = c * y0 - r2 * y1;
        y1 = y0;
        y0 = y;
    }
}

void addPulse(Buffer& dst, long offset, double amplitude, double rise, double decay, bool wrap) {
    const auto n = static_cast<long>(dst.size());
    // With decay equal to rise the two exponentials cancel, and with decay shorter the pulse would
    // turn upside down.
    if (n == 0 || rise <= 0 || decay <= rise) return;
    const double kf = std::exp(-1.0 / (decay * kRate)), kr = std::exp(-1.0 / (rise * kRate));
    double fall = amplitude, up = amplitude;
    const long length = static_cast<long>(decay * 9.2 * kRate) + 1;
    long j = startIndex(offset, n, wrap);
    for (long k = 0; k < length; ++k, ++j) {
        if (j >= n) {
            if (!wrap) return;
            j -= n;
        }
        if (j >= 0) dst[static_cast<std::size_t>(j)] += static_cast<float>(fall - up);
        fall *= kf;
        up *= kr;
    }
}

void addNoiseBurst(Buffer& dst, Noise& noise, long offset, double amplitude, double attack,
                   double decay, bool wrap) {
    const auto n = static_cast<long>(dst.size());
    if (n == 0 || decay <= 0) return;
    // At least one frame, so the ramp below never divides by zero.
    const long attackFrames = std::max(1L, static_cast<long>(attack * kRate));
    const double k = std::exp(-1.0 / (decay * kRate));
    const long length = attackFrames + static_cast<long>(decay * 9.2 * kRate) + 1;
    double level = amplitude;
    long j = startIndex(offset, n, wrap);
    for (long i = 0; i < length; ++i, ++j) {
        if (j >= n) {
            if (!wrap) return;
            j -= n;
        }
        double g = level;
        if (i < attackFrames) {
            g = amplitude * static_cast<double>(i) / static_cast<double>(attackFrames);
        } else {
            level *= k;
        }
        // The draw happens only for frames that are stored, so a one-shot starting before the
        // buffer uses fewer numbers from noise.
        if (j >= 0) dst[static_cast<std::size_t>(j)] += static_cast<float>(g * noise.bipolar());
    }
}

void addChirp(Buffer& dst, long offset, double startHz, double endHz, double seconds,
              double amplitude, double decay, bool wrap) {
    const auto n = static_cast<long>(dst.size());
    if (n == 0 || seconds <= 0 || startHz <= 0 || endHz <= 0 || decay <= 0) return;
    const long length = static_cast<long>(seconds * kRate);
    // The ratio per sample, so the pitch falls by equal musical steps: from 800 to 200 Hz it
    // passes 400 Hz halfway through.
    const double glide = std::pow(endHz / startHz, 1.0 / static_cast<double>(length));
    const double fall = std::exp(-1.0 / (decay * kRate));
    const long attack = std::min(length, static_cast<long>(0.001 * kRate) + 1);
    const SineTable& sine = sineTable();
    double hz = startHz, cycles = 0, level = amplitude;
    long j = startIndex(offset, n, wrap);
    for (long k = 0; k < length; ++k, ++j) {
        if (j >= n) {
            if (!wrap) return;
            j -= n;
        }
        double g = level;
        if (k < attack) g *= static_cast<double>(k) / static_cast<double>(attack);
        // The last millisecond fades so the tone ends without a tick.
        if (length - k < attack) g *= static_cast<double>(length - k) / static_cast<double>(attack);
        if (j >= 0) dst[static_cast<std::size_t>(j)] += static_cast<float>(g * sine(cycles));
        // Phase is accumulated rather than computed from the time, so a changing pitch bends the
        // wave without a jump.
        cycles += hz / kRate;
        hz *= glide;
        level *= fall;
    }
}

void addSine(Buffer& dst, double hz, double amplitude, double phase) {
    // A rotating phasor, renormalised now and then so it neither grows nor fades.
    const double w = kTwoPi * hz / kRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double re = std::cos(phase), im = std::sin(phase);
    for (std::size_t i = 0; i < dst.size(); ++i) {
        dst[i] += static_cast<float>(amplitude * im);
        // Held in a temporary because the next line still needs the old re.
        const double nre = re * cw - im * sw;
        im = re * sw + im * cw;
        re = nre;
        if ((i & 1023) == 1023) {
            const double m = 1 / std::sqrt(re * re + im * im);
            re *= m;
            im *= m;
        }
    }
}

PeriodicCurve::PeriodicCurve(int points, double lo, double hi, double period, Noise& noise)
    : values_(static_cast<std::size_t>(std::max(points, 1))), period_(period) {
    for (double& v : values_) v = noise.uniform(lo, hi);
}

double PeriodicCurve::operator()(double t) const {
    const auto n = static_cast<long>(values_.size());
    double x = t / period_ * static_cast<double>(n);
    // Brings x into one period, for negative t too. With 8 points over 4 s, t = 5 gives x = 10,
    // which wraps to 2 and returns values_[2]. Between points the cubic can overshoot the range
    // the values were drawn from.
    x -= std::floor(x / static_cast<double>(n)) * static_cast<double>(n);
    const auto i = static_cast<long>(x);
    const double f = x - static_cast<double>(i);
    auto at = [&](long k) { return values_[static_cast<std::size_t>(((k % n) + n) % n)]; };
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Catmull-Rom.
    return p1 + 0.5 * f *
                    (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
}

float peak(const Buffer& b) {
    // Eight running maxima side by side, which the compiler turns into vector code.
    float p[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= b.size(); i += 8) {
        for (int k = 0; k < 8; ++k) {
            const float a = std::fabs(b[i + k]);
            p[k] = a > p[k] ? a : p[k];
        }
    }
    for (; i < b.size(); ++i) p[0] = std::max(p[0], std::fabs(b[i]));
    return *std::max_element(p, p + 8);
}

void normalise(Buffer& b, float targetPeak) {
    const float p = peak(b);
    // Silence, or an empty buffer, has no peak to scale by and is left as it is.
    if (p <= 0) return;
    const float g = targetPeak / p;
    for (float& s : b) s *= g;
}

void addScaled(Buffer& out, Buffer part, double level) {
    // part is a by-value copy, so scaling it leaves the caller's buffer alone unless it was moved
    // in. It must be at least as long as out.
    normalise(part, 1);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(level) * part[i];
}

void fadeIn(Buffer& b, double seconds) {
    const auto n = std::min<std::size_t>(b.size(), static_cast<std::size_t>(frames(seconds)));
    for (std::size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Buffer& b, double seconds) {
    const auto n = std::min<std::size_t>(b.size(), static_cast<std::size_t>(frames(seconds)));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last sample becomes exactly zero.
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void softClip(Buffer& b, double drive) {
    normalise(b, 1);
    // Brings full scale back to 1 after the curve. With drive 2, a sample of 0.5 rises to about
    // 0.79 while 1 stays 1. drive must not be zero.
    const double scale = 1 / std::tanh(drive);
    for (float& s : b) s = static_cast<float>(std::tanh(drive * s) * scale);
}

void removeMean(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (float s : b) sum += s;
    // Shifting the samples can change the peak, so any exact level must be set afterwards, as
    // makeSound does.
    const auto mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
}

}  // namespace tf::synth
