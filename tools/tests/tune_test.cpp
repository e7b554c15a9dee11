/*
 * Exercises the path from score text to sound: parseTune turns the text into voices of notes,
 * renderTune turns those into 16-bit samples, and encodeWav puts a WAV header before them. The
 * expected lengths are worked out from tempo and note lengths, so a change to any stage shows up
 * as a wrong count, a wrong header field or a wrong sample. Malformed scores are compared by their
 * whole message, line number included.
 */
#include "source_text.h"
#include "tune.h"
#include "wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace velmora::datatool {
namespace {

std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int byteCount) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, shifting what it has before adding the next: 22 56 00 00 in
    // hex gives 0, 0, 0x56 and then 0x5622, which is 22050. The cast to unsigned char keeps a byte
    // of 0x80 or more from being sign-extended over the bytes already read.
    for (int i = byteCount - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Two bars at 120 beats per minute last exactly four seconds.
constexpr const char* kTinyScore = "tempo 120\n"
                                   "voice melodia square 0.3\n"
                                   "| C5/4 E5/4 G5/4 r/4 | [ C5/8 ]x4 C6/2\n"
                                   "end\n"
                                   "voice ritmo drums 0.2\n"
                                   "[ k/4 h/8 h/8 s/4 h/4 ]x2\n"
                                   "end\n";

TEST(Tune_Wav, TinyScore_HasPcmMonoHeaderAndExactLength) {
    const Tune tune = parseTune(kTinyScore, "tiny.txt");
    const std::string wav = encodeWav(renderTune(tune), kSampleRate);

    // Each voice adds up to eight beats of half a second: the melody has 4 + 4 x 0.5 + 2, the
    // drums 2 x (1 + 0.5 + 0.5 + 1 + 1). At 22050 samples a second that makes 88200 samples.
    const std::uint32_t samples = 4 * kSampleRate;
    // 44 header bytes and two bytes per sample come to 176444. The assertion stops the test on a
    // short file, since the reads below index the string unchecked.
    ASSERT_EQ(wav.size(), 44 + 2 * samples);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and of the size field itself, hence 36
    // and not 44.
    EXPECT_EQ(readLittleEndian(wav, 4, 4), 36 + 2 * samples);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLittleEndian(wav, 16, 4), 16u);
    EXPECT_EQ(readLittleEndian(wav, 20, 2), 1u); // PCM
    EXPECT_EQ(readLittleEndian(wav, 22, 2), 1u); // mono
    EXPECT_EQ(readLittleEndian(wav, 24, 4), 22050u);
    // Bytes per second: 22050 samples of one channel at two bytes each.
    EXPECT_EQ(readLittleEndian(wav, 28, 4), 44100u);
    EXPECT_EQ(readLittleEndian(wav, 32, 2), 2u);
    EXPECT_EQ(readLittleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(readLittleEndian(wav, 40, 4), 2 * samples);
}

TEST(Tune_Parse, RepeatsAndDottedLengthsAddUp) {
    const Tune tune =
        parseTune("tempo 60\nvoice a sine 0.5\n[ C4/8. C4/16 ]x3 r/4\nend\n", "t.txt");

    // Three rounds of two notes and the rest make seven entries, so a rest is kept as a note. In
    // beats that is 3 x (0.75 + 0.25) + 1 = 4, and at tempo 60 a beat lasts one second.
    ASSERT_EQ(tune.voices.front().notes.size(), 7u);
    EXPECT_DOUBLE_EQ(tune.beats, 4.0);
    EXPECT_DOUBLE_EQ(tuneSeconds(tune), 4.0);
    EXPECT_DOUBLE_EQ(tune.voices.front().notes[0].beats, 0.75);
    EXPECT_NEAR(tune.voices.front().notes[0].frequency, 261.63, 0.01);
}

TEST(Tune_Render, NotesSoundAndTheLoopPointIsSilent) {
    const std::vector<std::int16_t> samples = renderTune(parseTune(kTinyScore, "tiny.txt"));

    // Compares by size without sign, because the widest swing of a wave may be a negative sample.
    const auto loudest = std::max_element(samples.begin(), samples.end(),
                                          [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 3000);
    // Every note fades out before it ends, so wrapping around does not click.
    EXPECT_LT(std::abs(samples.back()), 200);
    EXPECT_LT(std::abs(samples.front()), 200);
}

TEST(Tune_Render, RestsAreSilence) {
    const std::vector<std::int16_t> samples =
        renderTune(parseTune("tempo 120\nvoice a square 1\nr/1\nend\n", "rest.txt"));

    // A whole rest is four beats, two seconds at this tempo. The length has to be asserted first,
    // because all_of also holds for an empty range.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(2 * kSampleRate));
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](auto s) { return s == 0; }));
}

struct MalformedScore {
    const char* description;
    std::string text;
    std::string expectedMessage;
};

class Tune_Malformed : public ::testing::TestWithParam<MalformedScore> {};

TEST_P(Tune_Malformed, FailsWithFileAndLine) {
    try {
        parseTune(GetParam().text, "tune.txt");
        // Reached only when parseTune returns normally. An exception other than SourceError is not
        // caught here and fails the test by itself.
        FAIL() << "accepted: " << GetParam().description;
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().expectedMessage);
    }
}

// The number after the file name is the line of the score at fault. Unequal voices are told at the
// later voice's own line, here 5, and an unclosed repeat at the line of its bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tune_Malformed,
    ::testing::Values(
        MalformedScore{
            "voices of different lengths",
            "tempo 120\nvoice a square 0.5\nC4/1\nend\nvoice b triangle 0.5\nC3/2\nend\n",
            "tune.txt:5: voice \"b\" lasts 2.000000 beats but \"a\" lasts 4.000000; a "
            "loop needs them equal"},
        MalformedScore{"unknown note", "tempo 120\nvoice a square 0.5\nC4/4 H4/4\nend\n",
                       "tune.txt:3: \"H4/4\" is not a note like C4/4, F#3/8 or r/4"},
        MalformedScore{"odd length", "tempo 120\nvoice a square 0.5\nC4/3\nend\n",
                       "tune.txt:3: note length must be 1, 2, 4, 8 or 16 (optionally dotted)"},
        MalformedScore{"pitched note on drums", "tempo 120\nvoice a drums 0.5\nC4/4\nend\n",
                       "tune.txt:3: drums play k (kick), s (snare), h (hi-hat) or r (rest)"},
        MalformedScore{"unclosed repeat", "tempo 120\nvoice a sine 0.5\n[ C4/4\nend\n",
                       "tune.txt:3: \"[\" is never closed by \"]xN\""},
        MalformedScore{"unknown waveform", "tempo 120\nvoice a saw 0.5\nC4/4\nend\n",
                       "tune.txt:2: waveform must be square, pulse, triangle, sine or drums"},
        MalformedScore{"no tempo", "voice a sine 0.5\nC4/4\nend\n",
                       "tune.txt:1: a tune needs a \"tempo\" and at least one \"voice\""}));

} // namespace
} // namespace velmora::datatool
