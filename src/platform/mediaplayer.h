#pragma once

#include "platform/guard.h"
#include "platform/musicdevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The window's invisible music player: a file name and the device it opens. A file that cannot be
// opened, or that opens and then will not play, is reported in the error box right here and leaves
// no device open, so that the command that asked for the music carries on with its own steps and
// the loop check has nothing to restart.
class MediaPlayer {
public:
    MediaPlayer(MusicDevice& device, ErrorBox& errors) : device_(device), errors_(errors) {}

    const std::string& FileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }

    void Open();
    void Close() { device_.close(); }
    bool isOpen() const { return device_.isOpen(); }
    void Play();
    void Stop() { device_.stop(); }
    // A muted player plays on at no volume, so the tune keeps its place and keeps looping.
    void setVolume(int percent, bool muted) { device_.setVolume(muted ? 0 : percent); }
    // Effects sound over the tune and are silenced with it.
    void PlayEffect(std::string_view gamePath) { device_.playEffect(gamePath); }
    void PrepareEffects(const std::vector<std::string>& gamePaths) {
        device_.prepareEffects(gamePaths);
    }
    void setEffectsVolume(int percent, bool muted) {
        device_.setEffectsVolume(muted ? 0 : percent);
    }
    std::int64_t Position() const { return device_.position(); }
    std::int64_t Length() const { return device_.length(); }

private:
    MusicDevice& device_;
    ErrorBox& errors_;
    std::string fileName_;
};

} // namespace platform
