#include "platform/mediaplayer.h"

namespace platform {

void MediaPlayer::Open() {
    guarded(errors_, [this] { device_.open(fileName_); });
}

} // namespace platform
