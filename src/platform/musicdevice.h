#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

    // A short sound over the music, on a channel of its own, so the tune plays on. An effect
    // belongs to its moment and to nothing else: where there is no audio device yet, or the file
    // is missing or refused by the checks a tune passes, it goes unheard, and it never fails.
    virtual void playEffect(std::string_view gamePath) = 0;
    // Reads these effects ahead, off the window's thread where the device starts in the
    // background, so that no effect waits for its file when it first sounds.
    virtual void prepareEffects(const std::vector<std::string>& gamePaths) = 0;
    // The effects' own volume, in percent, as setVolume is the music's.
    virtual void setEffectsVolume(int percent) = 0;

    virtual std::int64_t position() const = 0;
    virtual std::int64_t length() const = 0;

    // How the device speaks up by itself, always from the window system's loop: a tune has played
    // to its end; or a tune whose opening it had to put off (while the audio system was still
    // starting) could not be opened after all, and nothing is open.
    struct Notices {
        std::function<void()> ended;
        std::function<void(const std::exception&)> failed;
    };
    virtual void setNotices(Notices notices) = 0;
};

} // namespace platform
