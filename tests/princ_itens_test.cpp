// Items: the six ways of taking one, the kinds of item by where they are used, weapons, the secret
// accuracy item and keys; the three lists of carried items stay aligned after every change.
#include "platform/cp1252.h"
#include "platform/qttext.h"
#include "support/estado.h"
#include "support/janela.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace platform::literals;

namespace {

// Starts a game for each test and throws away the boxes shown while starting. The tests change
// partida directly and then call a vista() method, because the widgets they read show the change
// after that call. The alignment check in TearDown runs after the test body, so a test that breaks
// the lists on purpose has to mend them before it ends.
class Itens : public Janela {
protected:
    void SetUp() override {
        comecar();
        caixas.clear();
    }

    void TearDown() override { EXPECT_TRUE(alinhadas()) << "the carried-item lists fell apart"; }

    // Compares the row counts of the three widgets, not their texts or the vectors in partida.
    // Rows that are swapped but equal in number pass here, which is why several tests also compare
    // the entries.
    bool alinhadas() const {
        return form->itens->count() == form->itensondeusar->count() &&
               form->itens->count() == form->itensondeir->count();
    }

    // One item is one row across three parallel vectors, so all three grow together before the
    // lists are shown. An item that leads to no map carries "NENHUM" as its third entry.
    void carregar(const std::string& nome, const std::string& ondeusar,
                  const std::string& ondeir = "NENHUM") {
        partida->itens.push_back(nome);
        partida->itensondeusar.push_back(ondeusar);
        partida->itensondeir.push_back(ondeir);
        form->vista().mostrarlistas();
    }

    // itensClick takes no row, so the row has to be selected in the list first. Going through
    // guardado lets a failure inside the handler show up as a box in caixas, where the tests look
    // for it.
    void usar(int linha) {
        form->itens->setCurrentRow(linha);
        form->guardado([&] { form->itensClick(); });
    }

    // The map's item, next to the player.
    titem& aospes(const std::string& nome, const std::string& ondeusar) {
        // Returns a reference into the loaded map, so a test can move the item or read presente
        // afterwards. Since comecar starts the game anew, the loops call this again for each case
        // instead of keeping an old reference. The offset of 20 pixels lies within the reach of
        // 29.
        auto& item = partida->mapa->itemmapa;
        item.nome = nome;
        item.ondeusar = ondeusar;
        item.ondeir = "c:\\velmora\\alem.rpg";
        item.presente = true;
        item.x = partida->jogador->x + 20;
        item.y = partida->jogador->y;
        return item;
    }
};

// Six rows take the item: kept, used at once as strength, or carried as a key, each both for
// pegaritem and for receberitem. The two rows with "0" show that a player who does not keep items
// leaves a weapon where it is.
TEST_F(Itens, SixWaysOfTakingAnItem) {
    enum class Como { pegando, recebendo };
    struct Caso {
        Como como;
        bool guardaitens;
        const char* ondeusar;
        std::string caixa; // empty when nothing is taken
        int carregados;
        // Strength after the call, starting from 100: using "25" at once gives 125 and using "-5"
        // gives 95, while an item that is merely carried leaves it at 100.
        std::int32_t forca;
        // Expected label texts, where "?" means the label was not refreshed. Using a found item
        // rewrites vida alone; using a received one rewrites exp as well, here to "100".
        const char* vida;
        const char* exp;
        // The giver's strength afterwards, set to -1 before the call. It becomes 0 when the gift
        // is kept or used up at once, and stays -1 when a key goes to a player who does not keep
        // items, when nothing is given, and in the pegaritem rows.
        std::int32_t doador;
    };
    const std::string recebeu = "Você recebeu de Pessoa 1 um Faca"_cp1252;
    const std::string pegou = "Você pegou um Faca"_cp1252;
    const Caso casos[] = {
        {Como::pegando, true, "25", pegou + "!", 1, 100, "?", "?", -1},
        {Como::pegando, false, "25", pegou + " e o usou!", 0, 125, "125", "?", -1},
        {Como::pegando, false, "c:\\velmora\\tut1.rpg", "Você achou um Faca!"_cp1252, 1, 100, "?",
         "?", -1},
        {Como::pegando, false, "0", "", 0, 100, "?", "?", -1},
        {Como::recebendo, true, "25", recebeu + "!", 1, 100, "?", "?", 0},
        {Como::recebendo, false, "-5", recebeu + " e o usou!", 0, 95, "95", "100", 0},
        {Como::recebendo, false, "c:\\velmora\\tut1.rpg", recebeu + "!", 1, 100, "?", "?", -1},
        {Como::recebendo, false, "0", "", 0, 100, "?", "?", -1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.como == Como::pegando ? "pegaritem " : "receberitem ") +
                     (caso.guardaitens ? "keeping " : "using ") + caso.ondeusar);
        comecar();
        caixas.clear();
        // Plants a text that no counter would produce, so that a label the call leaves alone can
        // be told from one rewritten with the same number.
        partida->contadores.vida = "?";
        partida->contadores.exp = "?";
        form->vista().mostrarcontadores();
        partida->jogador->guardaitens = caso.guardaitens;
        // Cleared after comecar so that the sounds of starting the game do not mix with the one
        // expected from taking the item.
        som.calls.clear();
        auto& item = aospes("Faca", caso.ondeusar);
        auto& doador = partida->mapa->pessoas[1];
        doador.forca = -1;
        if (caso.como == Como::pegando) {
            ::pegaritem(form->jogo());
        } else {
            ::receberitem(form->jogo(), 1);
        }
        // The expected box doubles as the sign that something was taken; the collected list, the
        // item's presence and the sound are all derived from it.
        const bool levou = !caso.caixa.empty();
        EXPECT_EQ(caixas.texts(),
                  levou ? std::vector<std::string>{caso.caixa} : std::vector<std::string>{});
        EXPECT_EQ(form->itens->count(), caso.carregados);
        // The name is recorded as collected even when the item was used at once and never reached
        // the carried lists.
        EXPECT_EQ(entradas(form->itenscoletados),
                  levou ? std::vector<std::string>{"Faca"} : std::vector<std::string>{});
        EXPECT_EQ(item.presente, !levou);
        EXPECT_EQ(partida->jogador->forca, caso.forca);
        EXPECT_EQ(rotulo(form->vida), caso.vida);
        EXPECT_EQ(rotulo(form->exp), caso.exp);
        EXPECT_EQ(doador.forca, caso.doador);
        EXPECT_EQ(som.calls,
                  levou ? std::vector<std::string>{"effect c:\\velmora\\efeitos\\pegar.wav"}
                        : std::vector<std::string>{})
            << "what is taken sounds with its box";
        EXPECT_TRUE(alinhadas());
    }
}

