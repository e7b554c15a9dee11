// The yardstick for the game's start: a bare window of the same size, with nothing behind it.
// With --text it shows one word in the face the game's window asks for, which is how much of the
// game's start any window with text pays: the system's font configuration and Qt's font list.
// The face and its stand-in are the ones fontedajanela (src/game/princ.cpp) and
// installFontFallbacks (src/platform/fonts.cpp) name; written out here, so that the yardstick
// loads nothing of the game's own.
// With --sound it also loads the sound library the game plays through and opens the audio as the
// game does: the least any window that plays sound pays in memory for that library and the
// libraries it brings.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace {

void addOneWordInTheGamesFace(QWidget& window) {
    QFont::insertSubstitutions(QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic")});
    QFont face(QStringLiteral("Century Gothic"));
    face.setPixelSize(11);
    auto* word = new QLabel(QStringLiteral("Velmora"), &window);
    word->setFont(face);
    word->adjustSize();
}

// The library's name, rate, channels and buffers are those of src/platform/sdllibrary.cpp and
// src/platform/sdlmusicdevice.cpp, which fall back to the silent driver where there is no device.
void openTheSoundLibrary() {
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        qFatal("%s", dlerror());
    }
    const auto find = [library]<typename Function>(Function, const char* name) {
        return reinterpret_cast<Function>(dlsym(library, name));
    };
    const auto setHint = find(&SDL_SetHint, "SDL_SetHint");
    const auto start = find(&SDL_InitSubSystem, "SDL_InitSubSystem");
    const auto stop = find(&SDL_QuitSubSystem, "SDL_QuitSubSystem");
    const auto setenv = find(&SDL_setenv, "SDL_setenv");
    const auto open = find(&Mix_OpenAudio, "Mix_OpenAudio");
    // SIGTERM still ends the program, as the bench ends it.
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const auto opened = [&](int frames) {
        if (start(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        if (open(22050, MIX_DEFAULT_FORMAT, 1, frames) != 0) {
            stop(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (!opened(2048)) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!opened(8192)) {
            qFatal("the sound library found no audio driver");
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Janela vazia"));
    window.setFixedSize(609, 282);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        addOneWordInTheGamesFace(window);
    }
    window.show();
    if (QApplication::arguments().contains(QStringLiteral("--sound"))) {
        // The game, too, loads it once its window is up.
        QTimer::singleShot(250, &openTheSoundLibrary);
    }
    return QApplication::exec();
}
