/*
 * Turns a whole checkpoint into text lines and back. linhasdoponto writes a signature with its
 * version, the parts of the game, the player, the five people and the map's item, then a closing
 * line. lerpontodecontrole takes the same lines in the same order through one Leitor, which counts
 * them and throws erropontodecontrole at the first that does not fit. Single fields carry no name,
 * so writer and reader must change together: shared field lists give both one order for the game,
 * the player and the pictures, while the other fields of people and item are spelled out on each
 * side.
 */
#include "game/pontodecontrole.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"

#include <tuple>

using namespace platform::literals;

namespace {

// The lines that open each part, so that a reader of the file finds his way and a line lost or
// added in the middle is caught where it happens, not fields later.
constexpr std::string_view partedojogo = "jogo";
constexpr std::string_view partedojogador = "jogador";
constexpr std::string_view partedaspessoas = "pessoa";
constexpr std::string_view partedoitem = "item";
constexpr std::string_view fimdoponto = "fim";

// In the order of listasdojogo: writer and reader pair a name with a list by index, so reordering
// one alone would put entries under the wrong name.
constexpr std::array<std::string_view, 4> nomesdaslistas = {"itens", "itensondeir", "itensondeusar",
                                                            "itenscoletados"};
constexpr std::string_view nomedasarmas = "armas";

constexpr char escape = '%';
// A digit's position is its value, which serves both directions. With capitals only, a lowercase
// "%0a" is refused on reading.
constexpr std::string_view algarismos = "0123456789ABCDEF";

// The cast matters where char is signed: accented letters would be negative there, compare below
// the space and be escaped needlessly. The escape character is itself escaped, so a "%" in a
// written line always starts a code.
bool precisadeescape(char c) {
    return static_cast<unsigned char>(c) < ' ' || c == escape;
}

// Control characters cannot stand in a line (a line ends at CR, the file at code 26), and a name
// read from a character file can hold any of them.
std::string escapar(std::string_view texto) {
    // The high four bits give the first digit and the low four the second: a line feed, 10,
    // becomes "%0A", and a "%", 37, becomes "%25".
    std::string linha;
    for (const char c : texto) {
        if (precisadeescape(c)) {
            const auto byte = static_cast<unsigned char>(c);
            linha += escape;
            linha += algarismos[byte >> 4];
            linha += algarismos[byte & 0x0F];
        } else {
            linha += c;
        }
    }
    return linha;
}

int valorhexa(char c) {
    const auto posicao = algarismos.find(c);
    return posicao == std::string_view::npos ? -1 : static_cast<int>(posicao);
}

// A line as an error quotes it: a damaged file can hold a line of any length.
std::string citar(const std::string& linha) {
    constexpr std::size_t maislonga = 40;
    return "'" + (linha.size() > maislonga ? linha.substr(0, maislonga) + "..." : linha) + "'";
}

std::string marca(bool valor) {
    return valor ? "V" : "F";
}

std::string cabecalho(std::string_view nome, std::size_t quantos) {
    return std::string(nome) + " " + platform::intToStr(static_cast<std::int64_t>(quantos));
}

// The count goes first, as in "itens 3", so the entries need no closing line and may hold any
// text, even one equal to a part's name. An empty list is the single line "itens 0".
void acrescentarlista(std::vector<std::string>& linhas, std::string_view nome,
                      const std::vector<std::string>& lista) {
    linhas.push_back(cabecalho(nome, lista.size()));
    for (const auto& entrada : lista) {
        linhas.push_back(escapar(entrada));
    }
}

// A person's pictures in the order of the map files: up, right, left, down of each frame.
template <typename Pessoa> auto figurasdapessoa(Pessoa& p) {
    // The indices are the frame numbers 1 and 2, not offsets from 0. Sharing this order between
    // writing and reading keeps a picture from coming back in another's place.
    auto& d1 = p.desenhos[1];
    auto& d2 = p.desenhos[2];
    return std::array{&d1.tras, &d1.dir, &d1.esq, &d1.frente,
                      &d2.tras, &d2.dir, &d2.esq, &d2.frente};
}

// How a line of the player's part is kept, which decides what its reading checks.
enum class Genero { numero, texto, direcao, quadro, marca };

// A field of the player's part and how its line is kept. Of a const checkpoint, the pointer is
// const.
template <Genero genero, typename Valor> struct Campo { Valor* valor; };

// The kind is named by the caller and the type deduced from the field, const included, so one
// field list serves both the writer and the reader.
template <Genero genero, typename Valor> Campo<genero, Valor> como(Valor& valor) {
    return {&valor};
}

// The player's part in the order of the file: strength, the life label, name, the three
// attributes, step, width, height, facing, frame, whether he keeps his items, and whether his
// picture takes its own size. His position, experience and pictures are in the game's part.
template <typename Ponto> auto camposdojogador(Ponto& ponto) {
    // Adding, removing or moving a field here changes writing and reading at once, but also the
    // file's layout: checkpoints already saved under the same versaodoponto would no longer match
    // it.
    auto& jogador = ponto.jogador;
    return std::tuple{
        como<Genero::numero>(jogador.forca),        como<Genero::texto>(ponto.vida),
        como<Genero::texto>(jogador.nome),          como<Genero::numero>(jogador.atributo1),
        como<Genero::numero>(jogador.atributo2),    como<Genero::numero>(jogador.colisao),
        como<Genero::numero>(jogador.passo),        como<Genero::numero>(jogador.largura),
        como<Genero::numero>(jogador.altura),       como<Genero::direcao>(jogador.direcao),
        como<Genero::quadro>(jogador.quadro),       como<Genero::marca>(jogador.guardaitens),
        como<Genero::marca>(ponto.figuraautomatica)};
}

// Direction and frame are written as plain numbers like any other; their kinds make a difference
// only in lercampo, which checks the range.
template <Genero genero, typename Valor> std::string linhadocampo(Campo<genero, Valor> campo) {
    if constexpr (genero == Genero::texto) {
        return escapar(*campo.valor);
    } else if constexpr (genero == Genero::marca) {
        return marca(*campo.valor);
    } else {
        return platform::intToStr(*campo.valor);
    }
}

// Reads the lines one by one, knowing where it is, and refuses anything out of place.
class Leitor {
public:
    // Keeps a reference, so the TextReader must outlive the Leitor.
    explicit Leitor(platform::TextReader& arquivo) : arquivo_(arquivo) {}

