/*
 * Loads the SDL mixer at run time and fills a table of function pointers from it. The first
 * successful call of sdlLibrary() builds the table in a function static and then publishes its
 * address through an atomic pointer. loadedSdlLibrary() reads just that pointer, so it neither
 * starts a load nor waits for one. A missing library or function surfaces as a GameError carrying
 * the loader's text.
 */
#include "platform/sdllibrary.h"

#include "platform/cp1252.h"
#include "platform/errors.h"

#include <atomic>
#include <dlfcn.h>
#include <string>

namespace platform {

using namespace literals;

namespace {

// The mixer's name as its package installs it; SDL itself comes in as the mixer's own dependency.
constexpr const char* mixerLibrary = "libSDL2_mixer-2.0.so.0";

// The loader may have no message to give; the library's name then stands in as the reason.
GameError cannotLoad(const char* reason) {
    return GameError("Não foi possível carregar a biblioteca de som: "_cp1252 +
                     utf8ToCp1252(reason != nullptr ? reason : mixerLibrary));
}

template <typename Function> void find(void* library, const char* name, Function& function) {
    // Clears an older error, so that the message read after a failed lookup belongs to this name.
    dlerror();
    // The field's own type, deduced as Function, decides the cast, so the name and the field
    // passed together must match.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        throw cannotLoad(dlerror());
    }
}

SdlLibrary load() {
    // Never closed: the audio threads run in it until the program ends.
    void* library = dlopen(mixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw cannotLoad(dlerror());
    }
    // Starts with every pointer null. A function added to the struct needs its own find() line
    // here, or its field stays null and calling it crashes.
    SdlLibrary sdl{};
    find(library, "SDL_InitSubSystem", sdl.SDL_InitSubSystem);
    find(library, "SDL_QuitSubSystem", sdl.SDL_QuitSubSystem);
    find(library, "SDL_SetHint", sdl.SDL_SetHint);
    find(library, "SDL_setenv", sdl.SDL_setenv);
    find(library, "SDL_GetError", sdl.SDL_GetError);
    find(library, "SDL_CreateThread", sdl.SDL_CreateThread);
    find(library, "SDL_WaitThread", sdl.SDL_WaitThread);
    find(library, "SDL_GetCurrentAudioDriver", sdl.SDL_GetCurrentAudioDriver);
    find(library, "SDL_AllocRW", sdl.SDL_AllocRW);
    find(library, "SDL_FreeRW", sdl.SDL_FreeRW);
    find(library, "SDL_RWFromConstMem", sdl.SDL_RWFromConstMem);
    find(library, "SDL_PumpEvents", sdl.SDL_PumpEvents);
    find(library, "SDL_PeepEvents", sdl.SDL_PeepEvents);
    find(library, "SDL_GameControllerOpen", sdl.SDL_GameControllerOpen);
    find(library, "SDL_GameControllerClose", sdl.SDL_GameControllerClose);
    find(library, "SDL_GameControllerGetJoystick", sdl.SDL_GameControllerGetJoystick);
    find(library, "SDL_JoystickInstanceID", sdl.SDL_JoystickInstanceID);
    find(library, "Mix_OpenAudio", sdl.Mix_OpenAudio);
    find(library, "Mix_CloseAudio", sdl.Mix_CloseAudio);
    find(library, "Mix_LoadMUS_RW", sdl.Mix_LoadMUS_RW);
    find(library, "Mix_FreeMusic", sdl.Mix_FreeMusic);
    find(library, "Mix_PlayMusic", sdl.Mix_PlayMusic);
    find(library, "Mix_HaltMusic", sdl.Mix_HaltMusic);
    find(library, "Mix_PauseMusic", sdl.Mix_PauseMusic);
    find(library, "Mix_ResumeMusic", sdl.Mix_ResumeMusic);
    find(library, "Mix_VolumeMusic", sdl.Mix_VolumeMusic);
    find(library, "Mix_MusicDuration", sdl.Mix_MusicDuration);
    find(library, "Mix_GetMusicPosition", sdl.Mix_GetMusicPosition);
    find(library, "Mix_HookMusicFinished", sdl.Mix_HookMusicFinished);
    find(library, "Mix_LoadWAV_RW", sdl.Mix_LoadWAV_RW);
    find(library, "Mix_FreeChunk", sdl.Mix_FreeChunk);
    find(library, "Mix_PlayChannelTimed", sdl.Mix_PlayChannelTimed);
    find(library, "Mix_Volume", sdl.Mix_Volume);
    find(library, "Mix_Playing", sdl.Mix_Playing);
    return sdl;
}

std::atomic<const SdlLibrary*> loaded{nullptr};

} // namespace

const SdlLibrary& sdlLibrary() {
    // A throw from load() leaves the static uninitialised, which is why the next call tries again.
    static const SdlLibrary sdl = load();
    // Release pairs with the acquire in loadedSdlLibrary(): a thread that sees the pointer also
    // sees the filled table. Later calls store the same address again.
    loaded.store(&sdl, std::memory_order_release);
    return sdl;
}

const SdlLibrary* loadedSdlLibrary() {
    return loaded.load(std::memory_order_acquire);
}

} // namespace platform
