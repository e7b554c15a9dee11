// The yardstick for the game's start: a bare window of the same size, with nothing behind it.
// With --text it shows one word in the face the game's window asks for, which is how much of the
// game's start any window with text pays: the system's font configuration and Qt's font list.
// The face and its stand-in are the ones fontedajanela (src/game/princ.cpp) and
// installFontFallbacks (src/platform/fonts.cpp) name; written out here, so that the yardstick
// loads nothing of the game's own.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

void addOneWordInTheGamesFace(QWidget& window) {
    QFont::insertSubstitutions(QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic")});
    QFont face(QStringLiteral("Century Gothic"));
    face.setPixelSize(11);
    auto* word = new QLabel(QStringLiteral("Velmora"), &window);
    word->setFont(face);
    word->adjustSize();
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
    return QApplication::exec();
}
