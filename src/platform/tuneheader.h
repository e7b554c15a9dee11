#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// A tune's bytes as the checks below read and change them.
class TuneBytes {
public:
    virtual ~TuneBytes() = default;
    virtual std::size_t size() const = 0;
    // The count bytes from offset on, which lie within the tune; the view lasts until the next
    // call.
    virtual std::string_view bytesAt(std::size_t offset, std::size_t count) = 0;
    // Writes the four letters of a chunk's name at offset.
    virtual void rename(std::size_t offset, std::string_view name) = 0;

protected:
    TuneBytes() = default;
    TuneBytes(const TuneBytes&) = default;
    TuneBytes& operator=(const TuneBytes&) = default;
};

// Readies a tune's bytes for the audio library, whose WAV and AIFF readers trust what the headers
// claim.
// - A claim of no sound channels, or of more than 255, throws GameError with the reason: the
//   library keeps the count in one byte and divides by it, so 0, 256 or 512 would stop the whole
//   program.
// - The chunks of titles, names, tags and loop points, which the game never uses, are renamed to
//   a filler chunk that the library skips: their readers run past their buffers on a false
//   length or count.
// Any other tune is left as it is. Only the headers are read: the form's, each chunk's and the
// format chunk's.
void readyTuneForTheLibrary(TuneBytes& tune);

} // namespace platform
