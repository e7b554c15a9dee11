#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QString;
class QWidget;

namespace platform {

// One of the window's file dialogs: open or save, a filter like "Personagem (*.per)|*.per", an
// optional title, and the file it names when it is shown (empty until the game gives it one).
struct FileDialog {
    enum class Kind { open, save };
    Kind kind;
    std::string filter;
    std::string title;
    // A host path: file names in any script are the player's own business.
    std::filesystem::path fileName = {};
};

// Shows file dialogs. The chosen file comes back as a host path, or nothing when the player
// cancels. Open dialogs accept names of files that do not exist; save dialogs replace files
// without asking.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> execute(const FileDialog& dialog) = 0;
};

// Qt's own dialog rather than the desktop's, so that it speaks the game's language everywhere. It
// opens on the dialog's file when it has one, else in the folder used last, else in the player's
// data folder of the game.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> execute(const FileDialog& dialog) override;
    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_ = nullptr;
    std::filesystem::path lastFolder_;
};

// The game's folder among the player's own data (for saved games and characters), created when
// missing. Empty when the host has no such place or it cannot be made.
std::filesystem::path userDataFolder();

// Host paths as Qt holds them, and back.
QString hostPathToQString(const std::filesystem::path& path);
std::filesystem::path hostPathFromQString(const QString& path);

} // namespace platform
