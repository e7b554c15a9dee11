#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::datatool {

enum class Waveform { Square, Pulse, Triangle, Sine, Drums };
enum class Drum { None, Kick, Snare, HiHat };

// A sound or a silence; a rest has neither frequency nor drum.
struct Note {
    double beats = 0.0;
    double frequency = 0.0;
    Drum drum = Drum::None;
};

struct Voice {
    std::string name;
    Waveform waveform = Waveform::Square;
    double volume = 0.0;
    std::vector<Note> notes;
    int line = 0;
};

// A looping score: every voice lasts the same number of beats, so the tune can wrap around.
struct Tune {
    int beatsPerMinute = 0;
    double beats = 0.0;
    std::vector<Voice> voices;
};

inline constexpr int kSampleRate = 22050;

Tune parseTune(std::string_view text, const std::string& fileName);

double tuneSeconds(const Tune& tune);

// 16-bit mono samples at kSampleRate.
std::vector<std::int16_t> renderTune(const Tune& tune);

} // namespace velmora::datatool
