/*
 * Reads the text of a tune into voices of notes, with pitches as frequencies and lengths in beats.
 * parseTune takes the statements in any order; each voice block is cut into tokens, which a
 * VoiceParser turns into a flat list of notes with the repeats written out. Once all voices are
 * read, the first one's length becomes the tune's length and the others must match it. Errors are
 * thrown through the SourceReader with the line they belong to.
 */
#include "tune.h"

#include "source_text.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace velmora::datatool {
namespace {

// Keeps its line number because a voice's tokens come from many lines, and an error has to name
// the right one.
struct Token {
    std::string text;
    int line = 0;
};

const std::map<std::string, Waveform>& waveformNames() {
    static const std::map<std::string, Waveform> names = {{"square", Waveform::Square},
                                                          {"pulse", Waveform::Pulse},
                                                          {"triangle", Waveform::Triangle},
                                                          {"sine", Waveform::Sine},
                                                          {"drums", Waveform::Drums}};
    return names;
}

// Semitones above the C of the same octave; E to F and B to the next C are single steps.
// Lower-case letters are not notes.
std::optional<int> semitoneOfLetter(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}

// Recursive parser for one voice. All levels of nested repeats share next_, which is not reset, so
// parse() is meant to be called once per object. The reader is held by reference and must outlive
// the parser.
class VoiceParser {
public:
    VoiceParser(const SourceReader& reader, std::vector<Token> tokens, Waveform waveform)
        : reader_(reader), tokens_(std::move(tokens)), waveform_(waveform) {}

    std::vector<Note> parse() { return parseSequence(nullptr); }

private:
    // Reads notes up to the end, or up to the "]xN" closing the repeat opened at `opener`.
    std::vector<Note> parseSequence(const Token* opener) {
        std::vector<Note> notes;
        while (next_ < tokens_.size()) {
            const Token& token = tokens_[next_++];
            if (token.text == "|") {
                continue; // bar lines only help the reader
            }
            if (token.text == "[") {
                // The inner call returns only after taking its "]" token, so the closer is the one
                // just before next_. "[ C4/4 [ E4/8 ]x2 ]x3" gives three notes a round and nine in
                // all.
                const std::vector<Note> repeated = parseSequence(&token);
                const int times = repeatCount(tokens_[next_ - 1]);
                for (int i = 0; i < times; ++i) {
                    notes.insert(notes.end(), repeated.begin(), repeated.end());
                }
            } else if (token.text.starts_with("]")) {
                // Only the outermost call has no opener, so a closer met there has no partner.
                if (opener == nullptr) {
                    reader_.fail(token.line, "\"" + token.text + "\" closes no \"[\"");
                }
                return notes;
            } else {
                notes.push_back(parseNote(token));
            }
        }
        // The tokens ran out inside a repeat; the error points at the "[" that was left open.
        if (opener != nullptr) {
            reader_.fail(opener->line, "\"[\" is never closed by \"]xN\"");
        }
        return notes;
    }

    int repeatCount(const Token& closer) const {
        if (!closer.text.starts_with("]x")) {
            reader_.fail(closer.line, "a repeat closes as \"]x2\", \"]x3\"...");
        }
        const int times = parseInteger(reader_, {closer.line, closer.text},
                                       std::string_view(closer.text).substr(2));
        // Zero or a negative count would drop the repeated notes without a word.
        if (times < 1) {
            reader_.fail(closer.line, "a repeat plays at least once");
        }
        return times;
    }

    Note parseNote(const Token& token) const {
        const std::size_t slash = token.text.find('/');
        if (slash == std::string::npos) {
            reader_.fail(token.line, "note \"" + token.text + "\" needs a length, like C4/8");
        }
        Note note;
        note.beats = parseLength(token, std::string_view(token.text).substr(slash + 1));
        const std::string_view sound = std::string_view(token.text).substr(0, slash);
        // Tested before the waveform, so rests are written the same way in drum and pitched
        // voices; the note keeps its default drum and frequency.
        if (sound == "r") {
            return note;
        }
        if (waveform_ == Waveform::Drums) {
            note.drum = parseDrum(token, sound);
        } else {
            note.frequency = parsePitch(token, sound);
        }
        return note;
    }

    double parseLength(const Token& token, std::string_view length) const {
        const bool dotted = length.ends_with('.');
        if (dotted) {
            length.remove_suffix(1);
        }
        const int division = parseInteger(reader_, {token.line, token.text}, length);
        if (division != 1 && division != 2 && division != 4 && division != 8 && division != 16) {
            reader_.fail(token.line, "note length must be 1, 2, 4, 8 or 16 (optionally dotted)");
        }
        // A quarter note is one beat: "8" gives 0.5 and "8." gives 0.75. The 4.0 avoids integer
        // division, which would make an eighth last 0.
        const double beats = 4.0 / division;
        return dotted ? beats * 1.5 : beats;
    }

    Drum parseDrum(const Token& token, std::string_view sound) const {
        if (sound == "k") {
            return Drum::Kick;
        }
        if (sound == "s") {
            return Drum::Snare;
        }
        if (sound == "h") {
            return Drum::HiHat;
        }
        reader_.fail(token.line, "drums play k (kick), s (snare), h (hi-hat) or r (rest)");
    }

