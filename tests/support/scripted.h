#pragma once

#include "platform/filedialogs.h"
#include "platform/messageboxes.h"
#include "platform/musicdevice.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Boxes that answer from a script and remember what they showed, in order.
class ScriptedMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        enum class Kind { ok, yesNo, error };
        Kind kind;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void ok(std::string_view text) override;
    bool yesNo(std::string_view text) override;
    void error(std::string_view text) override;

    void answerYesNo(bool yes) { answers_.push_back(yes); }
    std::vector<std::string> texts() const;
    std::vector<std::string> errors() const;
    void clear() { shown.clear(); }

    std::vector<Shown> shown;

private:
    std::deque<bool> answers_;
};

class ScriptedFileDialogs final : public platform::FileDialogs {
public:
    std::optional<std::filesystem::path> execute(const platform::FileDialog& dialog) override;

    // Host paths the player picks, in order; nothing is a cancel, and so is an empty script.
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<platform::FileDialog> shown;
};

// A music device that plays nothing and writes down every call, e.g. "open c:\x.wav", "play".
// Tunes are 1000 ms long; a test moves the position or marks files as unplayable.
class RecordingMusicDevice final : public platform::MusicDevice {
public:
    void open(std::string_view gamePath) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void play() override;
    void stop() override;
    std::int64_t position() const override { return position_; }
    std::int64_t length() const override { return 1000; }

    void playToTheEnd() { position_ = length(); }

    std::vector<std::string> calls;
    std::set<std::string> unplayable;

private:
    bool open_ = false;
    std::int64_t position_ = 0;
};
