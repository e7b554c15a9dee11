/*
 * Builds a small world on the test drive for the game to load. MapaDeTeste starts as a plain map
 * that a test may alter, and its bytes writes the fields out as lines of text. MundoDeTeste paints
 * the pictures on construction and stores a map when mapa is called, so changes made to a
 * MapaDeTeste afterwards do not reach the file. Game paths become host paths through
 * resolveGamePath.
 */
#include "support/mundo.h"
#include "game/cena.h"

#include "platform/cp1252.h"
#include "platform/gamepath.h"

#include <QImage>
#include <stdexcept>

using namespace platform::literals;
using namespace std::string_literals;

namespace {

const char* const lados[] = {"tras", "dir", "esq", "frente"};

std::string flag(bool valor) {
    return valor ? "V" : "F";
}

} // namespace

std::string figuradapessoa(int k, const std::string& lado, int quadro) {
    return "c:\\velmora\\p" + std::to_string(k) + lado + std::to_string(quadro) + ".bmp";
}

// 24 rows of 32 cells, the row being the outer index. The persons stand in one line at x 60, 100,
// 140, 180 and 220.
MapaDeTeste::MapaDeTeste() : grade(24, std::string(32, 'A')) {
    for (int k = 1; k <= 5; ++k) {
        auto& pessoa = pessoas[static_cast<std::size_t>(k - 1)];
        for (int quadro = 1; quadro <= 2; ++quadro) {
            for (int i = 0; i < 4; ++i) {
                // The four sides of the first frame come first, then those of the second: frame 2
                // with side "dir" goes to (2 - 1) * 4 + 1 = 5.
                pessoa.figuras[static_cast<std::size_t>((quadro - 1) * 4 + i)] =
                    figuradapessoa(k, lados[i], quadro);
            }
        }
        pessoa.nome = "Pessoa " + std::to_string(k);
        pessoa.x = 20 + 40 * k;
        pessoa.y = 220;
    }
}

// Column and row count from 1. A 0 wraps round to a huge index, so at() throws instead of writing
// outside the grid.
void MapaDeTeste::celula(int coluna, int linha, char codigo) {
    grade.at(static_cast<std::size_t>(linha - 1)).at(static_cast<std::size_t>(coluna - 1)) = codigo;
}

std::string MapaDeTeste::bytes() const {
    // The lines carry no names, so their order alone tells which value is which.
    std::vector<std::string> linhas = {imgfundo, arqmusica};
    linhas.insert(linhas.end(), grade.begin(), grade.end());
    linhas.insert(linhas.end(), {saidacima, saidadireita, saidaesquerda, saidabaixo, portal});
    for (const auto& p : pessoas) {
        linhas.insert(linhas.end(),
                      {std::to_string(p.forca), std::to_string(p.x), std::to_string(p.y), p.fala});
        linhas.insert(linhas.end(), p.figuras.begin(), p.figuras.end());
        linhas.insert(linhas.end(), {flag(p.anda), flag(p.ativo), p.nome});
    }
    linhas.insert(linhas.end(), {itemnome, itemondeusar, itemondeir, itemimagem, flag(itempresente),
                                 std::to_string(itemx), std::to_string(itemy)});
    return crlfLines(linhas);
}

MundoDeTeste::MundoDeTeste() {
    figura("c:\\cam.bmp", 16, 16, QColor(40, 40, 60));
    figura("c:\\velmora\\fundo.bmp", 320, 240, QColor(30, 120, 30));
    figura("c:\\velmora\\fundo2.bmp", 320, 240, QColor(120, 120, 30));
    figura("c:\\velmora\\item.bmp", 20, 20, QColor(200, 200, 0));
    const char* const jogador[] = {"tras", "frente", "dir", "esq"};
    int tom = 0;
    for (const char* lado : jogador) {
        for (const char* quadro : {"", "2"}) {
            figura("c:\\velmora\\gráficos\\"_cp1252 + lado + quadro + ".bmp", 18, 18,
                   QColor::fromHsv(tom, 200, 200));
            // The hue runs from 0 to 280 over the eight pictures, giving each its own colour.
            tom += 40;
        }
    }
    // The story's pictures: the fainted player is wider than tall, so that a control taking its
    // size shows it.
    figura("c:\\velmora\\gráficos\\desmaiado.bmp"_cp1252, 40, 20, QColor(90, 90, 90));
    for (const char* lado : {"trás", "frente", "dir", "esq"}) {
        for (const char* quadro : {"", "2"}) {
            // The whole path is converted at run time, because the side's name may carry an accent
            // too.
            figura(platform::utf8ToCp1252("c:\\velmora\\gráficos\\heli"s + lado + quadro + ".bmp"),
                   24, 24, QColor(0, 0, 120));
        }
    }
    for (int k = 1; k <= 5; ++k) {
        for (const char* lado : lados) {
            for (int quadro = 1; quadro <= 2; ++quadro) {
                figura(figuradapessoa(k, lado, quadro), 30, 30, QColor(k * 40, 0, 0));
            }
        }
    }
}

void MundoDeTeste::mapa(const std::string& nome, const MapaDeTeste& mapa) const {
    const auto host = platform::resolveGamePath(nome);
    // write takes a path relative to the root, while resolveGamePath gives the full one.
    write(std::filesystem::relative(host, root()), mapa.bytes());
}

void MundoDeTeste::figura(const std::string& caminho, int largura, int altura, QColor cor) const {
    const auto host = platform::resolveGamePath(caminho);
    std::filesystem::create_directories(host.parent_path());
    QImage imagem(largura, altura, QImage::Format_RGB888);
    imagem.fill(cor);
    imagem.setPixelColor(0, altura - 1, QColor(255, 0, 255));
    // QImage reports a failed save only by its return value, so it is turned into an exception
    // here.
    if (!imagem.save(QString::fromStdString(host.string()), "BMP")) {
        throw std::runtime_error("cannot write " + host.string());
    }
}
