#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// A home folder of its own for one test program: the settings, pictures and saved games it writes
// never meet those of a test running beside it, nor the tester's own. Made before the application
// object, which reads where these folders are.
class CasaPropria {
public:
    CasaPropria() {
        setenv("HOME", QFile::encodeName(pasta_.path()).constData(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
    }

private:
    QTemporaryDir pasta_;
};
