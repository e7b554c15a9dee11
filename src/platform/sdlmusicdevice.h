#pragma once

#include "platform/musicdevice.h"

#include <QObject>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace platform {

class TuneFile;

// Music through SDL2_mixer: WAV, OGG, FLAC, MP3, MOD and MIDI files. Where the machine has no
// audio device the silent driver stands in, so the game runs (and is tested) anywhere. A tune whose
// length the library cannot tell (MIDI) reports the greatest length there is and reaches it only
// when the library says the tune has ended, so the game's loop restarts it then and not before.
class SdlMusicDevice final : public MusicDevice {
public:
    // Loading the audio library, and finding the audio device, can take a good part of a second on
    // some machines. Started in the background, they never hold the window back: a tune opened
    // meanwhile starts once the device is there. Started now, every call acts at once, which is
    // what checks of the tunes want.
    enum class Start { now, inBackground };

    explicit SdlMusicDevice(Start start = Start::now);
    ~SdlMusicDevice() override;
    SdlMusicDevice(const SdlMusicDevice&) = delete;
    SdlMusicDevice& operator=(const SdlMusicDevice&) = delete;

    void open(std::string_view gamePath) override;
    void close() override;
    bool isOpen() const override { return music_ != nullptr || waiting_; }
    void play() override;
    void stop() override;
    void setVolume(int percent) override;
    void playEffect(std::string_view gamePath) override;
    void prepareEffects(const std::vector<std::string>& gamePaths) override;
    void setEffectsVolume(int percent) override;
    std::int64_t position() const override;
    std::int64_t length() const override;
    void setNotices(Notices notices) override { notices_ = std::move(notices); }

    // How many effects are sounding at this moment.
    int effectsSounding() const;

    // The audio driver in use, e.g. "pulseaudio" or "dummy".
    static const char* driverName();

private:
    static void musicFinished();
    void loadInBackground();
    static int startInBackground(void* device);
    void tellTheWindowAudioStarted();
    void audioStarted();
    void openNow(const std::string& gamePath);
    Mix_Chunk* effect(const std::string& gamePath);
    void readEffectsAhead();

    // Lives on the window system's thread, so that the audio threads' news arrive there.
    std::unique_ptr<QObject> messenger_ = std::make_unique<QObject>();
    std::promise<void> started_promise_;
    std::future<void> starting_;
    std::thread loader_;
    bool started_audio_ = false;
    // A tune asked for before the device was there, and whether it was asked to play.
    bool waiting_ = false;
    bool playWhenStarted_ = false;
    std::string waitingFor_;
    int volume_ = 100;
    int effectsVolume_ = 100;
    Notices notices_;
    // Each effect read once, ahead or at its first sounding; one that could not be read stays
    // unheard.
    std::map<std::string, Mix_Chunk*> effects_;
    // The effects to read ahead, which the audio thread takes as it starts the device, and what it
    // read, which the window's thread takes over once the device is there.
    std::mutex effectsLock_;
    std::vector<std::string> effectsAhead_;
    std::map<std::string, Mix_Chunk*> effectsRead_;

    // The open tune, and its name as the game gave it.
    std::unique_ptr<TuneFile> tune_;
    std::string tuneName_;
    _Mix_Music* music_ = nullptr;
    // A file's length never changes while it is open, and the loop check asks for it constantly.
    std::int64_t length_ = 0;
    bool started_ = false;
    static std::atomic<bool> finished_;
    static std::atomic<SdlMusicDevice*> current_;
};

} // namespace platform
