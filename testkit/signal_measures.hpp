#pragma once
// Measuring what came out of the mixer: levels, tone strengths, frequencies.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio.hpp"

namespace tf::test {

inline constexpr int kRate = 44100;

inline int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> channel(const std::vector<float>& stereo, int which) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + which];
    return out;
}

// The part [fromSeconds, toSeconds) of a mono signal.
inline std::vector<float> slice(const std::vector<float>& x, double fromSeconds, double toSeconds) {
    const auto from = std::min<std::size_t>(x.size(), frames(fromSeconds));
    const auto to = std::min<std::size_t>(x.size(), frames(toSeconds));
    return {x.begin() + static_cast<long>(from), x.begin() + static_cast<long>(std::max(from, to))};
}

inline double rms(const std::vector<float>& x) {
    if (x.empty()) return 0;
    double sum = 0;
    for (float s : x) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

inline double peakOf(const std::vector<float>& x) {
    double p = 0;
    for (float s : x) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

// Amplitude of the sine at hz in x (a single-bin Fourier transform over a Hann window).
inline double toneAmplitude(const std::vector<float>& x, double hz) {
    if (x.empty()) return 0;
    double re = 0, im = 0, windowSum = 0;
    const double n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        re += w * x[i] * std::cos(phase);
        im += w * x[i] * std::sin(phase);
        windowSum += w;
    }
    return 2 * std::sqrt(re * re + im * im) / windowSum;
}

// Power spectrum averaged over half-overlapping Hann windows of 4096 samples (a shorter
// signal is padded); bin k is k * kRate / 4096 Hz.
inline std::vector<double> powerSpectrum(const std::vector<float>& x) {
    constexpr std::size_t n = 4096;
    std::vector<double> power(n / 2, 0.0);
    for (std::size_t start = 0; start == 0 || start + n <= x.size(); start += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n && start + i < x.size(); ++i) {
            const double w =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
            a[i] = w * x[start + i];
        }
        for (std::size_t i = 1, j = 0; i < n; ++i) {  // radix-2 transform
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> w = 1;
                for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                    const auto u = a[i + k], v = a[i + k + len / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        for (std::size_t k = 0; k < n / 2; ++k) power[k] += std::norm(a[k]);
    }
    return power;
}

// The share of the signal's power between loHz and hiHz.
inline double bandShare(const std::vector<float>& x, double loHz, double hiHz) {
    const std::vector<double> p = powerSpectrum(x);
    double in = 0, all = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double hz = static_cast<double>(k) * kRate / 4096;
        all += p[k];
        if (hz >= loHz && hz < hiHz) in += p[k];
    }
    return all > 0 ? in / all : 0;
}

// The signal's power at and above hz (the sum of its spectrum's bins there).
inline double powerAbove(const std::vector<float>& x, double hz) {
    const std::vector<double> p = powerSpectrum(x);
    double sum = 0;
    for (std::size_t k = 1; k < p.size(); ++k)
        if (static_cast<double>(k) * kRate / 4096 >= hz) sum += p[k];
    return sum;
}

// The power-weighted mean frequency: where the sound sits, bright or deep.
inline double spectralCentroid(const std::vector<float>& x) {
    const std::vector<double> p = powerSpectrum(x);
    double weighted = 0, all = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        weighted += p[k] * static_cast<double>(k) * kRate / 4096;
        all += p[k];
    }
    return all > 0 ? weighted / all : 0;
}

// Frequency from upward zero crossings, interpolated between samples.
inline double zeroCrossingHz(const std::vector<float>& x) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) / ((last - first) / kRate);
}

// A sine clip; loops cleanly when hz * seconds is whole.
inline std::shared_ptr<const AudioClip> sineClip(double hz, double seconds, float amplitude,
                                                 std::string name = "sine") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.resize(static_cast<std::size_t>(frames(seconds)));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                                   static_cast<double>(i) / kRate));
    }
    return clip;
}

}  // namespace tf::test
