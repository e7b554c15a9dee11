#include "platform/tuneheader.h"

#include "platform/byteorder.h"
#include "platform/cp1252.h"
#include "platform/errors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

using namespace literals;

namespace {

constexpr std::size_t formHeaderSize = 12; // "RIFF" or "FORM", the length, "WAVE" or "AIFF"
constexpr std::size_t chunkHeaderSize = 8; // the chunk's name and length
constexpr std::size_t nameSize = 4;
constexpr unsigned mostChannelsTheLibraryHolds = 255;
constexpr std::string_view filler = "JUNK";

// How the library reads one of the two forms.
struct Layout {
    std::uint64_t (*number)(std::string_view bytes, std::size_t at, std::size_t size);
    // A WAV's chunks follow each other by their lengths alone, without the padding byte after an
    // odd one, and the library stops at a chunk of length zero; an AIFF's are padded.
    bool paddedChunks;
    bool stopsAtAnEmptyChunk;
    std::string_view formatChunk;
    std::size_t channelsAt;     // in the format chunk's body
    std::size_t formatReadSize; // what the library reads of the format chunk's body
    std::span<const std::string_view> chunksReadWhole;
};

// A WAV's names, tags and loop points; an AIFF's name, author, copyright and tags.
constexpr std::array<std::string_view, 3> waveChunksReadWhole{"LIST", "smpl", "id3 "};
constexpr std::array<std::string_view, 4> aiffChunksReadWhole{"NAME", "AUTH", "(c) ", "ID3 "};
constexpr Layout waveLayout{littleEndian, false, true, "fmt ", 2, 16, waveChunksReadWhole};
constexpr Layout aiffLayout{bigEndian, true, false, "COMM", 0, 18, aiffChunksReadWhole};

const Layout* layoutOf(TuneBytes& tune) {
    if (tune.size() < formHeaderSize) {
        return nullptr;
    }
    const auto header = tune.bytesAt(0, formHeaderSize);
    const auto form = header.substr(0, nameSize);
    const auto kind = header.substr(8, nameSize);
    if (form == "RIFF" && kind == "WAVE") {
        return &waveLayout;
    }
    if (form == "FORM" && (kind == "AIFF" || kind == "AIFC")) {
        return &aiffLayout;
    }
    return nullptr;
}

// Where each chunk starts, in the order the library meets them.
std::vector<std::size_t> chunksAsTheLibraryWalksThem(TuneBytes& tune, const Layout& layout) {
    std::vector<std::size_t> chunks;
    std::size_t at = formHeaderSize;
    while (at + chunkHeaderSize <= tune.size()) {
        const auto length = layout.number(tune.bytesAt(at, chunkHeaderSize), nameSize, 4);
        if (length == 0 && layout.stopsAtAnEmptyChunk) {
            break;
        }
        chunks.push_back(at);
        at += chunkHeaderSize + length + (layout.paddedChunks ? length % 2 : 0);
    }
    return chunks;
}

void checkChannels(std::uint64_t channels) {
    if (channels == 0 || channels > mostChannelsTheLibraryHolds) {
        throw GameError("o cabeçalho da música diz ter "_cp1252 + std::to_string(channels) +
                        " canais de som");
    }
}

} // namespace

// The library reads each format chunk it meets and keeps the last; each is checked here, as a file
// with two was not made for the game.
void readyTuneForTheLibrary(TuneBytes& tune) {
    const auto* layout = layoutOf(tune);
    if (layout == nullptr) {
        return;
    }
    for (const auto at : chunksAsTheLibraryWalksThem(tune, *layout)) {
        const std::string name(tune.bytesAt(at, nameSize));
        const auto body = at + chunkHeaderSize;
        if (name == layout->formatChunk && body + layout->formatReadSize <= tune.size()) {
            checkChannels(
                layout->number(tune.bytesAt(body, layout->formatReadSize), layout->channelsAt, 2));
        }
        if (std::ranges::find(layout->chunksReadWhole, name) != layout->chunksReadWhole.end()) {
            tune.rename(at, filler);
        }
    }
}

} // namespace platform
