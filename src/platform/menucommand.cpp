/*
 * Turns game text into a named menu action with a shortcut.
 */
#include "platform/menucommand.h"

#include "platform/qttext.h"

#include <QAction>
#include <QMenu>

namespace platform {

QAction* addMenuCommand(QMenu& menu, const char* name, std::string_view text,
                        const QKeySequence& key) {
    // The menu owns the action, so the returned pointer dies with it.
    auto* action = menu.addAction(toQString(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace platform
