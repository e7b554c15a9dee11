#include "platform/sdlmusicdevice.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "platform/sdllibrary.h"
#include "platform/sdlstate.h"
#include "platform/tunefile.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace platform {

using namespace literals;

namespace {

constexpr int sampleRate = 22050;
constexpr int bufferFrames = 2048;
// Nobody hears the silent driver, so it may fill its buffer seldom. It wakes its thread once a
// buffer: at 2048 frames eleven times a second, a third of what an idle game without sound cost;
// at 8192, under three times, for some 40 % less of a core than 4096 frames took. A tune's end and
// an effect's start then come up to a third of a second late, which nobody hears either; a larger
// buffer would spare a little more, but every check that waits for a tune's end waits that much
// longer too.
constexpr int silentBufferFrames = 8192;
// The tunes are made at this rate, in mono: the mixer then has nothing to convert.
constexpr int channels = 1;

// The audio library speaks UTF-8 (and names host files in it); the error box shows game text.
GameError audioError(const SdlLibrary& sdl, const std::string& before = {}) {
    return GameError(before + utf8ToCp1252(sdl.SDL_GetError()));
}

std::string cannotOpen(std::string_view gamePath) {
    return "Não foi possível abrir a música \""_cp1252 + std::string(gamePath) + "\": ";
}

std::string cannotPlay(std::string_view gamePath) {
    return "Não foi possível tocar a música \""_cp1252 + std::string(gamePath) + "\": ";
}

// SDL's name for the driver that plays to nowhere.
constexpr const char* silentDriver = "dummy";

bool isSilentDriver(const char* driver) {
    return driver != nullptr && std::string_view(driver) == silentDriver;
}

bool openAudio(const SdlLibrary& sdl) {
    if (!startSdlSubsystems(SDL_INIT_AUDIO)) {
        return false;
    }
    const int frames =
        isSilentDriver(sdl.SDL_GetCurrentAudioDriver()) ? silentBufferFrames : bufferFrames;
    if (sdl.Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, channels, frames) != 0) {
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The silent driver keeps time like a real one, so the tunes still loop when nobody can hear them.
void openSilentAudio(const SdlLibrary& sdl) {
    sdl.SDL_setenv("SDL_AUDIODRIVER", silentDriver, 1);
    if (!openAudio(sdl)) {
        throw audioError(sdl, "Não foi possível ligar o som: "_cp1252);
    }
}

// Finding the device reads and changes SDL's shared state from start to end, while the window
// thread may be starting or reading the gamepad.
void startAudio(const SdlLibrary& sdl) {
    const std::scoped_lock lock(sdlLock());
    if (!openAudio(sdl)) {
        openSilentAudio(sdl);
    }
}

// Loading the library takes a core for some 40 ms and holds the program's loader, which the window
// needs too while it is made and first drawn. Begun as soon as the window's loop ran, it made the
// window appear 30-40 ms later on a two-core machine. A quarter second after the device is made the
// window is up, and the first tune starting that much later goes unheard.
constexpr std::chrono::milliseconds loadAfter{250};

std::int64_t milliseconds(double seconds) {
    return seconds < 0 ? 0 : static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

// Where the library stands in a tune it reads.
struct TuneReading {
    const TuneFile& tune;
    Sint64 position = 0;
};

TuneReading& readingOf(SDL_RWops* context) {
    return *static_cast<TuneReading*>(context->hidden.unknown.data1);
}

Sint64 tuneSize(SDL_RWops* context) {
    return static_cast<Sint64>(readingOf(context).tune.size());
}

Sint64 seekInTune(SDL_RWops* context, Sint64 offset, int whence) {
    auto& reading = readingOf(context);
    Sint64 from = 0;
    if (whence == RW_SEEK_CUR) {
        from = reading.position;
    } else if (whence == RW_SEEK_END) {
        from = tuneSize(context);
    } else if (whence != RW_SEEK_SET) {
        return -1;
    }
    if (offset < -from || offset > std::numeric_limits<Sint64>::max() - from) {
        return -1;
    }
    reading.position = from + offset;
    return reading.position;
}

// On the library's audio thread, as it plays: a file the system can no longer read ends there.
std::size_t readTune(SDL_RWops* context, void* into, std::size_t size, std::size_t count) {
    auto& reading = readingOf(context);
    if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size ||
        reading.position < 0) {
        return 0;
    }
    try {
        const auto got = reading.tune.read(static_cast<std::size_t>(reading.position),
                                           static_cast<char*>(into), size * count);
        reading.position += static_cast<Sint64>(got);
        return got / size;
    } catch (const std::exception&) {
        return 0;
    }
}

std::size_t writeNothing(SDL_RWops* /*context*/, const void* /*from*/, std::size_t /*size*/,
                         std::size_t /*count*/) {
    return 0;
}

// When the library frees the music.
int closeTune(SDL_RWops* context) {
    delete &readingOf(context);
    if (const auto* sdl = loadedSdlLibrary()) {
        sdl->SDL_FreeRW(context);
    }
    return 0;
}

// The library's way into the tune; it reads through it on its audio thread, and closes it when it
// frees the music. nullptr where the library has no memory for it.
SDL_RWops* readerOf(const SdlLibrary& sdl, const TuneFile& tune) {
    auto* reader = sdl.SDL_AllocRW();
    if (reader == nullptr) {
        return nullptr;
    }
    reader->type = SDL_RWOPS_UNKNOWN;
    reader->hidden.unknown.data1 = new TuneReading{tune};
    reader->size = tuneSize;
    reader->seek = seekInTune;
    reader->read = readTune;
    reader->write = writeNothing;
    reader->close = closeTune;
    return reader;
}

// Some files (MIDI among them) do not tell how long they play. Such a tune counts as endless, so
// that it stands at its length only once the library's end-of-music notice has come.
constexpr std::int64_t unknownLength = std::numeric_limits<std::int64_t>::max();

} // namespace

std::atomic<bool> SdlMusicDevice::finished_{false};
std::atomic<SdlMusicDevice*> SdlMusicDevice::current_{nullptr};

SdlMusicDevice::SdlMusicDevice(Start start) {
    current_ = this;
    if (start == Start::now) {
        startAudio(sdlLibrary());
        audioStarted();
        return;
    }
    starting_ = started_promise_.get_future();
    QTimer::singleShot(loadAfter, messenger_.get(),
                       [this] { loader_ = std::thread([this] { loadInBackground(); }); });
}

void SdlMusicDevice::loadInBackground() {
    SDL_Thread* finder = nullptr;
    try {
        // The library's own thread, which gives back what the library keeps per thread when it
        // ends.
        finder = sdlLibrary().SDL_CreateThread(&SdlMusicDevice::startInBackground, "velmora-audio",
                                               this);
    } catch (...) {
        started_promise_.set_exception(std::current_exception());
        tellTheWindowAudioStarted();
        return;
    }
    if (finder == nullptr) {
        startInBackground(this);
    } else {
        sdlLibrary().SDL_WaitThread(finder, nullptr);
    }
}

int SdlMusicDevice::startInBackground(void* device) {
    auto* self = static_cast<SdlMusicDevice*>(device);
    try {
        startAudio(sdlLibrary());
        self->readEffectsAhead();
        self->started_promise_.set_value();
    } catch (...) {
        self->started_promise_.set_exception(std::current_exception());
    }
    self->tellTheWindowAudioStarted();
    return 0;
}

void SdlMusicDevice::tellTheWindowAudioStarted() {
    QMetaObject::invokeMethod(
        messenger_.get(), [this] { audioStarted(); }, Qt::QueuedConnection);
}

SdlMusicDevice::~SdlMusicDevice() {
    current_ = nullptr;
    if (loader_.joinable()) {
        loader_.join();
    }
    close();
    const auto* sdl = loadedSdlLibrary();
    if (sdl == nullptr) {
        return;
    }
    sdl->Mix_HookMusicFinished(nullptr);
    const std::scoped_lock lock(sdlLock());
    // Read ahead for a device that never came to be there.
    effects_.merge(effectsRead_);
    for (const auto& [name, chunk] : effects_) {
        if (chunk != nullptr) {
            sdl->Mix_FreeChunk(chunk);
        }
    }
    sdl->Mix_CloseAudio();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the window system's thread, once the device is there: what was asked for meanwhile happens
// now, and a failure is told through the notice, as nobody waits for an answer any more.
void SdlMusicDevice::audioStarted() {
    try {
        if (starting_.valid()) {
            starting_.get();
        }
        started_audio_ = true;
        {
            // Nothing sounded before now, so nothing was read on this thread to clash with.
            const std::scoped_lock lock(effectsLock_);
            effects_.merge(effectsRead_);
        }
        sdlLibrary().Mix_HookMusicFinished(&SdlMusicDevice::musicFinished);
        setVolume(volume_);
        setEffectsVolume(effectsVolume_);
        if (!waiting_) {
            return;
        }
        waiting_ = false;
        openNow(waitingFor_);
        if (playWhenStarted_) {
            play();
        }
    } catch (const std::exception& error) {
        waiting_ = false;
        close();
        if (notices_.failed) {
            notices_.failed(error);
        }
    }
}

const char* SdlMusicDevice::driverName() {
    const char* name = sdlLibrary().SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

// On the audio thread: the news goes to the window system's loop.
void SdlMusicDevice::musicFinished() {
    finished_ = true;
    if (auto* device = current_.load()) {
        // Queued even when the library calls from this thread (halting a tune does), so that the
        // notice never runs inside the call that halted it.
        QMetaObject::invokeMethod(
            device->messenger_.get(),
            [] {
                if (auto* now = current_.load(); now != nullptr && now->notices_.ended) {
                    now->notices_.ended();
                }
            },
            Qt::QueuedConnection);
    }
}

void SdlMusicDevice::open(std::string_view gamePath) {
    close();
    if (!started_audio_) {
        waiting_ = true;
        playWhenStarted_ = false;
        waitingFor_ = std::string(gamePath);
        return;
    }
    openNow(std::string(gamePath));
}

void SdlMusicDevice::openNow(const std::string& gamePath) {
    // The library reads the tune as it plays, so the file stays open as long as the music. Opened
    // by the game's own rules, a FIFO or a device can never hold the library up, and what its WAV
    // and AIFF readers would trust blindly is dealt with before they see it.
    try {
        tune_ = std::make_unique<TuneFile>(gamePath);
    } catch (const GameError& error) {
        throw GameError(cannotOpen(gamePath) + error.what());
    }
    const auto& sdl = sdlLibrary();
    auto* reader = readerOf(sdl, *tune_);
    music_ = reader != nullptr ? sdl.Mix_LoadMUS_RW(reader, 1) : nullptr;
    if (music_ == nullptr) {
        tune_.reset();
        throw audioError(sdl, cannotOpen(gamePath));
    }
    const double seconds = sdl.Mix_MusicDuration(music_);
    length_ = seconds < 0 ? unknownLength : milliseconds(seconds);
    tuneName_ = gamePath;
    started_ = false;
    finished_ = false;
}

void SdlMusicDevice::close() {
    waiting_ = false;
    playWhenStarted_ = false;
    if (music_ == nullptr) {
        return;
    }
    sdlLibrary().Mix_HaltMusic();
    sdlLibrary().Mix_FreeMusic(music_);
    music_ = nullptr;
    tune_.reset();
    started_ = false;
    finished_ = false;
}

void SdlMusicDevice::play() {
    if (waiting_) {
        playWhenStarted_ = true;
        return;
    }
    if (music_ == nullptr) {
        throw GameError("Nenhuma música está aberta"_cp1252);
    }
    if (started_ && position() < length()) {
        sdlLibrary().Mix_ResumeMusic();
        return;
    }
    // Halting first lets the end-of-music notice of the old run arrive before the new run starts.
    sdlLibrary().Mix_HaltMusic();
    finished_ = false;
    if (sdlLibrary().Mix_PlayMusic(music_, 1) != 0) {
        throw audioError(sdlLibrary(), cannotPlay(tuneName_));
    }
    started_ = true;
}

void SdlMusicDevice::stop() {
    playWhenStarted_ = false;
    if (music_ != nullptr && started_ && !finished_) {
        sdlLibrary().Mix_PauseMusic();
    }
}

void SdlMusicDevice::setVolume(int percent) {
    volume_ = std::clamp(percent, 0, 100);
    if (started_audio_) {
        sdlLibrary().Mix_VolumeMusic(MIX_MAX_VOLUME * volume_ / 100);
    }
}

namespace {

// Effects are short: each is read whole, through the checks a tune passes, and decoded once; none
// where the file cannot be read or decoded.
Mix_Chunk* readEffect(const std::string& gamePath) noexcept {
    try {
        const TuneFile tune(gamePath);
        std::string bytes(tune.size(), '\0');
        bytes.resize(tune.read(0, bytes.data(), bytes.size()));
        const auto& sdl = sdlLibrary();
        SDL_RWops* reader = sdl.SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        return reader != nullptr ? sdl.Mix_LoadWAV_RW(reader, 1) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

Mix_Chunk* SdlMusicDevice::effect(const std::string& gamePath) {
    const auto [place, inserted] = effects_.try_emplace(gamePath, nullptr);
    if (inserted) {
        place->second = readEffect(gamePath);
    }
    return place->second;
}

void SdlMusicDevice::prepareEffects(const std::vector<std::string>& gamePaths) {
    if (started_audio_) {
        for (const auto& gamePath : gamePaths) {
            effect(gamePath);
        }
        return;
    }
    const std::scoped_lock lock(effectsLock_);
    effectsAhead_.insert(effectsAhead_.end(), gamePaths.begin(), gamePaths.end());
}

// On the audio thread, once the device is there. Effects asked for later are read when they first
// sound.
void SdlMusicDevice::readEffectsAhead() {
    std::vector<std::string> ahead;
    {
        const std::scoped_lock lock(effectsLock_);
        ahead.swap(effectsAhead_);
    }
    std::map<std::string, Mix_Chunk*> read;
    for (const auto& gamePath : ahead) {
        if (!read.contains(gamePath)) {
            read[gamePath] = readEffect(gamePath);
        }
    }
    const std::scoped_lock lock(effectsLock_);
    effectsRead_.merge(read);
}

// Unheard, as promised, whatever goes wrong: the game goes on as if it had sounded.
void SdlMusicDevice::playEffect(std::string_view gamePath) {
    if (!started_audio_) {
        return;
    }
    if (Mix_Chunk* chunk = effect(std::string(gamePath))) {
        sdlLibrary().Mix_PlayChannelTimed(-1, chunk, 0, -1);
    }
}

int SdlMusicDevice::effectsSounding() const {
    return started_audio_ ? sdlLibrary().Mix_Playing(-1) : 0;
}

void SdlMusicDevice::setEffectsVolume(int percent) {
    effectsVolume_ = std::clamp(percent, 0, 100);
    if (started_audio_) {
        sdlLibrary().Mix_Volume(-1, MIX_MAX_VOLUME * effectsVolume_ / 100);
    }
}

std::int64_t SdlMusicDevice::position() const {
    if (music_ == nullptr || !started_) {
        return 0;
    }
    if (finished_) {
        return length();
    }
    return std::min(milliseconds(sdlLibrary().Mix_GetMusicPosition(music_)), length());
}

std::int64_t SdlMusicDevice::length() const {
    if (waiting_) {
        return unknownLength;
    }
    return music_ == nullptr ? 0 : length_;
}

} // namespace platform
