#include "support/scripted.h"

#include "platform/cp1252.h"
#include "platform/errors.h"

#include <QDialog>

#include <stdexcept>

using namespace platform::literals;

void ScriptedMessageBoxes::show(Shown::Kind kind, std::string_view text) {
    shown.push_back({kind, std::string(text)});
    if (whileOpen) {
        // A copy: what runs meanwhile may show boxes of its own.
        const Shown box = shown.back();
        whileOpen(box);
    }
}

void ScriptedMessageBoxes::ok(std::string_view text) {
    show(Shown::Kind::ok, text);
}

bool ScriptedMessageBoxes::yesNo(std::string_view text) {
    show(Shown::Kind::yesNo, text);
    if (answers_.empty() && answerWhenUnscripted) {
        return *answerWhenUnscripted;
    }
    if (answers_.empty()) {
        throw std::logic_error("the script has no answer for: " + std::string(text));
    }
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedMessageBoxes::error(std::string_view text) {
    show(Shown::Kind::error, text);
}

std::vector<std::string> ScriptedMessageBoxes::texts() const {
    std::vector<std::string> result;
    for (const auto& box : shown) {
        result.push_back(box.text);
    }
    return result;
}

std::vector<std::string> ScriptedMessageBoxes::errors() const {
    std::vector<std::string> result;
    for (const auto& box : shown) {
        if (box.kind == Shown::Kind::error) {
            result.push_back(box.text);
        }
    }
    return result;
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

void RecordingMusicDevice::play() {
    if (!open_) {
        throw platform::GameError("Nenhuma música está aberta"_cp1252);
    }
    if (refusesToPlay.contains(file_)) {
        throw platform::GameError("Cannot start " + file_);
    }
    calls.push_back("play");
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
    if (window.isVisible()) {
        window.hide();
        throw std::logic_error("the script left the window open");
    }
}

void RecordingMusicDevice::playToTheEnd() {
    position_ = length();
    if (notices.ended) {
        notices.ended();
    }
}
