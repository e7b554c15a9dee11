#pragma once

#include <QKeySequence>
#include <string_view>

class QAction;
class QMenu;

namespace platform {

// A command of a menu: its game text, the name tests and scripts find it by, and its key, which
// works whenever the window is active. Who owns the menu connects what it does.
QAction* addMenuCommand(QMenu& menu, const char* name, std::string_view text,
                        const QKeySequence& key);

} // namespace platform
