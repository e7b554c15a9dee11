// The script of the three conversations. Each row is one box; what follows which, and which boxes
// ask Yes or No, is up to conversa.cpp.
#include "game/roteiro.h"

#include "platform/cp1252.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// The search compares marks, so the order of the rows serves only the reader; if a mark stood
// twice, the first row would win. to_array counts the rows, so a new line needs just its row here
// and its mark in the enum. Neighbouring literals are joined with nothing between them, so a text
// split over two source lines must carry its own space at the break. A6 likewise keeps its final
// space and A6pergunta its leading comma, because the player's name goes between them: "Me explica
// aí, " + name + ", por que justo o 5?".
constexpr std::array linhas = std::to_array<std::pair<marca, std::string_view>>({
    // The bet: two soldiers argue over the lottery and ask the player.
    {marca::A1,
     "Soldado Beto: Ei, Guto, você acha que 4, 8, 15, 16, 23 e 42 vão sair na Mega-Sena?"},
    {marca::A2, "Soldado Guto: Que bobagem, Beto! É cinquenta vezes mais fácil levar um raio na "
                "cabeça do que ganhar na loteria."},
    {marca::A3, "Soldado Beto: E você, recruta? Acha que esses números vão sair?"},
    {marca::A4, "-Não. O 4 não vai sair, não. Vai dar o 5!"},
    {marca::A5, "Soldado Guto: E que diferença faz? Desses números aí, sai no máximo uns dois."},
    {marca::A6, "Soldado Beto: Fica frio, Guto, deixa o recruta falar. Me explica aí, "},
    {marca::A6pergunta, ", por que justo o 5?"},
    {marca::A7, "-É simples: o 5 vai sair, então jogue no 5."},
    {marca::A8, "Soldado Beto: Sei não... Prefiro o meu 4 ao seu 5."},
    {marca::A9,
     "-Então vamos apostar: jogue os números que quiser e mais o 5. Se sair o 4, o prêmio "
     "é seu; se sair o 5, é meu!"},
    {marca::A10, "Soldado Beto: Viu só, Guto? Eu não disse?"},

    // The training robot: the third soldier, Tonho.
    {marca::B1, "-Fala, Tonho! Como é que você está?"},
    {marca::B2, "Soldado Tonho: Tudo certo por aqui. E você, está bem?"},
    {marca::B3, "Soldado Tonho: Então use o kit de primeiros socorros do barracão aqui do campo. "
                "Vá até lá, pegue o kit, selecione-o na lista de itens e aperte o botão Usar."},
    {marca::B4, "-Estou bem, sim. Mas me diz uma coisa: por que o exército não dá nada pra gente "
                "fazer?"},
    {marca::B5, "Soldado Tonho: Acho que uma guerra está para começar. Melhor treinar enquanto dá. "
                "Você já testou o robô de treino?"},
    {marca::B6, "-Não. Por quê?"},
    {marca::B7, "Soldado Tonho: Ué, eu vi você lutando com o robô!"},
    {marca::B8, "Soldado Tonho: Não adianta me enrolar, eu sei que você nunca lutou com ele."},
    {marca::B9, "Soldado Tonho: E você gostou, não gostou?"},
    {marca::R1, "Soldado Tonho: Aquele robô foi feito para a gente treinar os golpes."},
    {marca::R2, "-Não entendo por que você vive esperando uma guerra. O nosso país não gosta de "
                "guerras."},
    {marca::R3, "Soldado Tonho: Anda tudo muito estranho... Vá treinar com o robô. Tome, leve esta "
                "faca."},
    // The knife lands among the items; only Usar puts it in the weapon list.
    {marca::R4, "Soldado Tonho: A faca vai para a sua lista de itens: selecione, aperte Usar e "
                "depois escolha a faca na lista de armas!"},

    // The briefing: the lieutenant and the soldiers.
    {marca::C1, "Tenente Marta: Soldados, tenho notícias importantes para vocês."},
    {marca::C2, "Soldado Tonho: Entramos numa guerra?"},
    {marca::C3, "Tenente Marta: Bem... é isso."},
    {marca::C4, "-Hã?"},
    {marca::C5, "Tenente Marta: Soldados de dois países vizinhos formaram um exército conjunto."},
    {marca::C6, "Soldado Beto: E o que isso tem a ver com a gente?"},
    {marca::C7,
     "Tenente Marta: Esse exército, a Legião Cinzenta, capturou um dos nossos generais."},
    {marca::C8, "Soldado Caio: É aquele cientista e general que estudava clonagem?"},
    {marca::C9,
     "Tenente Marta: Ele mesmo. Em pesquisas secretas para o exército, ele conseguia clonar "
     "uma pessoa a partir de uma única célula."},
    {marca::C10, "-Então ele poderia fazer um soldado igualzinho a mim?"},
    {marca::C11,
     "Tenente Marta: Poderia, mas nunca faria isso. Só que agora o exército inimigo quer "
     "clonar as pessoas mais importantes do mundo e tomar o lugar delas."},
    {marca::C12, "Soldado Tonho: Eles vão dominar o mundo!"},
    {marca::C13, "Tenente Marta: Então precisamos impedi-los."},
    {marca::C14, "Soldado Beto: E por que logo nós temos que ir atrás do general?"},
    // The briefing's last word explains the precision attack, whose huge blows would puzzle him.
    {marca::C15,
     "Tenente Marta: Tenho os meus motivos. E lembre-se do ataque de precisão: às vezes um golpe "
     "acha o ponto fraco do inimigo e acaba com a luta de uma vez. A chance, em porcentagem, é o "
     "seu nível de precisão, que sobe um pouco a cada vitória. Agora, recruta: pegue o "
     "helicóptero e vá!"},
});

} // namespace

// Goes through the table from the top and stops at the first row with the mark; a few dozen rows
// need no index. The view returned points at a string literal, which lives as long as the program,
// so a caller may keep it without copying.
std::string_view roteiro(marca linha) {
    for (const auto& [qual, texto] : linhas) {
        if (qual == linha) {
            return texto;
        }
    }
    // Nothing at compile time ties the enum to the table: a mark added without its row compiles
    // and ends up here, giving an empty text rather than an error.
    return {};
}

// Builds a new string on each call, because the conversion changes the bytes: "você" takes five in
// UTF-8 and four in code page 1252. Text meant for the game's boxes should therefore come through
// here and not straight from roteiro. Words in the table have to keep to characters that code page
// can hold: ç, ã and é fit, while an emoji has no place in it.
std::string fala(marca linha) {
    return platform::utf8ToCp1252(roteiro(linha));
}
