#include "platform/filedialogs.h"

#include "platform/qttext.h"

#include <QFileDialog>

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

std::optional<std::string> QtFileDialogs::execute(const FileDialog& dialog) {
    QFileDialog box(owner_, toQString(dialog.title), QString(), qtFilter(dialog.filter));
    if (dialog.kind == FileDialog::Kind::save) {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::AnyFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fromQString(box.selectedFiles().constFirst());
}

} // namespace platform