// The reach is a square, not a circle: at (29, 29) the item is about 41 pixels away and still
// taken, while at (30, 0) it is nearer and out of reach. Cases such as (30, 29) fail on one axis
// alone, so both axes must be checked.
TEST_F(Itens, AnItemIsTakenOnlyWithinTwentyNinePixelsOnBothAxes) {
    struct Caso {
        std::int32_t dx, dy;
        bool pega;
    };
    const Caso casos[] = {
        {0, 0, true},    {29, 29, true},  {-29, -29, true}, {29, -29, true},
        {30, 0, false},  {0, 30, false},  {-30, 0, false},  {0, -30, false},
        {30, 29, false}, {29, 30, false}, {-29, 30, false}, {-30, -30, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.dx) + ", " + std::to_string(caso.dy));
        comecar();
        caixas.clear();
        auto& item = aospes("Cantil", "25");
        item.x = partida->jogador->x + caso.dx;
        item.y = partida->jogador->y + caso.dy;
        ::pegaritem(form->jogo());
        EXPECT_EQ(caixas.texts(), caso.pega
                                      ? std::vector<std::string>{"Você pegou um Cantil!"_cp1252}
                                      : std::vector<std::string>{});
        EXPECT_EQ(item.presente, !caso.pega);
        EXPECT_EQ(form->itens->count(), caso.pega ? 1 : 0);
    }
}

// The box ends in "pegou um Chave!", the keeping way, without the test setting guardaitens. The
// item's three texts must land in three different lists, so each is compared by its content.
TEST_F(Itens, ACarriedItemKeepsWhereItIsUsedAndWhereItLeads) {
    aospes("Chave", "c:\\velmora\\tut1.rpg");
    ::pegaritem(form->jogo());
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{"Você pegou um Chave!"_cp1252});
    EXPECT_EQ(entradas(form->itens), std::vector<std::string>{"Chave"});
    EXPECT_EQ(entradas(form->itensondeusar), std::vector<std::string>{"c:\\velmora\\tut1.rpg"});
    EXPECT_EQ(entradas(form->itensondeir), std::vector<std::string>{"c:\\velmora\\alem.rpg"});
}

