#pragma once

#include <optional>
#include <string>

class QWidget;

namespace platform {

// One of the window's file dialogs: open or save, a filter like "Personagem (*.per)|*.per" and an
// optional title.
struct FileDialog {
    enum class Kind { open, save };
    Kind kind;
    std::string filter;
    std::string title;
};

// Shows file dialogs. The chosen path comes back as game text, or nothing when the player cancels.
// Open dialogs accept names of files that do not exist; save dialogs replace files without asking.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> execute(const FileDialog& dialog) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> execute(const FileDialog& dialog) override;
    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_ = nullptr;
};

} // namespace platform
