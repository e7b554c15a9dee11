#pragma once

#include <string_view>

namespace platform {

// Throws GameError with the reason when a WAV or AIFF tune's header claims what the audio library
// cannot survive: it keeps the number of sound channels in one byte and divides by it, so a claim
// of 0, 256 or 512 channels would stop the whole program. Any other tune is left to the library.
void checkTuneHeader(std::string_view bytes);

} // namespace platform
