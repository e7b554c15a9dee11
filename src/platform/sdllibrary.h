#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

// SDL and its mixer, reached through the functions the game calls. They are loaded the first time
// the music or a gamepad needs them, not with the program: with the codecs and audio back ends they
// bring, they are over half of the libraries the game maps, and loading them before the program
// began held the window back by a fifth of its start. The music loads them off the window's thread.
struct SdlLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_setenv) SDL_setenv;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_CreateThread) SDL_CreateThread;
    decltype(&::SDL_WaitThread) SDL_WaitThread;
    decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver;
    decltype(&::SDL_AllocRW) SDL_AllocRW;
    decltype(&::SDL_FreeRW) SDL_FreeRW;
    decltype(&::SDL_RWFromConstMem) SDL_RWFromConstMem;
    decltype(&::SDL_PumpEvents) SDL_PumpEvents;
    decltype(&::SDL_PeepEvents) SDL_PeepEvents;
    decltype(&::SDL_GameControllerOpen) SDL_GameControllerOpen;
    decltype(&::SDL_GameControllerClose) SDL_GameControllerClose;
    decltype(&::SDL_GameControllerGetJoystick) SDL_GameControllerGetJoystick;
    decltype(&::SDL_JoystickInstanceID) SDL_JoystickInstanceID;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_LoadMUS_RW) Mix_LoadMUS_RW;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic;
    decltype(&::Mix_PauseMusic) Mix_PauseMusic;
    decltype(&::Mix_ResumeMusic) Mix_ResumeMusic;
    decltype(&::Mix_VolumeMusic) Mix_VolumeMusic;
    decltype(&::Mix_MusicDuration) Mix_MusicDuration;
    decltype(&::Mix_GetMusicPosition) Mix_GetMusicPosition;
    decltype(&::Mix_HookMusicFinished) Mix_HookMusicFinished;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
    decltype(&::Mix_Volume) Mix_Volume;
    decltype(&::Mix_Playing) Mix_Playing;
};

// Loads the libraries the first time it is called, from any thread; a call meanwhile waits for
// that load. Throws GameError with the loader's reason where a library or a function is missing,
// and tries again at the next call.
const SdlLibrary& sdlLibrary();

// The libraries once a call above has loaded them, without waiting; nullptr until then.
const SdlLibrary* loadedSdlLibrary();

} // namespace platform
