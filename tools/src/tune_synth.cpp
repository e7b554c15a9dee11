/*
 * Turns a score into 16-bit samples, working in floating point and converting only at the end.
 * renderTune sizes one buffer for the whole tune, and each voice in turn adds its notes to it,
 * shaped by an envelope for tones or by a decay for drums. The sum then goes through one low-pass
 * before it is scaled, clamped and rounded. Noise state belongs to a single voice's pass, so one
 * voice's drums do not alter another's.
 */
#include "tune.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::datatool {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic noise, so every build writes the very same drums.
class NoiseSource {
public:
    // Xorshift step: a nonzero state never becomes zero, so the result stays strictly between -1
    // and 1.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    // Must not be zero, since shifts and XORs would then yield zero forever.
    std::uint32_t state_ = 0x9E3779B9u;
};

double oscillator(Waveform waveform, double phase) {
    switch (waveform) {
    case Waveform::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Pulse:
        return phase < 0.25 ? 1.0 : -1.0;
    case Waveform::Triangle:
        // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
        return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Waveform::Sine:
    // A pitched note in a drum voice sounds as a sine.
    case Waveform::Drums:
        break;
    }
    return std::sin(kTwoPi * phase);
}

// A quick attack, a short fall to a sustained level and a fade that ends with the note,
// leaving a breath between notes and nothing hanging over the loop point.
double toneEnvelope(double time, double length) {
    constexpr double attack = 0.006;
    constexpr double decay = 0.09;
    constexpr double sustain = 0.6;
    // Short notes fade over 30% of their length: 0.1 s gives 0.03 s, while 0.2 s reaches the 0.05
    // cap.
    const double release = std::min(0.05, length * 0.3);
    double level = sustain;
    if (time < attack) {
        level = time / attack;
    } else if (time < attack + decay) {
        level = 1.0 - (1.0 - sustain) * (time - attack) / decay;
    }
    const double untilEnd = length - time;
    return untilEnd < release ? level * untilEnd / release : level;
}

double drumSample(Drum drum, double time, NoiseSource& noise, double& previousNoise) {
    switch (drum) {
    // The phase is the integral of 45 + 75 * exp(-time / 0.04), so the pitch glides from 120 Hz
    // towards 45 Hz without a jump.
    case Drum::Kick: {
        // The pitch falls quickly, which reads as a thump.
        const double phase = 45.0 * time + (120.0 - 45.0) * 0.04 * (1.0 - std::exp(-time / 0.04));
        return std::sin(kTwoPi * phase) * std::exp(-time / 0.12);
    }
    case Drum::Snare: {
        const double rattle = noise.next() * std::exp(-time / 0.08) * 0.7;
        const double body = std::sin(kTwoPi * 190.0 * time) * std::exp(-time / 0.05) * 0.4;
        return rattle + body;
    }
    case Drum::HiHat: {
        // Differencing white noise keeps only its bright part.
        const double current = noise.next();
        const double bright = (current - previousNoise) * 0.5;
        previousNoise = current;
        return bright * std::exp(-time / 0.025);
    }
    case Drum::None:
        break;
    }
    return 0.0;
}

void mixVoice(const Voice& voice, double secondsPerBeat, std::vector<double>& mix) {
    NoiseSource noise;
    double previousNoise = 0.0;
    double startBeat = 0.0;
    for (const Note& note : voice.notes) {
        // Both ends are rounded from the running beat total, so rounding errors do not add up and
        // a note starts where the previous one ended. At 120 beats per minute, beat 1 falls on
        // sample 11025.
        const auto first =
            static_cast<std::size_t>(std::lround(startBeat * secondsPerBeat * kSampleRate));
        startBeat += note.beats;
        const auto last = std::min(mix.size(), static_cast<std::size_t>(std::lround(
                                                   startBeat * secondsPerBeat * kSampleRate)));
        const double length = static_cast<double>(last - first) / kSampleRate;
        for (std::size_t sample = first; sample < last; ++sample) {
            const double time = static_cast<double>(sample - first) / kSampleRate;
            double value = 0.0;
            if (note.drum != Drum::None) {
                const double tail = std::min(1.0, (length - time) / 0.004); // no click at the cut
                value = drumSample(note.drum, time, noise, previousNoise) * tail;
            } else if (note.frequency > 0.0) {
                const double phase = std::fmod(time * note.frequency, 1.0);
                value = oscillator(voice.waveform, phase) * toneEnvelope(time, length);
            }
            mix[sample] += value * voice.volume;
        }
    }
}

} // namespace

std::vector<std::int16_t> renderTune(const Tune& tune) {
    const double secondsPerBeat = 60.0 / tune.beatsPerMinute;
    const auto sampleCount = static_cast<std::size_t>(std::lround(tuneSeconds(tune) * kSampleRate));
    std::vector<double> mix(sampleCount, 0.0);
    for (const Voice& voice : tune.voices) {
        mixVoice(voice, secondsPerBeat, mix);
    }
    // A gentle low-pass takes the edge off the square waves.
    const double smoothing = 1.0 - std::exp(-kTwoPi * 6000.0 / kSampleRate);
    double filtered = 0.0;
    std::vector<std::int16_t> samples;
    samples.reserve(sampleCount);
    for (const double value : mix) {
        filtered += smoothing * (value - filtered);
        // Voices can add up beyond full scale: a level of 1.2 becomes 1.08 and is clamped to 1, so
        // the cast below stays within 16 bits.
        const double clamped = std::clamp(filtered * 0.9, -1.0, 1.0);
        samples.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0)));
    }
    return samples;
}

} // namespace velmora::datatool
