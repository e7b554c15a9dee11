/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples, with the numbers
 * written low byte first.
 */
#include "wav_file.h"

namespace velmora::datatool {
namespace {

// Writes the lowest byteCount bytes; 22050 in two bytes becomes 0x22, 0x56.
void appendLittleEndian(std::string& bytes, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::string encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint32_t bytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::string bytes = "RIFF";
    // Counts what follows this field: 4 bytes of form type, 24 of format chunk, 8 of data chunk
    // header, then the samples.
    appendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4); // size of the format chunk
    appendLittleEndian(bytes, 1, 2);  // PCM
    appendLittleEndian(bytes, 1, 2);  // mono
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * bytesPerSample, 4);
    appendLittleEndian(bytes, bytesPerSample, 2); // block align
    appendLittleEndian(bytes, 16, 2);             // bits per sample
    bytes += "data";
    appendLittleEndian(bytes, dataSize, 4);
    for (const std::int16_t sample : samples) {
        // Keeps the two's complement bits: -2 is written as FE FF.
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace velmora::datatool