// The name in itenscoletados is all that marks the item as taken before; it still lies on the map
// within reach. Neither keeping nor using may get round that, and the giver's -11 must not move,
// since a gift that goes through sets it to 0.
TEST_F(Itens, ACollectedItemIsNeverTakenAgain) {
    partida->itenscoletados.push_back("Faca");
    form->vista().mostrarlistas();
    auto& item = aospes("Faca", "25");
    auto& doador = partida->mapa->pessoas[1];
    doador.forca = -11;
    for (const bool guardaitens : {true, false}) {
        partida->jogador->guardaitens = guardaitens;
        ::pegaritem(form->jogo());
        ::receberitem(form->jogo(), 1);
        EXPECT_TRUE(caixas.shown().empty());
        EXPECT_TRUE(item.presente);
        EXPECT_EQ(doador.forca, -11) << "offers nothing, again and again";
        EXPECT_EQ(form->itenscoletados->count(), 1);
    }
}

// The name "Manga especial" sets off the bonus, but just in two of the five ways shown: picked up
// and kept, or received and used at once. The second box then follows the ordinary one.
TEST_F(Itens, TheSecretSleeveGivesFiftyPercentAccuracy) {
    struct Caso {
        const char* como;
        bool guardaitens;
        const char* ondeusar;
        std::string primeira;
        bool precisao;
    };
    const Caso casos[] = {
        {"pegaritem", true, "c:\\x.rpg", "Você pegou um Manga especial!"_cp1252, true},
        {"pegaritem", false, "c:\\x.rpg", "Você achou um Manga especial!"_cp1252, false},
        {"pegaritem", false, "3", "Você pegou um Manga especial e o usou!"_cp1252, false},
        {"receberitem", true, "3", "Você recebeu de Pessoa 1 um Manga especial!"_cp1252, false},
        {"receberitem", false, "3", "Você recebeu de Pessoa 1 um Manga especial e o usou!"_cp1252,
         true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.como) + " " + caso.ondeusar);
        comecar();
        caixas.clear();
        // A level other than 50, so that the label shows whether the bonus was applied.
        partida->contadores.nivel = "7,3";
        form->vista().mostrarcontadores();
        partida->jogador->guardaitens = caso.guardaitens;
        aospes("Manga especial", caso.ondeusar);
        partida->mapa->pessoas[1].forca = -1;
        if (std::string(caso.como) == "pegaritem") {
            ::pegaritem(form->jogo());
        } else {
            ::receberitem(form->jogo(), 1);
        }
        auto esperado = std::vector<std::string>{caso.primeira};
        if (caso.precisao) {
            esperado.push_back("Este item secreto te deu um nível de precisão de 50%!!!"_cp1252);
        }
        EXPECT_EQ(caixas.texts(), esperado);
        EXPECT_EQ(rotulo(form->nivel), caso.precisao ? "50" : "7,3");
    }
}

// The text is read as a whole number. A nonzero number is strength to add, zero in any spelling is
// a weapon, and what does not parse is taken as the map where a key works. Hexadecimal is accepted
// after $, x or 0x, so "$1A" adds 26 and "$FFFFFFFF" wraps to -1, giving 99. Leading blanks are
// allowed and trailing ones are not; 2147483648 is one past the 32-bit range and so no number.
TEST_F(Itens, WhereAnItemIsUsedDecidesItsKind) {
    struct Caso {
        const char* ondeusar;
        std::int32_t forca; // after using it; 100 when it is no strength item
        bool arma;
    };
    const Caso casos[] = {
        {"25", 125, false},    {"-5", 95, false},         {"+7", 107, false},
        {"   12", 112, false}, {"$1A", 126, false},       {"x1a", 126, false},
        {"0x1A", 126, false},  {"0X1a", 126, false},      {"$FFFFFFFF", 99, false},
        {"0", 100, true},      {"-0", 100, true},         {"0x0", 100, true},
        {"000", 100, true},    {"", 100, false},          {"   ", 100, false},
        {"12 ", 100, false},   {"12abc", 100, false},     {"2147483648", 100, false},
        {"1,5", 100, false},   {"c:\\x.rpg", 100, false}, {"0x", 100, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string("\"") + caso.ondeusar + "\"");
        comecar();
        caixas.clear();
        carregar("Coisa", caso.ondeusar);
        som.calls.clear();
        usar(0);
        EXPECT_EQ(partida->jogador->forca, caso.forca);
        // The list starts with one entry, the bare hands, so a count of 2 means the item was added
        // as a weapon.
        EXPECT_EQ(form->arma->count(), caso.arma ? 2 : 1);
        const std::vector<std::string> armou{"effect c:\\velmora\\efeitos\\armar.wav"};
        const std::vector<std::string> bebeu{"effect c:\\velmora\\efeitos\\usar.wav"};
        EXPECT_EQ(som.calls, caso.arma           ? armou
                             : caso.forca != 100 ? bebeu
                                                 : std::vector<std::string>{});
        // A change of strength is enough to recognise a strength item, because one that adds zero
        // does not exist: zero makes it a weapon.
        const bool usou = caso.forca != 100 || caso.arma;
        EXPECT_EQ(form->itens->count(), usou ? 0 : 1) << "a key for another map stays";
        EXPECT_TRUE(alinhadas());
    }
}