    // Blames the line last counted. Being noreturn, it lets callers go on as if the check had
    // passed, as numero does when it dereferences its value.
    [[noreturn]] void falhar(const std::string& motivo) const {
        throw erropontodecontrole(numero_, motivo);
    }

    std::string linha() {
        ++numero_;
        if (arquivo_.eof()) {
            falhar("o arquivo acaba antes do fim"_cp1252);
        }
        return arquivo_.readLine();
    }

    // Undoes escapar in one pass: "a%25b" gives "a%b", and the decoded "%" is not looked at again.
    std::string texto() {
        const auto linhalida = linha();
        std::string texto;
        for (std::size_t i = 0; i < linhalida.size(); ++i) {
            const char c = linhalida[i];
            // escapar never leaves such a character bare, so one found here did not come from the
            // writer.
            if (static_cast<unsigned char>(c) < ' ') {
                falhar("a linha tem o caractere de controle " +
                       platform::intToStr(static_cast<unsigned char>(c)));
            }
            if (c != escape) {
                texto += c;
                continue;
            }
            // A digit beyond the end of the line counts as -1, so a line ending in "%" or "%2"
            // fails like one with a wrong digit.
            const int alto = i + 1 < linhalida.size() ? valorhexa(linhalida[i + 1]) : -1;
            const int baixo = i + 2 < linhalida.size() ? valorhexa(linhalida[i + 2]) : -1;
            if (alto < 0 || baixo < 0) {
                falhar("\"%\" sem dois algarismos hexadecimais depois");
            }
            texto += static_cast<char>(alto * 16 + baixo);
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        }
        return texto;
    }

    std::int32_t numero() {
        const auto linhalida = linha();
        const auto valor = platform::parseInteger(linhalida);
        if (!valor) {
            falhar(citar(linhalida) + " não é um número inteiro"_cp1252);
        }
        return *valor;
    }

    // Both bounds are allowed. The text in oque finishes the error's sentence after the refused
    // value.
    std::int32_t numeroentre(std::int32_t menor, std::int32_t maior, std::string_view oque) {
        const auto valor = numero();
        if (valor < menor || valor > maior) {
            falhar(platform::intToStr(valor) + " não é "_cp1252 + std::string(oque));
        }
        return valor;
    }

    // The range is checked before the cast to eight bits; the other way round, 256 would turn into
    // 0 and pass.
    std::uint8_t direcao() {
        return static_cast<std::uint8_t>(numeroentre(0, 4, "uma direção (0 a 4)"_cp1252));
    }

    std::uint8_t quadro() {
        return static_cast<std::uint8_t>(numeroentre(1, 2, "um quadro (1 ou 2)"));
    }

    bool marca() {
        const auto linhalida = linha();
        if (linhalida != "V" && linhalida != "F") {
            falhar(citar(linhalida) + " não é V nem F"_cp1252);
        }
        return linhalida == "V";
    }

