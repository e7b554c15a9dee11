#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::datatool {

// A plain 16-bit PCM mono RIFF/WAVE file.
std::string encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace velmora::datatool
