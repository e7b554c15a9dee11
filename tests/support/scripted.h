#pragma once

#include "platform/filedialogs.h"
#include "platform/messageboxes.h"
#include "platform/modalwindows.h"
#include "platform/musicdevice.h"
#include "platform/zoom.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Boxes that answer from a script and remember what they showed, in order. A test that goes on
// past a box it did not expect would pass for the wrong reason, so when the boxes go they fail the
// test for every box nothing looked at and every answer nobody asked for.
class ScriptedMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        enum class Kind { ok, yesNo, error };
        Kind kind;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    ScriptedMessageBoxes() = default;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;
    ~ScriptedMessageBoxes() override;

    void ok(std::string_view text) override;
    bool yesNo(std::string_view text) override;
    void error(std::string_view text) override;

    void answerYesNo(bool yes) { answers_.push_back(yes); }
    // The answer to a Yes/No box the script has no answer for; without it such a box is an error.
    std::optional<bool> answerWhenUnscripted;
    // Each of these looks at the boxes it returns; clear() looks at all and forgets them.
    const std::vector<Shown>& shown() const;
    std::vector<std::string> texts() const;
    std::vector<std::string> errors() const;
    void clear();

    // Runs while each box is open, as the player reads it: the place for a test to let time pass,
    // or to look at the box as it comes.
    std::function<void(const Shown&)> whileOpen;
    // Boxes a whole fixture expects wherever its tests walk, such as its world's greetings: these
    // may go unread. Any other box needs a test that looks at it.
    std::function<bool(const Shown&)> scenery;

private:
    void show(Shown::Kind kind, std::string_view text);

    std::vector<Shown> shown_;
    mutable std::vector<bool> lookedAt_;
    std::deque<bool> answers_;
};

// File dialogs that answer from a script; an answer left over when they go fails the test.
class ScriptedFileDialogs final : public platform::FileDialogs {
public:
    ScriptedFileDialogs() = default;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
    ~ScriptedFileDialogs() override;

    std::optional<std::filesystem::path> execute(const platform::FileDialog& dialog) override;
    void used(const std::filesystem::path& file) override { usados.push_back(file); }

    // Host paths the player picks, in order; nothing is a cancel, and so is an empty script.
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<platform::FileDialog> shown;
    // The files the game reported as saved or opened, in order.
    std::vector<std::filesystem::path> usados;
};

// A music device that plays nothing and writes down every call, e.g. "open c:\x.wav", "play".
// Tunes are 1000 ms long; a test moves the position or marks files as unplayable.
// Files in refusesToPlay open and then fail to play.
class RecordingMusicDevice final : public platform::MusicDevice {
public:
    void open(std::string_view gamePath) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void play() override;
    void stop() override;
    void setVolume(int percent) override { volume = percent; }
    // Effects go into the calls in their turn, as "effect <file>".
    void playEffect(std::string_view gamePath) override;
    void prepareEffects(const std::vector<std::string>& gamePaths) override {
        prepared.insert(prepared.end(), gamePaths.begin(), gamePaths.end());
    }
    void setEffectsVolume(int percent) override { effectsVolume = percent; }
    std::int64_t position() const override { return position_; }
    std::int64_t length() const override { return 1000; }

    // As a real tune does: it stands at its end and the device says so.
    void playToTheEnd();
    void setNotices(Notices avisos) override { notices = std::move(avisos); }

    std::vector<std::string> calls;
    std::set<std::string> unplayable;
    std::set<std::string> refusesToPlay;
    int volume = -1;
    int effectsVolume = -1;
    std::vector<std::string> prepared;
    Notices notices;

private:
    bool open_ = false;
    std::string file_;
    std::int64_t position_ = 0;
};

// Plays the player's part while a modal window is open: the script runs once for each window
// shown, and must end by what closes the window by its own rules.
class ScriptedModalWindows final : public platform::ModalWindows {
public:
    void showModal(QDialog& window) override;

    std::function<void(QDialog&)> whileOpen;
    int shownCount = 0;
};

// The look as a test sets it; each time the options ask for the look the settings hold, it counts.
class ScriptedWindowLook final : public platform::WindowLook {
public:
    platform::Look current() const override { return look; }
    void followSettings() override { ++followed; }

    platform::Look look;
    int followed = 0;
};
