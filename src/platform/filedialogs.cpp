#include "platform/filedialogs.h"

#include "platform/qttext.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>

namespace platform {
namespace {

// "Description (*.x)|*.x|..." pairs become Qt's "Description (*.x);;..." list; Qt reads the
// patterns from the parentheses, so a description without them gets them.
QString qtFilter(const std::string& filter) {
    const auto parts = toQString(filter).split(QLatin1Char('|'));
    QStringList entries;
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

} // namespace

std::filesystem::path userDataFolder() {
    const auto folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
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
        box.setDirectory(hostPathToQString(lastFolder_));
    } else if (const auto folder = userDataFolder(); !folder.empty()) {
        box.setDirectory(hostPathToQString(folder));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    auto chosen = hostPathFromQString(box.selectedFiles().constFirst());
    lastFolder_ = chosen.parent_path();
    return chosen;
}

} // namespace platform
