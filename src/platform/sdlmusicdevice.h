#pragma once

#include "platform/musicdevice.h"

#include <atomic>

struct _Mix_Music;

namespace platform {

// Music through SDL2_mixer: WAV, OGG, FLAC, MP3, MOD and MIDI files. Where the machine has no
// audio device the silent driver stands in, so the game runs (and is tested) anywhere. A tune whose
// length the library cannot tell (MIDI) reports the greatest length there is and reaches it only
// when the library says the tune has ended, so the game's loop restarts it then and not before.
class SdlMusicDevice final : public MusicDevice {
public:
    SdlMusicDevice();
    ~SdlMusicDevice() override;
    SdlMusicDevice(const SdlMusicDevice&) = delete;
    SdlMusicDevice& operator=(const SdlMusicDevice&) = delete;

    void open(std::string_view gamePath) override;
    void close() override;
    bool isOpen() const override { return music_ != nullptr; }
    void play() override;
    void stop() override;
    void setVolume(int percent) override;
    std::int64_t position() const override;
    std::int64_t length() const override;

    // The audio driver in use, e.g. "pulseaudio" or "dummy".
    static const char* driverName();

private:
    static void musicFinished();

    _Mix_Music* music_ = nullptr;
    // A file's length never changes while it is open, and the loop check asks for it constantly.
    std::int64_t length_ = 0;
    bool started_ = false;
    static std::atomic<bool> finished_;
};

} // namespace platform
