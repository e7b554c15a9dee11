/*
 * Feeds the game files it cannot use, a bitmap with a huge declared size, noise behind an Ogg
 * signature and paths that lead off the drive, and checks what the player is told. The tests edit
 * the two map templates first, because comecar writes them to the test world and builds the form.
 * One step down then takes the exit from tut1, and the boxes collected in caixas show how the
 * change of map went.
 */
#include "game/princ.h"
#include "platform/cp1252.h"
#include "platform/sdlmusicdevice.h"
#include "support/bytes.h"
#include "support/mundo.h"
#include "support/scripted.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::literals;

namespace {

// Only the headers of a 24-bit bitmap of 60 000 x 60 000 pixels: ten gigabytes once decoded.
std::string bitmapde60000por60000() {
    std::string bytes(54, '\0');
    // Stores a 32-bit value low byte first, as BMP headers want it: 60000 is 0xEA60, so the bytes
    // are 60 EA 00 00.
    const auto escrever = [&](std::size_t em, std::uint32_t valor) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[em + i] = static_cast<char>((valor >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    escrever(10, 54);
    escrever(14, 40);
    escrever(18, 60000);
    escrever(22, 60000);
    // Two 16-bit fields in one write: 1 plane lands at offset 26 and 24 bits per pixel at offset
    // 28.
    escrever(26, 1 | 24 << 16);
    return bytes;
}

// The real music device on the silent driver, so that the tunes a map names are really opened
// and played by the audio library, as the player's game does.
class ArquivosHostis : public ::testing::Test {
protected:
    ArquivosHostis() {
        mundo.write("velmora/musica.wav", wav(200));
        tut1.saidabaixo = "c:\\velmora\\hostil.rpg";
    }

    void comecar() {
        mundo.mapa("c:\\velmora\\tut1.rpg", tut1);
        mundo.mapa("c:\\velmora\\hostil.rpg", hostil);
        form = std::make_unique<TForm1>(Servicos{caixas, dialogos, *som, janelas, modo}, partida);
        form->timerjogo->setEnabled(false);
        form->timervida->setEnabled(false);
        form->FormCreate();
        ASSERT_TRUE(caixas.errors().empty()) << caixas.errors().front();
        // From here a single Baixo1Click reaches the exit named by saidabaixo, which is how the
        // tests get to the second map.
        partida.jogador->x = 160;
        partida.jogador->y = 190;
    }

    void andar(void (TForm1::*comando)()) {
        form->guardado([&] { (form.get()->*comando)(); });
    }

    // Must stay declared before som: members are built in order, so the variable is set by the
    // time the device is constructed, and it is removed after the device is gone.
    struct SilentDriver {
        SilentDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
        ~SilentDriver() { unsetenv("SDL_AUDIODRIVER"); }
    } silencio;
    MundoDeTeste mundo;
    MapaDeTeste tut1;
    MapaDeTeste hostil;
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    ScriptedModalWindows janelas;
    ScriptedWindowLook modo;
    std::unique_ptr<platform::SdlMusicDevice> som = std::make_unique<platform::SdlMusicDevice>();
    tpartida partida;
    // Declared last so that it is destroyed first, while the services and the partida it was built
    // with still exist.
    std::unique_ptr<TForm1> form;
};

TEST_F(ArquivosHostis, ABackgroundWithAGiantHeaderIsReportedAndTheOldSceneStays) {
    mundo.write("velmora/gigante.bmp", bitmapde60000por60000());
    hostil.imgfundo = "c:\\velmora\\gigante.bmp";
    comecar();
    const auto cenaantes = form->fundo->picturePath();
    andar(&TForm1::Baixo1Click);
    ASSERT_EQ(caixas.errors().size(), 1u);
    EXPECT_TRUE(caixas.errors().front().starts_with(
        "Não foi possível abrir a imagem \"c:\\velmora\\gigante.bmp\""_cp1252))
        << caixas.errors().front();
    EXPECT_EQ(form->fundo->picturePath(), cenaantes);
    const auto x = partida.jogador->x;
    andar(&TForm1::Direita1Click);
    EXPECT_EQ(caixas.errors().size(), 1u);
    EXPECT_GT(partida.jogador->x, x) << "the walk goes on";
}

TEST_F(ArquivosHostis, ANoisyTuneIsReportedOnceAndTheMapStaysSilent) {
    mundo.write("velmora/ruido.ogg", "OggS" + ruido(4096, 3));
    hostil.arqmusica = "c:\\velmora\\ruido.ogg";
    comecar();
    andar(&TForm1::Baixo1Click);
    // Unlike a missing picture, a bad tune does not stop the change of map.
    ASSERT_EQ(partida.mapa->arquivo, "c:\\velmora\\hostil.rpg");
    ASSERT_EQ(caixas.errors().size(), 1u);
    EXPECT_TRUE(caixas.errors().front().starts_with(
        "Não foi possível abrir a música \"c:\\velmora\\ruido.ogg\": "_cp1252))
        << caixas.errors().front();
    EXPECT_FALSE(som->isOpen());
    // Fifty loop checks with 5 ms of events between them, about a quarter of a second, in which a
    // repeated attempt to open the tune would add a second box.
    for (int i = 0; i < 50; ++i) {
        form->TimermusicaTimer();
        QTest::qWait(5);
    }
    andar(&TForm1::Esquerda1Click);
    EXPECT_EQ(caixas.errors().size(), 1u) << "told once; the loop check and the walk go on quietly";
    EXPECT_FALSE(som->isOpen());
}

// A map somebody sent names files off the drive, hoping the game reads them: it reads nothing.
TEST_F(ArquivosHostis, PathsInAMapThatLeaveTheDriveNameNothing) {
    struct Caso {
        std::string MapaDeTeste::*campo;
        const char* caminho;
        std::string erro;
    };
    const Caso casos[] = {
        {&MapaDeTeste::saidabaixo, "/etc/passwd", "File not found."},
        {&MapaDeTeste::saidabaixo, "..\\..\\..\\etc\\passwd", "File not found."},
        {&MapaDeTeste::saidabaixo, "\\\\servidor\\velmora\\tut1.rpg", "File not found."},
        {&MapaDeTeste::saidabaixo, "c:\\..\\..\\etc\\passwd", "File not found."},
        {&MapaDeTeste::saidabaixo, "/dev/zero", "File not found."},
        {&MapaDeTeste::imgfundo, "/etc/passwd",
         "Não foi possível abrir a imagem \"/etc/passwd\": File not found."_cp1252},
        {&MapaDeTeste::arqmusica, "/dev/zero",
         "Não foi possível abrir a música \"/dev/zero\": File not found."_cp1252},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        // Fresh templates keep one case's path out of the next, so the exit set in the constructor
        // has to be set again.
        tut1 = MapaDeTeste();
        tut1.saidabaixo = "c:\\velmora\\hostil.rpg";
        hostil = MapaDeTeste();
        // The exit is tut1's own; the picture and the tune belong to the map behind it.
        (caso.campo == &MapaDeTeste::saidabaixo ? tut1 : hostil).*caso.campo = caso.caminho;
        caixas.clear();
        comecar();
        andar(&TForm1::Baixo1Click);
        EXPECT_EQ(caixas.errors(), std::vector<std::string>{caso.erro});
        // Assigning a new form in comecar would build it before the old one is destroyed; dropping
        // the old one here keeps two forms from sharing the same partida.
        form.reset();
    }
}

} // namespace
