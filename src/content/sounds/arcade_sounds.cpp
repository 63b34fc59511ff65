// The wardroom's arcade machine talks in chip sounds: square and triangle voices, noise
// drums, volume in sixteen steps like the sound chips it imitates.
#include <algorithm>
#include <vector>

#include "content/sounds/sound_recipes.hpp"

namespace tf::sounds {
namespace {

using namespace synth;

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Softens the square's edges just enough that high notes do not alias into a hiss.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double square(double phase, double dt, double duty) {
    double v = phase < duty ? 1 : -1;
    v += polyBlep(phase, dt);
    double falling = phase + 1 - duty;
    falling -= std::floor(falling);
    v -= polyBlep(falling, dt);
    return v;
}

double triangle(double phase) {
    return 4 * std::fabs(phase - 0.5) - 1;
}

// Sixteen volume steps.
double chipVolume(double v) {
    return std::round(std::clamp(v, 0.0, 1.0) * 15) / 15;
}

enum class Wave { Pulse25, Pulse50, Triangle };

struct Note {
    int midi;
    int step;    // start, in sixteenth notes
    int length;  // in sixteenth notes
};

constexpr double kStepSeconds = 0.1;  // 150 beats a minute
constexpr int kSteps = 64;            // four bars

// Writes a voice's notes into out (a loop of kSteps steps).
void playVoice(Buffer& out, const std::vector<Note>& notes, Wave wave, double level,
               double sustain) {
    const std::size_t stepFrames = static_cast<std::size_t>(frames(kStepSeconds));
    // Each note's fall from its attack to the sustain level, in steps of 16 frames.
    std::vector<double> decay(static_cast<std::size_t>(frames(1.0)) / 16);
    for (std::size_t k = 0; k < decay.size(); ++k) {
        decay[k] = std::exp(-static_cast<double>(k * 16) / kRate / 0.08);
    }
    for (const Note& note : notes) {
        const double hz = midiHz(note.midi);
        const double dt = hz / kRate;
        const auto gate = static_cast<std::size_t>(0.92 * note.length * stepFrames);
        const std::size_t release = static_cast<std::size_t>(frames(0.012));
        const std::size_t start = static_cast<std::size_t>(note.step) * stepFrames;
        double phase = 0;
        for (std::size_t i = 0; i < gate; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double env = sustain + (1 - sustain) * decay[std::min(i / 16, decay.size() - 1)];
            if (t < 0.003) env *= t / 0.003;
            if (i + release > gate) env *= static_cast<double>(gate - i) / release;
            double v = 0;
            switch (wave) {
                case Wave::Pulse25:
                    v = square(phase, dt, 0.25);
                    break;
                case Wave::Pulse50:
                    v = square(phase, dt, 0.5);
                    break;
                case Wave::Triangle:
                    v = triangle(phase);
                    break;
            }
            out[(start + i) % out.size()] += static_cast<float>(level * env * v);
            phase += dt;
            phase -= std::floor(phase);
        }
    }
}

// Notes one after another from a (midi, length) list starting at step 0.
std::vector<Note> sequence(std::initializer_list<std::pair<int, int>> notes) {
    std::vector<Note> out;
    int step = 0;
    for (auto [midi, length] : notes) {
        out.push_back({midi, step, length});
        step += length;
    }
    return out;
}

}  // namespace

