#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// One music file at a time, played in the background. Positions and lengths share one unit
// (milliseconds), and a tune that has played to its end stands at position = length.
class MusicDevice {
public:
    virtual ~MusicDevice() = default;

    // Opens the file at a game path, closing what was open. On failure raises GameError with the
    // audio system's description and leaves nothing open.
    virtual void open(std::string_view gamePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Plays from the current position; a tune standing at its end starts again from the beginning.
    virtual void play() = 0;
    // Stops where it is.
    virtual void stop() = 0;

    // In percent of full volume, for whatever plays now or later; 0 plays on in silence.
    virtual void setVolume(int percent) = 0;

    virtual std::int64_t position() const = 0;
    virtual std::int64_t length() const = 0;
};

} // namespace platform
