/*
 * Passes opening and playing to the device through guarded, with the error box.
 */
#include "platform/mediaplayer.h"

namespace platform {

void MediaPlayer::Open() {
    guarded(errors_, [this] { device_.open(fileName_); });
}

void MediaPlayer::Play() {
    bool playing = false;
    guarded(errors_, [&] {
        device_.play();
        // Reached only when play() returned without throwing.
        playing = true;
    });
    if (!playing) {
        device_.close();
    }
}

} // namespace platform