// The "?" in exp must give way to 100 although experience did not change, because using a strength
// item from the list rewrites both labels. The Cantil below must move up in the hidden lists too,
// keeping its "5".
TEST_F(Itens, UsingAStrengthItemRefreshesBothLabels) {
    carregar("Kit de primeiros socorros", "30");
    carregar("Cantil", "5");
    partida->contadores.exp = "?";
    form->vista().mostrarcontadores();
    usar(0);
    EXPECT_EQ(caixas.texts(),
              std::vector<std::string>{"Você usou o Kit de primeiros socorros"_cp1252});
    EXPECT_EQ(rotulo(form->vida), "130");
    EXPECT_EQ(rotulo(form->exp), "100");
    EXPECT_EQ(entradas(form->itens), std::vector<std::string>{"Cantil"});
    EXPECT_EQ(entradas(form->itensondeusar), std::vector<std::string>{"5"});
}

TEST_F(Itens, AWeaponMovesToTheEndOfTheWeaponList) {
    carregar("Cantil", "5");
    carregar("Faca", "0");
    carregar("Revólver"_cp1252, "0");
    usar(1);
    // The same row again: once Faca has left row 1, Revólver has moved up into it.
    usar(1);
    EXPECT_EQ(caixas.texts(), (std::vector<std::string>{"Você armou o Faca"_cp1252,
                                                        "Você armou o Revólver"_cp1252}));
    EXPECT_EQ(entradas(form->arma),
              (std::vector<std::string>{"Murro e chute", "Faca", "Revólver"_cp1252}));
    EXPECT_EQ(entradas(form->itens), std::vector<std::string>{"Cantil"});
    EXPECT_EQ(entradas(form->itensondeusar), std::vector<std::string>{"5"});
    EXPECT_EQ(form->arma->currentIndex(), 0) << "the player chooses the weapon himself";
}

TEST_F(Itens, UsarWithNothingSelectedDoesNothing) {
    carregar("Cantil", "5");
    form->itens->clearSelection();
    // Goes through the button instead of the list handler. In Qt, clearSelection does not reset
    // the current row, so the selection itself is what has to be looked at.
    form->Usar->click();
    EXPECT_TRUE(caixas.shown().empty());
    EXPECT_EQ(form->itens->count(), 1);
}