    double parsePitch(const Token& token, std::string_view sound) const {
        // "/4" leaves an empty sound, so emptiness is tested before the first character is read.
        const std::optional<int> letter = sound.empty() ? std::nullopt : semitoneOfLetter(sound[0]);
        if (!letter) {
            reader_.fail(token.line,
                         "\"" + token.text + "\" is not a note like C4/4, F#3/8 or r/4");
        }
        int semitone = *letter;
        std::string_view rest = sound.substr(1);
        if (rest.starts_with('#') || rest.starts_with('b')) {
            // The shift may leave the octave, and the sum below still comes out right: B#4 is 60 +
            // 12 = 72, the same as C5, and Cb4 is 59, the same as B3.
            semitone += rest.front() == '#' ? 1 : -1;
            rest.remove_prefix(1);
        }
        const int octave = parseInteger(reader_, {token.line, token.text}, rest);
        if (octave < 1 || octave > 7) {
            reader_.fail(token.line, "octave must be between 1 and 7");
        }
        // MIDI numbering, with C4 at 60 and A4 at 69, tuned to 440 Hz. Each semitone multiplies
        // the frequency by the twelfth root of 2, so C4 is 440 * 2^(-9/12), about 261.6 Hz.
        const int midiNumber = 12 * (octave + 1) + semitone;
        return 440.0 * std::pow(2.0, (midiNumber - 69) / 12.0);
    }

    const SourceReader& reader_;
    std::vector<Token> tokens_;
    Waveform waveform_;
    std::size_t next_ = 0;
};

double lengthInBeats(const Voice& voice) {
    double beats = 0.0;
    for (const Note& note : voice.notes) {
        beats += note.beats;
    }
    return beats;
}

Voice parseVoice(SourceReader& reader, const SourceLine& opener) {
    const std::vector<std::string> words = splitWords(opener.text);
    if (words.size() != 4) {
        reader.fail(opener.number, "expected \"voice <name> <waveform> <volume>\"");
    }
    const auto waveform = waveformNames().find(words[2]);
    if (waveform == waveformNames().end()) {
        reader.fail(opener.number, "waveform must be square, pulse, triangle, sine or drums");
    }
    char* parsedUpTo = nullptr;
    const double volume = std::strtod(words[3].c_str(), &parsedUpTo);
    // strtod stops at the first character it cannot use, so anything left over, as in "0.5x", is
    // refused.
    if (*parsedUpTo != '\0' || volume <= 0.0 || volume > 1.0) {
        reader.fail(opener.number, "volume must be above 0 and at most 1");
    }
    std::vector<Token> tokens;
    for (const SourceLine& line : reader.readBlock(opener, BlockStyle::Statements)) {
        // Words of all lines go into one list, so a repeat may open on one line and close on
        // another.
        for (std::string& word : splitWords(line.text)) {
            tokens.push_back({std::move(word), line.number});
        }
    }
    // The opener's line is kept with the voice, because its length is compared only after the
    // whole file is read.
    Voice voice{words[1], waveform->second, volume, {}, opener.number};
    voice.notes = VoiceParser(reader, std::move(tokens), voice.waveform).parse();
    // A block holding only bar lines or empty repeats gets this far without an error.
    if (voice.notes.empty()) {
        reader.fail(opener.number, "voice \"" + voice.name + "\" has no notes");
    }
    return voice;
}

// Needs at least one voice, and tune.beats already set from the first.
void checkVoicesLoopTogether(const SourceReader& reader, const Tune& tune) {
    const Voice& first = tune.voices.front();
    for (const Voice& voice : tune.voices) {
        const double beats = lengthInBeats(voice);
        if (std::abs(beats - tune.beats) > 1e-9) {
            reader.fail(voice.line, "voice \"" + voice.name + "\" lasts " + std::to_string(beats) +
                                        " beats but \"" + first.name + "\" lasts " +
                                        std::to_string(tune.beats) + "; a loop needs them equal");
        }
    }
}

} // namespace

Tune parseTune(std::string_view text, const std::string& fileName) {
    SourceReader reader(text, fileName);
    Tune tune;
    while (!reader.atEnd()) {
        const SourceLine line = reader.nextStatement();
        const std::vector<std::string> words = splitWords(line.text);
        if (words[0] == "tempo" && words.size() == 2) {
            tune.beatsPerMinute = parseInteger(reader, line, words[1]);
            if (tune.beatsPerMinute < 40 || tune.beatsPerMinute > 240) {
                reader.fail(line.number, "tempo must be between 40 and 240 beats per minute");
            }
        } else if (words[0] == "voice") {
            tune.voices.push_back(parseVoice(reader, line));
        } else {
            reader.fail(line.number, "unknown statement \"" + words[0] + "\"");
        }
    }
    // Checked after the loop because tempo and voices may come in either order. An accepted tempo
    // is at least 40, so 0 means none was read.
    if (tune.beatsPerMinute == 0 || tune.voices.empty()) {
        reader.fail(1, "a tune needs a \"tempo\" and at least one \"voice\"");
    }
    // Must come before the check, which measures every voice against this length.
    tune.beats = lengthInBeats(tune.voices.front());
    checkVoicesLoopTogether(reader, tune);
    return tune;
}

// A beat lasts 60 / beatsPerMinute seconds, so 16 beats at 120 take 8 seconds. The tempo must not
// be 0, which parseTune ensures.
double tuneSeconds(const Tune& tune) {
    return tune.beats * 60.0 / tune.beatsPerMinute;
}

} // namespace velmora::datatool