// A short sea-shanty of a tune in A minor, four bars round Am, F, C, G.
Buffer arcadeMusic() {
    Noise noise(1001);
    Buffer out(static_cast<std::size_t>(frames(kStepSeconds * kSteps)));

    enum : int {
        G4 = 67,
        A4 = 69,
        B4 = 71,
        C5 = 72,
        D5 = 74,
        E5 = 76,
        F5 = 77,
        G5 = 79,
        A5 = 81,
        B5 = 83,
        C6 = 84
    };
    const auto lead = sequence({
        {A4, 2}, {C5, 2}, {E5, 2}, {A5, 2}, {G5, 2}, {E5, 2}, {C5, 2}, {E5, 2},  // Am
        {F5, 3}, {E5, 1}, {D5, 2}, {C5, 2}, {A4, 4}, {C5, 2}, {D5, 2},           // F
        {E5, 2}, {G5, 2}, {C6, 2}, {B5, 2}, {A5, 2}, {G5, 2}, {E5, 2}, {G5, 2},  // C
        {D5, 3}, {E5, 1}, {D5, 2}, {B4, 2}, {G4, 2}, {B4, 2}, {D5, 2}, {E5, 2},  // G
    });
    playVoice(out, lead, Wave::Pulse25, 0.32, 0.6);

    const int roots[4] = {45, 41, 48, 43};  // A2, F2, C3, G2
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    std::vector<Note> bass, arp;
    for (int bar = 0; bar < 4; ++bar) {
        for (int k = 0; k < 8; ++k)
            bass.push_back({roots[bar] + (k % 2) * 12, bar * 16 + 2 * k, 2});
        const int order[4] = {0, 1, 2, 1};
        for (int k = 0; k < 16; ++k) arp.push_back({chords[bar][order[k % 4]], bar * 16 + k, 1});
    }
    playVoice(out, bass, Wave::Triangle, 0.5, 0.85);
    playVoice(out, arp, Wave::Pulse50, 0.09, 0.4);

    // Drums: a thump on one and three, a noise snare on two and four, ticks between.
    const long stepFrames = frames(kStepSeconds);
    Buffer hats(out.size()), snares(out.size());
    for (int step = 0; step < kSteps; ++step) {
        const long at = step * stepFrames;
        switch (step % 16) {
            case 0:
            case 8:
                addChirp(out, at, 170, 45, 0.11, 0.55, 0.06, true);
                break;
            case 4:
            case 12:
                addNoiseBurst(snares, noise, at, 1.0, 0.001, 0.05, true);
                break;
            default:
                if (step % 2 == 0) addNoiseBurst(hats, noise, at, 0.6, 0.0005, 0.012, true);
        }
    }
    filterLoop(snares, bandpass(1800, 0.8));
    filterLoop(hats, highpass(6500));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.45f * snares[i] + 0.35f * hats[i];
    removeMean(out);
    return out;
}

// The player's shot: a falling square-wave zap.
Buffer arcadeFire() {
    Noise noise(1002);
    Buffer out = silence(0.22);
    double phase = 0, hz = 1500;
    const double glide = std::pow(280.0 / 1500.0, 1.0 / static_cast<double>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const double dt = hz / kRate;
        out[i] = static_cast<float>(0.6 * chipVolume(1 - u) * square(phase, dt, 0.5));
        phase += dt;
        phase -= std::floor(phase);
        hz *= glide;
    }
    Buffer blip(out.size());
    addNoiseBurst(blip, noise, 0, 0.3, 0.0005, 0.01);
    mix(out, blip, 0, 1.0);
    fadeIn(out, 0.001);
    fadeOut(out, 0.01);
    return out;
}

// Something blown up on the little screen: crunchy stepped noise sinking in pitch over a
// falling thump.
Buffer arcadeExplosion() {
    Noise noise(1003);
    Buffer out = silence(0.9);
    double held = 0, hold = 0;
    double thumpPhase = 0, thumpHz = 130;
    const double thumpGlide = std::pow(40.0 / 130.0, 1.0 / (0.35 * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The noise is held for longer and longer: the crunch sinks.
        const double holdFrames = kRate / (7000 * std::exp(-t / 0.25) + 350);
        if ((hold -= 1) <= 0) {
            held = noise.bipolar();
            hold += holdFrames;
        }
        const double env = chipVolume(std::exp(-t / 0.22));
        double v = 0.7 * env * held;
        if (t < 0.35) {
            v += 0.45 * chipVolume(1 - t / 0.35) * square(thumpPhase, thumpHz / kRate, 0.5);
            thumpPhase += thumpHz / kRate;
            thumpPhase -= std::floor(thumpPhase);
            thumpHz *= thumpGlide;
        }
        out[i] = static_cast<float>(v);
    }
    filter(out, lowpass(9000));
    fadeIn(out, 0.001);
    fadeOut(out, 0.05);
    return out;
}

}  // namespace tf::sounds
