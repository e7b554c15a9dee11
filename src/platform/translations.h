#pragma once

class QCoreApplication;

namespace platform {

// Makes Qt's own texts (the file dialogs, the standard buttons) speak Brazilian Portuguese, as the
// game does, whatever language the machine is set to. Qt's translations come with the system's Qt;
// false when they are not installed, and then Qt speaks English.
bool installPortuguese(QCoreApplication& application);

} // namespace platform
