#include "platform/tuneheader.h"

#include "platform/byteorder.h"
#include "platform/errors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t formHeaderSize = 12; // "RIFF" or "FORM", the length, "WAVE" or "AIFF"
constexpr std::size_t chunkHeaderSize = 8; // the chunk's name and length
constexpr std::size_t nameSize = 4;
constexpr unsigned mostChannelsTheLibraryHolds = 255;
constexpr std::string_view filler = "JUNK";

enum class Form { wave, aiff };

struct Layout {
    std::string_view formatChunk;
    std::size_t channelsAt;     // in the format chunk's body
    std::size_t formatReadSize; // what the library reads of the format chunk's body
    std::span<const std::string_view> chunksReadWhole;
};

// A WAV's names, tags and loop points; an AIFF's name, author, copyright and tags.
constexpr std::array<std::string_view, 3> waveChunksReadWhole{"LIST", "smpl", "id3 "};
constexpr std::array<std::string_view, 4> aiffChunksReadWhole{"NAME", "AUTH", "(c) ", "ID3 "};
constexpr Layout waveLayout{"fmt ", 2, 16, waveChunksReadWhole};
constexpr Layout aiffLayout{"COMM", 0, 18, aiffChunksReadWhole};

std::optional<Form> formOf(std::string_view bytes) {
    if (bytes.size() < formHeaderSize) {
        return std::nullopt;
    }
    const auto form = bytes.substr(0, nameSize);
    const auto kind = bytes.substr(8, nameSize);
    if (form == "RIFF" && kind == "WAVE") {
        return Form::wave;
    }
    if (form == "FORM" && (kind == "AIFF" || kind == "AIFC")) {
        return Form::aiff;
    }
    return std::nullopt;
}

// Where each chunk starts, in the order the library meets them. In a WAV it goes from chunk to
// chunk by their lengths alone, without the padding byte after an odd one, and stops at a length
// of zero; an AIFF's chunks are padded to an even length.
std::vector<std::size_t> chunksAsTheLibraryWalksThem(std::string_view bytes, Form form) {
    std::vector<std::size_t> chunks;
    std::size_t at = formHeaderSize;
    while (at + chunkHeaderSize <= bytes.size()) {
        if (form == Form::wave) {
            const auto length = littleEndian(bytes, at + nameSize, 4);
            if (length == 0) {
                break;
            }
            chunks.push_back(at);
            at += chunkHeaderSize + length;
        } else {
            const auto length = bigEndian(bytes, at + nameSize, 4);
            chunks.push_back(at);
            at += chunkHeaderSize + length + length % 2;
        }
    }
    return chunks;
}

std::uint64_t claimedChannels(std::string_view bytes, std::size_t body, Form form) {
    return form == Form::wave ? littleEndian(bytes, body + waveLayout.channelsAt, 2)
                              : bigEndian(bytes, body + aiffLayout.channelsAt, 2);
}

void checkChannels(std::uint64_t channels) {
    if (channels == 0 || channels > mostChannelsTheLibraryHolds) {
        throw GameError("the tune's header claims " + std::to_string(channels) + " sound channels");
    }
}

} // namespace

// The library reads each format chunk it meets and keeps the last; each is checked here, as a file
// with two was not made for the game.
void readyTuneForTheLibrary(std::string& bytes) {
    const auto form = formOf(bytes);
    if (!form) {
        return;
    }
    const auto& layout = *form == Form::wave ? waveLayout : aiffLayout;
    for (const auto at : chunksAsTheLibraryWalksThem(bytes, *form)) {
        const auto name = std::string_view(bytes).substr(at, nameSize);
        const auto body = at + chunkHeaderSize;
        if (name == layout.formatChunk && body + layout.formatReadSize <= bytes.size()) {
            checkChannels(claimedChannels(bytes, body, *form));
        }
        if (std::ranges::find(layout.chunksReadWhole, name) != layout.chunksReadWhole.end()) {
            bytes.replace(at, nameSize, filler);
        }
    }
}

} // namespace platform
