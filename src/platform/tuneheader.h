#pragma once

#include <string>

namespace platform {

// Readies a tune's bytes for the audio library, whose WAV and AIFF readers trust what the headers
// claim.
// - A claim of no sound channels, or of more than 255, throws GameError with the reason: the
//   library keeps the count in one byte and divides by it, so 0, 256 or 512 would stop the whole
//   program.
// - The chunks of titles, names, tags and loop points, which the game never uses, are renamed to
//   a filler chunk that the library skips: their readers run past their buffers on a false
//   length or count.
// Any other tune is left as it is.
void readyTuneForTheLibrary(std::string& bytes);

} // namespace platform