    void esperar(std::string_view esperada) {
        const auto linhalida = linha();
        if (linhalida != esperada) {
            falhar("esperava '" + std::string(esperada) + "' e achou " + citar(linhalida));
        }
    }

    // A line "<nome> <quantas>", then that many texts.
    std::vector<std::string> lista(std::string_view nome) {
        const auto linhalida = linha();
        const auto prefixo = std::string(nome) + " ";
        // The space in the prefix keeps "itensondeir 3" from being taken for the list "itens". A
        // missing prefix and a bad count both leave quantas empty and end in the same error.
        const auto quantas = linhalida.starts_with(prefixo)
                                 ? platform::parseInteger(linhalida.substr(prefixo.size()))
                                 : std::nullopt;
        if (!quantas || *quantas < 0) {
            falhar("esperava '" + prefixo + "' e o número de entradas, e achou "_cp1252 +
                   citar(linhalida));
        }
        // Entry by entry: a damaged count runs into the end of the file long before it could
        // make the list large.
        std::vector<std::string> entradas;
        for (std::int32_t i = 0; i < *quantas; ++i) {
            entradas.push_back(texto());
        }
        return entradas;
    }

    void fim() {
        esperar(fimdoponto);
        if (!arquivo_.eof()) {
            // The surplus line is not taken through linha, so it is counted here for the error to
            // name it.
            ++numero_;
            falhar("há linhas depois do fim"_cp1252);
        }
    }

private:
    platform::TextReader& arquivo_;
    int numero_ = 0;
};

// The counterpart of linhadocampo. The Campo is a copy, but its pointer leads to the checkpoint's
// own field.
template <Genero genero, typename Valor> void lercampo(Leitor& leitor, Campo<genero, Valor> campo) {
    if constexpr (genero == Genero::numero) {
        *campo.valor = leitor.numero();
    } else if constexpr (genero == Genero::texto) {
        *campo.valor = leitor.texto();
    } else if constexpr (genero == Genero::direcao) {
        *campo.valor = leitor.direcao();
    } else if constexpr (genero == Genero::quadro) {
        *campo.valor = leitor.quadro();
    } else {
        *campo.valor = leitor.marca();
    }
}

// The file keeps the player's position, experience and pictures once, in the game's part.
void completarjogador(tpontodecontrole& ponto) {
    // Needs the game's part already read; before that it would copy the defaults over the player.
    ponto.jogador.x = ponto.jogo.x;
    ponto.jogador.y = ponto.jogo.y;
    ponto.jogador.experiencia = ponto.jogo.experiencia;
    ponto.jogador.desenhos = ponto.jogo.desenhos;
}

std::string assinatura() {
    return std::string(assinaturadoponto) + " " + platform::intToStr(versaodoponto);
}

void lerassinatura(Leitor& leitor) {
    const auto linha = leitor.linha();
    const auto prefixo = std::string(assinaturadoponto) + " ";
    if (!linha.starts_with(prefixo)) {
        leitor.falhar("não é um ponto de controle do Velmora"_cp1252);
    }
    // A version is a small whole number; anything else after the signature is no checkpoint.
    const auto versao = linha.substr(prefixo.size());
    // The length limit also keeps the version short enough to be quoted whole in the error below.
    constexpr std::size_t algarismosdaversao = 9;
    if (versao.empty() || versao.size() > algarismosdaversao ||
        versao.find_first_not_of("0123456789") != std::string::npos) {
        leitor.falhar("não é um ponto de controle do Velmora"_cp1252);
    }
    // Compared as text, so a version with leading zeros does not match.
    if (versao != platform::intToStr(versaodoponto)) {
        leitor.falhar("é da versão "_cp1252 + versao + ", e este jogo lê a versão "_cp1252 +
                      platform::intToStr(versaodoponto));
    }
}

} // namespace

erropontodecontrole::erropontodecontrole(int linha, const std::string& motivo)
    : platform::GameError("O ponto de controle está danificado (linha "_cp1252 +
                          platform::intToStr(linha) + "): " + motivo) {}

