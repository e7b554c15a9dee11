#include "platform/tuneheader.h"

#include "platform/byteorder.h"
#include "platform/errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
namespace {

constexpr std::size_t formHeaderSize = 12; // "RIFF" or "FORM", the length, "WAVE" or "AIFF"
constexpr std::size_t chunkHeaderSize = 8; // the chunk's name and length
constexpr unsigned mostChannelsTheLibraryHolds = 255;

void checkChannels(std::uint64_t channels) {
    if (channels == 0 || channels > mostChannelsTheLibraryHolds) {
        throw GameError("the tune's header claims " + std::to_string(channels) + " sound channels");
    }
}

// The library reads each format chunk it meets and keeps the last; each is checked here, as a file
// with two was not made for the game. It walks from chunk to chunk by their lengths alone, without
// the padding byte after an odd one, and stops at a length of zero: the walk here sees the same
// chunks.
void checkWaveChannels(std::string_view bytes) {
    constexpr std::size_t channelsAt = 2;
    constexpr std::size_t smallestFormat = 16;
    std::size_t at = formHeaderSize;
    while (at + chunkHeaderSize <= bytes.size()) {
        const auto name = bytes.substr(at, 4);
        const std::size_t length = littleEndian(bytes, at + 4, 4);
        if (length == 0) {
            return;
        }
        const auto body = at + chunkHeaderSize;
        if (name == "fmt " && length >= smallestFormat && body + smallestFormat <= bytes.size()) {
            checkChannels(littleEndian(bytes, body + channelsAt, 2));
        }
        at = body + length;
    }
}

// An AIFF's chunks are padded to an even length. The library reads each common chunk it meets,
// however short it says it is.
void checkAiffChannels(std::string_view bytes) {
    constexpr std::size_t commonChunkSize = 18;
    std::size_t at = formHeaderSize;
    while (at + chunkHeaderSize <= bytes.size()) {
        const auto name = bytes.substr(at, 4);
        const std::size_t length = bigEndian(bytes, at + 4, 4);
        const auto body = at + chunkHeaderSize;
        if (name == "COMM" && body + commonChunkSize <= bytes.size()) {
            checkChannels(bigEndian(bytes, body, 2));
        }
        at = body + length + length % 2;
    }
}

} // namespace

void checkTuneHeader(std::string_view bytes) {
    if (bytes.size() < formHeaderSize) {
        return;
    }
    const auto form = bytes.substr(0, 4);
    const auto kind = bytes.substr(8, 4);
    if (form == "RIFF" && kind == "WAVE") {
        checkWaveChannels(bytes);
    } else if (form == "FORM" && (kind == "AIFF" || kind == "AIFC")) {
        checkAiffChannels(bytes);
    }
}

} // namespace platform
