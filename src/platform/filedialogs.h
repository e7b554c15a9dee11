#pragma once

#include <QFileIconProvider>
#include <QMimeType>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The name chosen in a save dialog, with the extension (".vlm", ".per") added only when the file's
// own name holds no dot; the dots of its folders do not count.
std::filesystem::path withExtension(const std::filesystem::path& chosen,
                                    std::string_view extension);

// Shows file dialogs. The chosen file comes back as a host path, or nothing when the player
// cancels. Open dialogs accept names of files that do not exist; save dialogs replace files
// without asking.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> execute(const FileDialog& dialog) = 0;
    // The file a dialog gave has been saved or opened. Only then is its folder offered again: a
    // folder where a save or open failed may be one the dialogs should never list.
    virtual void used(const std::filesystem::path& file) = 0;
};

// Qt's own dialog rather than the desktop's, so that it speaks the game's language everywhere. It
// opens on the dialog's file when it has one, else in the folder used last, else in the player's
// data folder of the game. Its lists type files by their names alone: a file whose reading blocks
// (a device or a kernel file such as /proc/kmsg) must never hang the window.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> execute(const FileDialog& dialog) override;
    void used(const std::filesystem::path& file) override { lastFolder_ = file.parent_path(); }
    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_ = nullptr;
    std::filesystem::path lastFolder_;
};

// Icons and type names for the dialogs' lists from the file's name alone; Qt's own provider reads
// a file's first bytes when its name says nothing.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;

private:
    static QMimeType typeByName(const QFileInfo& info);
};

// The game's folder among the player's own data (for saved games and characters), created when
// missing. Empty when the host has no such place or it cannot be made.
std::filesystem::path userDataFolder();

// Host paths as Qt holds them, and back.
QString hostPathToQString(const std::filesystem::path& path);
std::filesystem::path hostPathFromQString(const QString& path);

} // namespace platform
