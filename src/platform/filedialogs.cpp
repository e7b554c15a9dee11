/*
 * Shows Qt's file dialog for the game and supplies what it needs: filters in Qt's form, a list in
 * the application's language, icons and types found by name, and conversions between host paths
 * and QString. QtFileDialogs::execute sets up a new dialog on each call, chooses where it opens,
 * runs it and returns the chosen path or nothing. It reads the last folder but does not change it;
 * that happens through used(), once the caller has dealt with the file. userDataFolder depends on
 * the organization and application names, so these must be set before it is called.
 */
#include "platform/filedialogs.h"

#include "platform/qttext.h"
#include "platform/zoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

namespace platform {
namespace {

constexpr int nameColumn = 0;
constexpr QSize comfortableSize{720, 420};

// "Description (*.x)|*.x|..." pairs become Qt's "Description (*.x);;..." list; Qt reads the
// patterns from the parentheses, so a description without them gets them.
QString qtFilter(const std::string& filter) {
    const auto parts = toQString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken two at a time, and a last description without patterns is dropped.
    // "Mapas|*.a;*.b" becomes "Mapas (*.a *.b)", because Qt separates patterns with spaces; a
    // description already ending in ")" is kept as it is and its pattern part goes unused.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const auto& description = parts[i];
        auto patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (description.endsWith(QLatin1Char(')'))
                        ? description
                        : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

// The file model writes sizes and dates in the machine's own language; the dialogs speak the
// game's, so they are written again the way the application's language writes them.
class LocalisedFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the displayed text is rewritten; other roles, such as icons and alignment, pass
        // through from the file model.
        if (role != Qt::DisplayRole || files == nullptr) {
            return QIdentityProxyModel::data(index, role);
        }
        // The file model understands only its own indexes, so the proxy's index must be mapped
        // before size, date or folder is asked for.
        const auto source = mapToSource(index);
        switch (index.column()) {
        case sizeColumn:
            return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                        : QLocale().formattedDataSize(files->size(source));
        case dateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // These numbers follow the column order of QFileSystemModel: name, size, type, date.
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

// The list in detail shows its sizes, types and dates whole, however long the factor and the
// language make them, and the names take the width that is left; the dialog opens wide enough for
// names of a fair length beside them, within the screen.
void showColumnsWhole(QFileDialog& box) {
    if (auto* details = box.findChild<QTreeView*>()) {
        auto* header = details->header();
        // Otherwise the last column would stretch too and share the spare width with the names.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // This must follow the call for all columns, which would otherwise set the name column
        // back to its contents' width.
        header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    }
    QSize size = box.sizeHint().expandedTo(zoomed(comfortableSize));
    if (const auto* screen = box.screen()) {
        // The screen's limit is applied last, so it wins over both the size hint and the zoomed
        // size.
        size = size.boundedTo(screen->availableGeometry().size());
    }
    box.resize(size);
}

} // namespace

std::filesystem::path withExtension(const std::filesystem::path& chosen,
                                    std::string_view extension) {
    if (chosen.filename().native().find('.') != std::string::npos) {
        return chosen;
    }
    auto complete = chosen;
    // Appends to the name itself, where "/=" would start a new path component: "a.b/jogo" with
    // ".vlm" gives "a.b/jogo.vlm".
    complete += extension;
    return complete;
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir()) {
        return QFileIconProvider::icon(Folder);
    }
    // The theme's icon for the type is preferred; the generic file icon stands in when the theme
    // has none.
    return QIcon::fromTheme(typeByName(info).iconName(), QFileIconProvider::icon(File));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isDir()) {
        // Borrows the context of Qt's own provider, so the word comes from Qt's translations when
        // they are installed.
        return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
    }
    const auto mimeType = typeByName(info);
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

QMimeType NameOnlyIconProvider::typeByName(const QFileInfo& info) {
    // Passing the bare name and matching by extension keeps the file from being opened; a name
    // that matches no type yields Qt's default type.
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

std::filesystem::path userDataFolder() {
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder already exists, so an empty result means that there is
    // no place for it or that it could not be made.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return hostPathFromQString(folder);
}

QString hostPathToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path hostPathFromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::optional<std::filesystem::path> QtFileDialogs::execute(const FileDialog& dialog) {
    QFileDialog box(owner_, toQString(dialog.title), QString(), qtFilter(dialog.filter));
    box.setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider icons;
    box.setIconProvider(&icons);
    // The dialog is the proxy's parent and deletes it when it goes.
    box.setProxyModel(new LocalisedFileList(&box));
    showColumnsWhole(box);
    if (dialog.kind == FileDialog::Kind::save) {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::AnyFile);
    }
    if (!dialog.fileName.empty()) {
        box.setDirectory(hostPathToQString(dialog.fileName.parent_path()));
        box.selectFile(hostPathToQString(dialog.fileName));
    } else if (!lastFolder_.empty()) {
        // The data folder is looked up, and created if need be, only when there is neither a file
        // name nor a last folder. If that fails too, Qt chooses where to open.
        box.setDirectory(hostPathToQString(lastFolder_));
    } else if (const auto folder = userDataFolder(); !folder.empty()) {
        box.setDirectory(hostPathToQString(folder));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The name is returned just as chosen; withExtension is not applied here.
    return hostPathFromQString(box.selectedFiles().constFirst());
}

} // namespace platform