// Two keys share a name and a destination and differ in where they work, so the current map
// decides, not the name. Using the second must also remove the second row and not the first one
// called "Chave".
TEST_F(Itens, AKeyOpensTheWayOnlyOnItsOwnMap) {
    auto alem = MapaDeTeste();
    alem.imgfundo = "c:\\velmora\\fundo2.bmp";
    alem.arqmusica = "c:\\velmora\\outra.wav";
    alem.itemnome = "Cantil";
    // This person stands at (160, 130), the very spot where the player arrives. The single box
    // expected below shows that arriving does not make him speak.
    alem.pessoas[0].ativo = true;
    alem.pessoas[0].x = 160;
    alem.pessoas[0].y = 130;
    alem.pessoas[0].fala = "Eu falo só depois do próximo passo.";
    mundo.mapa("c:\\velmora\\alem.rpg", alem);
    partida->itenscoletados.push_back("Cantil");
    form->vista().mostrarlistas();
    carregar("Chave", "c:\\velmora\\outro.rpg", "c:\\velmora\\alem.rpg");
    carregar("Chave", "c:\\velmora\\tut1.rpg", "c:\\velmora\\alem.rpg");

    usar(0);
    EXPECT_TRUE(caixas.shown().empty()) << "another map's key does nothing";
    EXPECT_EQ(form->itens->currentRow(), 0) << "and stays selected";
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\tut1.rpg");

    som.calls.clear();
    usar(1);
    EXPECT_EQ(caixas.texts(), std::vector<std::string>{"Você usou o Chave"_cp1252});
    EXPECT_EQ(partida->mapa->arquivo, "c:\\velmora\\alem.rpg");
    EXPECT_EQ(form->fundo->picturePath(), "c:\\velmora\\fundo2.bmp");
    EXPECT_FALSE(form->item->isVisibleTo(form.get()))
        << "collected before, so it lies there no more";
    EXPECT_EQ(partida->jogador->x, 160);
    EXPECT_EQ(partida->jogador->y, 130);
    EXPECT_EQ(som.calls, (std::vector<std::string>{"effect c:\\velmora\\efeitos\\chave.wav", "stop",
                                                   "close", "open c:\\velmora\\outra.wav", "play"}))
        << "the key sounds with its box, before the next map's tune";
    EXPECT_EQ(entradas(form->itensondeusar), std::vector<std::string>{"c:\\velmora\\outro.rpg"});
}

// The key's row is removed and its box shown before the destination is read, so a failure there
// costs the key but leaves the player on his map. In the "background" case the map file itself
// reads well and just its picture is missing, which must not leave a half-changed map behind.
TEST_F(Itens, AKeyWhoseMapCannotBeReadIsUsedUpAndNothingElseChanges) {
    struct Caso {
        const char* falta;
        std::string erro;
    };
    const Caso casos[] = {
        {"map", "File not found."},
        {"background",
         "Não foi possível abrir a imagem \"c:\\velmora\\sumiu.bmp\": File not found."_cp1252},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falta);
        comecar();
        caixas.clear();
        auto alem = MapaDeTeste();
        alem.imgfundo = "c:\\velmora\\sumiu.bmp";
        mundo.mapa("c:\\velmora\\alem.rpg", alem);
        const std::string destino =
            std::string(caso.falta) == "map" ? "c:\\velmora\\nada.rpg" : "c:\\velmora\\alem.rpg";
        // The key sits between two other items, so removing the wrong row from one of the lists
        // would show in the comparisons below.
        carregar("Cantil", "5");
        carregar("Chave", "c:\\velmora\\tut1.rpg", destino);
        carregar("Faca", "0");
        // A copy, not a reference: the map is compared with what it was before the key was used.
        const tmapa antes = *partida->mapa;
        usar(1);
        EXPECT_EQ(caixas.texts(),
                  (std::vector<std::string>{"Você usou o Chave"_cp1252, caso.erro}));
        EXPECT_EQ(entradas(form->itens), (std::vector<std::string>{"Cantil", "Faca"}));
        EXPECT_EQ(entradas(form->itensondeusar), (std::vector<std::string>{"5", "0"}));
        EXPECT_EQ(entradas(form->itensondeir), (std::vector<std::string>{"NENHUM", "NENHUM"}));
        EXPECT_EQ(partida->mapa->arquivo, antes.arquivo);
        EXPECT_EQ(partida->mapa->imgfundo, antes.imgfundo);
        EXPECT_EQ(partida->mapa->pessoas[1], antes.pessoas[1]);
        EXPECT_EQ(form->fundo->picturePath(), antes.imgfundo);
    }
}

// The name alone is added, so row 1 exists in the visible list and in neither hidden one. Using it
// must end in an error box before anything is removed.
TEST_F(Itens, ARowMissingFromAHiddenListIsAnErrorNotACrash) {
    carregar("Cantil", "5");
    partida->itens.push_back("Sem par");
    form->vista().mostrarlistas();
    usar(1);
    EXPECT_EQ(caixas.errors(),
              std::vector<std::string>{"Índice de lista fora dos limites (1)"_cp1252});
    EXPECT_EQ(form->itens->count(), 2) << "nothing was used";
    // Takes the odd row out again, as TearDown would otherwise fail on the uneven lists.
    apagar(partida->itens, 1);
    form->vista().mostrarlistas();
}

} // namespace
