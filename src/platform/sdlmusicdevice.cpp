#include "platform/sdlmusicdevice.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr int sampleRate = 22050;
constexpr int bufferFrames = 2048;
// The tunes are made at this rate, in mono: the mixer then has nothing to convert.
constexpr int channels = 1;

// The audio library speaks UTF-8 (and names host files in it); the error box shows game text.
GameError audioError(const std::string& before = {}) {
    return GameError(before + utf8ToCp1252(Mix_GetError()));
}

bool openAudio() {
    // Left to itself the library would take over SIGINT and SIGTERM and turn them into quit events
    // that nobody reads here: the program's own handling of them must stay in force.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, channels, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The silent driver keeps time like a real one, so the tunes still loop when nobody can hear them.
void openSilentAudio() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openAudio()) {
        throw audioError("Cannot start the audio system: ");
    }
}

std::int64_t milliseconds(double seconds) {
    return seconds < 0 ? 0 : static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

// Some files (MIDI among them) do not tell how long they play. Such a tune counts as endless, so
// that it stands at its length only once the library's end-of-music notice has come.
constexpr std::int64_t unknownLength = std::numeric_limits<std::int64_t>::max();

} // namespace

std::atomic<bool> SdlMusicDevice::finished_{false};

SdlMusicDevice::SdlMusicDevice() {
    if (!openAudio()) {
        openSilentAudio();
    }
    Mix_HookMusicFinished(&SdlMusicDevice::musicFinished);
}

SdlMusicDevice::~SdlMusicDevice() {
    close();
    Mix_HookMusicFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMusicDevice::driverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

void SdlMusicDevice::musicFinished() {
    finished_ = true;
}

void SdlMusicDevice::open(std::string_view gamePath) {
    close();
    const auto host = resolveGamePath(gamePath);
    music_ = Mix_LoadMUS(host.c_str());
    if (music_ == nullptr) {
        throw audioError();
    }
    const double seconds = Mix_MusicDuration(music_);
    length_ = seconds < 0 ? unknownLength : milliseconds(seconds);
    started_ = false;
    finished_ = false;
}

void SdlMusicDevice::close() {
    if (music_ == nullptr) {
        return;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    started_ = false;
    finished_ = false;
}

void SdlMusicDevice::play() {
    if (music_ == nullptr) {
        throw GameError("No music is open");
    }
    if (started_ && position() < length()) {
        Mix_ResumeMusic();
        return;
    }
    // Halting first lets the end-of-music notice of the old run arrive before the new run starts.
    Mix_HaltMusic();
    finished_ = false;
    if (Mix_PlayMusic(music_, 1) != 0) {
        throw audioError();
    }
    started_ = true;
}

void SdlMusicDevice::stop() {
    if (music_ != nullptr && started_ && !finished_) {
        Mix_PauseMusic();
    }
}

void SdlMusicDevice::setVolume(int percent) {
    Mix_VolumeMusic(MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100);
}

std::int64_t SdlMusicDevice::position() const {
    if (music_ == nullptr || !started_) {
        return 0;
    }
    if (finished_) {
        return length();
    }
    return std::min(milliseconds(Mix_GetMusicPosition(music_)), length());
}

std::int64_t SdlMusicDevice::length() const {
    return music_ == nullptr ? 0 : length_;
}

} // namespace platform
