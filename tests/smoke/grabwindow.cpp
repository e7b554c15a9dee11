// Takes a picture of one window of the X display and tells whether its scene (the 320 x 240
// area at the top-left of the client area, under the menu bar) shows a drawing rather than one
// flat colour. With "scene" after the file name, the picture holds the scene alone; with a factor
// after that, the window is taken as drawn at it, and the scene is brought back to the game's own
// pixels, one of each block, so that pictures taken at different factors compare.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>

namespace {

constexpr int larguradacena = 320;
constexpr int alturadacena = 240;
constexpr int alturadaarea = 282;
constexpr int coresminimas = 8;

int coresdistintas(const QImage& imagem) {
    QSet<QRgb> cores;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            cores.insert(imagem.pixel(x, y));
        }
    }
    return static_cast<int>(cores.size());
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const bool socena =
        (argc == 4 || argc == 5) && QString::fromLocal8Bit(argv[3]) == QStringLiteral("scene");
    const int fator = argc == 5 ? QString::fromLocal8Bit(argv[4]).toInt() : 1;
    if ((argc != 3 && !socena) || fator < 1) {
        std::fprintf(stderr, "usage: grabwindow WINDOW-ID OUTPUT.png [scene [FACTOR]]\n");
        return 2;
    }
    const auto janela = static_cast<WId>(QString::fromLocal8Bit(argv[1]).toULongLong());
    const auto foto = QGuiApplication::primaryScreen()->grabWindow(janela).toImage();
    const int topodacena = foto.height() - alturadaarea * fator;
    const auto cena =
        foto.copy(0, topodacena, larguradacena * fator, alturadacena * fator)
            .scaled(larguradacena, alturadacena, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (foto.isNull() || !(socena ? cena : foto).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot grab window %s\n", argv[1]);
        return 2;
    }
    const int cores = coresdistintas(cena);
    std::printf("window %dx%d, scene colours %d\n", foto.width(), foto.height(), cores);
    return cores >= coresminimas ? 0 : 1;
}
