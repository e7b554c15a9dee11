// The yardstick for the game's start: a bare window of the same size, with nothing behind it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Janela vazia"));
    window.setFixedSize(609, 282);
    window.show();
    return QApplication::exec();
}