std::vector<std::string> linhasdoponto(const tpontodecontrole& ponto) {
    std::vector<std::string> linhas = {assinatura(), std::string(partedojogo)};
    for (const auto* numero : numerosdojogo(ponto.jogo)) {
        linhas.push_back(platform::intToStr(*numero));
    }
    for (const auto* texto : textosdojogo(ponto.jogo)) {
        linhas.push_back(escapar(*texto));
    }
    const auto listas = listasdojogo(ponto.jogo);
    for (std::size_t i = 0; i < listas.size(); ++i) {
        acrescentarlista(linhas, nomesdaslistas[i], *listas[i]);
    }

    linhas.push_back(std::string(partedojogador));
    // A fold over the comma runs from left to right, so the lines follow the tuple's order.
    std::apply([&linhas](auto... campo) { (linhas.push_back(linhadocampo(campo)), ...); },
               camposdojogador(ponto));
    // The weapons come before the chosen index because the reader needs their number to check it.
    acrescentarlista(linhas, nomedasarmas, ponto.armas);
    linhas.push_back(platform::intToStr(ponto.armaescolhida));
    for (const auto& figura : ponto.desenhossalvos) {
        linhas.push_back(escapar(figura));
    }

    // Each person takes 18 lines: the numbered opening line, six fields, eight pictures and three
    // closing fields. The number in the opening line shows at once when a person is missing or out
    // of order.
    for (int k = 1; k <= 5; ++k) {
        const auto& p = ponto.pessoas[k];
        linhas.insert(linhas.end(), {std::string(partedaspessoas) + " " + platform::intToStr(k),
                                     platform::intToStr(p.forca), platform::intToStr(p.direcao),
                                     platform::intToStr(p.x), platform::intToStr(p.y),
                                     escapar(p.fala), escapar(p.nome)});
        for (const auto* figura : figurasdapessoa(p)) {
            linhas.push_back(escapar(*figura));
        }
        linhas.insert(linhas.end(), {platform::intToStr(p.quadro), marca(p.anda), marca(p.ativo)});
    }

    const auto& item = ponto.itemmapa;
    linhas.insert(linhas.end(),
                  {std::string(partedoitem), escapar(item.nome), escapar(item.ondeusar),
                   escapar(item.ondeir), escapar(item.imagem), platform::intToStr(item.x),
                   platform::intToStr(item.y), marca(item.presente), std::string(fimdoponto)});
    return linhas;
}

// Returns a checkpoint only once the closing line has been read. A refused line throws out of
// here, so the caller never receives one filled halfway.
tpontodecontrole lerpontodecontrole(platform::TextReader& arquivo) {
    Leitor leitor(arquivo);
    tpontodecontrole ponto;
    lerassinatura(leitor);

    leitor.esperar(partedojogo);
    for (auto* numero : numerosdojogo(ponto.jogo)) {
        *numero = leitor.numero();
    }
    for (auto* texto : textosdojogo(ponto.jogo)) {
        *texto = leitor.texto();
    }
    const auto listas = listasdojogo(ponto.jogo);
    for (std::size_t i = 0; i < listas.size(); ++i) {
        *listas[i] = leitor.lista(nomesdaslistas[i]);
    }

    leitor.esperar(partedojogador);
    std::apply([&leitor](auto... campo) { (lercampo(leitor, campo), ...); },
               camposdojogador(ponto));
    // The game's part is complete by now, and camposdojogador holds none of the fields copied
    // here, so nothing just read is overwritten.
    completarjogador(ponto);
    ponto.armas = leitor.lista(nomedasarmas);
    // With 3 weapons the index may be -1 to 2; with an empty list both bounds are -1, so only
    // "none" passes.
    ponto.armaescolhida =
        leitor.numeroentre(-1, static_cast<std::int32_t>(ponto.armas.size()) - 1,
                           "uma arma da lista de " +
                               platform::intToStr(static_cast<std::int64_t>(ponto.armas.size())) +
                               " (-1 para nenhuma)");
    for (auto& figura : ponto.desenhossalvos) {
        figura = leitor.texto();
    }

    // The order of these reads must mirror the writer's loop. Swapping two numbers such as x and y
    // would raise no error, just exchange their values.
    for (int k = 1; k <= 5; ++k) {
        auto& p = ponto.pessoas[k];
        leitor.esperar(std::string(partedaspessoas) + " " + platform::intToStr(k));
        p.forca = leitor.numero();
        p.direcao = leitor.direcao();
        p.x = leitor.numero();
        p.y = leitor.numero();
        p.fala = leitor.texto();
        p.nome = leitor.texto();
        for (auto* figura : figurasdapessoa(p)) {
            *figura = leitor.texto();
        }
        p.quadro = leitor.quadro();
        p.anda = leitor.marca();
        p.ativo = leitor.marca();
    }

    leitor.esperar(partedoitem);
    auto& item = ponto.itemmapa;
    item.nome = leitor.texto();
    item.ondeusar = leitor.texto();
    item.ondeir = leitor.texto();
    item.imagem = leitor.texto();
    item.x = leitor.numero();
    item.y = leitor.numero();
    item.presente = leitor.marca();
    // Checks the closing line and that nothing follows it, so a file with extra lines is refused
    // even when every field was read.
    leitor.fim();
    return ponto;
}
