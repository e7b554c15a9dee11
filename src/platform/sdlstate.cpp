/*
 * Holds the process's one SDL lock and starts subsystems through the loaded library.
 */
#include "platform/sdlstate.h"

#include "platform/sdllibrary.h"

namespace platform {

std::mutex& sdlLock() {
    static std::mutex lock;
    return lock;
}

bool startSdlSubsystems(std::uint32_t flags) {
    const auto& sdl = sdlLibrary();
    // Set first, because initialising reads it.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return sdl.SDL_InitSubSystem(flags) == 0;
}

} // namespace platform
