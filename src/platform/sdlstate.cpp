#include "platform/sdlstate.h"

#include <SDL.h>

namespace platform {

std::mutex& sdlLock() {
    static std::mutex lock;
    return lock;
}

bool startSdlSubsystems(std::uint32_t flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(flags) == 0;
}

} // namespace platform
