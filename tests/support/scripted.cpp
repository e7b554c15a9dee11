/*
 * Stands in for the player and the sound hardware in tests: boxes and file dialogs answer from
 * queues, the music device writes its calls down, and a callback plays the player in a modal
 * window. The boxes live in two vectors of equal length, one with what was shown and one with
 * whether anything looked at it. Leftover answers and unread boxes are only reported on
 * destruction, so a test must read its boxes before then.
 */
#include "support/scripted.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/qttext.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::literals;

namespace {

// Game text as the terminal shows it.
std::string legivel(std::string_view texto) {
    return platform::toQString(texto).toStdString();
}

} // namespace

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    EXPECT_TRUE(answers_.empty()) << answers_.size()
                                  << " scripted Yes/No answers were never asked for";
    // After a failure the test stopped early: the boxes it would have looked at add nothing.
    if (::testing::Test::HasFailure()) {
        return;
    }
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        // Without a scenery predicate, each unread box is a failure.
        if (!lookedAt_[i] && !(scenery && scenery(shown_[i]))) {
            ADD_FAILURE() << "a box the test never looked at: " << legivel(shown_[i].text);
        }
    }
}

void ScriptedMessageBoxes::show(Shown::Kind kind, std::string_view text) {
    shown_.push_back({kind, std::string(text)});
    // Grows together with shown_: the same index in both vectors means the same box.
    lookedAt_.push_back(false);
    if (whileOpen) {
        // A copy: what runs meanwhile may show boxes of its own.
        const Shown box = shown_.back();
        // Marked before the call, because a box shown from inside the callback would make back() a
        // different entry.
        lookedAt_.back() = true;
        whileOpen(box);
    }
}

void ScriptedMessageBoxes::ok(std::string_view text) {
    show(Shown::Kind::ok, text);
}

bool ScriptedMessageBoxes::yesNo(std::string_view text) {
    // The box is recorded and whileOpen has run before the queue is looked at, so the callback can
    // still queue the answer to this very box.
    show(Shown::Kind::yesNo, text);
    if (answers_.empty() && answerWhenUnscripted) {
        return *answerWhenUnscripted;
    }
    if (answers_.empty()) {
        // Recorded before the throw, so the test fails even where the exception is caught.
        ADD_FAILURE() << "a Yes/No box the script has no answer for: " << legivel(text);
        // The game's guard turns this into an error box and the game goes on, as after any error.
        throw std::logic_error("the script has no answer for: " + std::string(text));
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedMessageBoxes::error(std::string_view text) {
    show(Shown::Kind::error, text);
}

const std::vector<ScriptedMessageBoxes::Shown>& ScriptedMessageBoxes::shown() const {
    // Covers the boxes shown so far. One added later starts unread, though the returned reference
    // shows it too.
    lookedAt_.assign(shown_.size(), true);
    return shown_;
}

std::vector<std::string> ScriptedMessageBoxes::texts() const {
    std::vector<std::string> result;
    for (const auto& box : shown()) {
        result.push_back(box.text);
    }
    return result;
}

std::vector<std::string> ScriptedMessageBoxes::errors() const {
    std::vector<std::string> result;
    // Reads shown_ directly, since going through shown() would mark the ok and Yes/No boxes as
    // read as well.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].kind == Shown::Kind::error) {
            lookedAt_[i] = true;
            result.push_back(shown_[i].text);
        }
    }
    return result;
}

void ScriptedMessageBoxes::clear() {
    shown_.clear();
    lookedAt_.clear();
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    EXPECT_TRUE(answers.empty()) << answers.size()
                                 << " scripted file dialog answers were never asked for";
}

std::optional<std::filesystem::path>
ScriptedFileDialogs::execute(const platform::FileDialog& dialog) {
    shown.push_back(dialog);
    if (answers.empty()) {
        return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingMusicDevice::open(std::string_view gamePath) {
    calls.push_back("open " + std::string(gamePath));
    // Set before the check, so a failed open leaves nothing open even if another tune was open
    // until then.
    open_ = false;
    if (unplayable.contains(std::string(gamePath))) {
        throw platform::GameError("Cannot play " + std::string(gamePath));
    }
    open_ = true;
    file_ = gamePath;
    position_ = 0;
}

void RecordingMusicDevice::close() {
    calls.push_back("close");
    open_ = false;
}

void RecordingMusicDevice::playEffect(std::string_view gamePath) {
    calls.push_back("effect " + std::string(gamePath));
}

void RecordingMusicDevice::play() {
    if (!open_) {
        throw platform::GameError("Nenhuma música está aberta"_cp1252);
    }
    if (refusesToPlay.contains(file_)) {
        throw platform::GameError("Cannot start " + file_);
    }
    // Logged only once the tune really starts, unlike open, which is logged even when it fails.
    calls.push_back("play");
    // After playToTheEnd the position is 1000, equal to the length, so the tune starts again from
    // 0.
    if (position_ == length()) {
        position_ = 0;
    }
}

void RecordingMusicDevice::stop() {
    if (!open_) {
        throw platform::GameError("Nenhuma música está aberta"_cp1252);
    }
    calls.push_back("stop");
}

void ScriptedModalWindows::showModal(QDialog& window) {
    ++shownCount;
    window.show();
    if (whileOpen) {
        whileOpen(window);
    }
    // Hidden before the throw, so the window does not stay on screen for what runs next.
    if (window.isVisible()) {
        window.hide();
        throw std::logic_error("the script left the window open");
    }
}

void RecordingMusicDevice::playToTheEnd() {
    // Moved before the notice, so a handler that calls play() finds the tune at its end and
    // restarts it.
    position_ = length();
    if (notices.ended) {
        notices.ended();
    }
}
