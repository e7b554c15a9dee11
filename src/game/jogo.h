#pragma once
// The game's rules as operations on the game being played. Each changes the game and asks the
// screen to show what changed at the moment the player must see it: a box a rule shows next opens
// over what the screen has shown so far. They need no window, and the tests run them without one.
#include "game/partida.h"

#include "platform/hostpath.h"
#include "platform/messageboxes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The short sounds under what happens, each heard with the box that tells it.
enum class efeito {
    pegar,
    usar,
    armar,
    chave,
    golpe,
    ferido,
    precisao,
    vitoria,
    derrota,
    continuar
};
inline constexpr efeito todososefeitos[] = {
    efeito::pegar,  efeito::usar,     efeito::armar,   efeito::chave,   efeito::golpe,
    efeito::ferido, efeito::precisao, efeito::vitoria, efeito::derrota, efeito::continuar};
// The game path of an effect's sound, and of them all.
std::string arquivodoefeito(efeito qual);
std::vector<std::string> arquivosdosefeitos();

// What the rules ask of whatever shows the game; the main window in play, a recording in tests.
class tvista {
public:
    virtual ~tvista() = default;

    // The counters, the item lists and the weapons as the game holds them.
    virtual void mostrarcontadores() = 0;
    virtual void mostrarlistas() = 0;
    virtual void mostrararmas() = 0;
    // The player in that picture, at the size the game gives him.
    virtual void mostrarjogador(const std::string& figura) = 0;
    // The background and the item of the current map.
    virtual void mostrarcenario() = 0;
    // The player, the persons and the item where they stand, the persons in their pictures.
    virtual void desenhar() = 0;
    // The map's tune: unless it is the one playing, and from its beginning.
    virtual void trocamusica() = 0;
    virtual void iniciamusica() = 0;
    // An effect over the music; one that cannot sound goes unheard.
    virtual void tocar(efeito qual) = 0;
    // Reads every picture the scene of that map shows, and the player's; a picture that cannot be
    // read fails here, before anything of the game has changed.
    virtual void lerfigurasdomapa(const tmapa& mapa) = 0;
    virtual void lerfiguradojogador(const tpersonagem& jogador) = 0;
    // A battle: the big steps and the game clock stand still while it lasts.
    virtual void congelarandar() = 0;
    virtual void descongelarandar() = 0;
};

// The strengths the battle window shows count down to the real ones, while the turn's boxes go on.
class tcontagem {
public:
    virtual ~tcontagem() = default;
    virtual void comecar() = 0;
    virtual void parar() = 0;
};

// The battle as the walking game meets it: fights person i of the current map and returns when
// the battle is over.
class Luta {
public:
    virtual ~Luta() = default;
    virtual void iniciarluta(std::uint8_t i) = 0;
};

// The game being played, with what its rules talk through.
struct tjogo {
    tpartida& partida;
    platform::MessageBoxes& caixas;
    tvista& vista;
    // The battle window, once the program has made it known; a hostile encounter needs it.
    Luta* luta = nullptr;
    // Where each map entry's checkpoint goes, asked each time, since the player's data folder can
    // come or go while the game runs; empty where the host has no folder for it.
    std::function<platform::HostPath()> arquivodoponto;
    // Whether the player has been told in this run that his progress could not be kept.
    bool pontonaoguardado = false;
};

// One walking command: its direction and how it moves.
struct tpasso {
    std::uint8_t direcao = 0;
    bool grande = false;
    // Only the down big step counts its distance times the step size.
    bool distanciavezespasso = false;
    // The up and left big steps show the new map right after entering it, before its story.
    bool redesenhaaotrocar = false;
    bool avisadragao = false;
};
inline constexpr tpasso passograndeabaixo{
    .direcao = parabaixo, .grande = true, .distanciavezespasso = true};

// A step, and everything it leads to: another map and its story, the checkpoint of an entry, the
// persons met and the item found. guardarponto keeps a checkpoint even without a map entry.
void darpasso(tjogo& jogo, const tpasso& passo, bool guardarponto = false);
// The first step of a game on its first map, then its scene and its music from the beginning.
void primeiropasso(tjogo& jogo, bool guardarponto);
// The story told on entering certain maps: the false floor, the faint and the waking, the
// helicopter flight and the landing. The position an event sets replaces the one of the walk.
void eventosdomapa(tjogo& jogo);
// Everyone close enough talks, gives and fights, then the item on the ground is found.
void conversa(tjogo& jogo);
// The item on the ground taken, when the player stands on it.
void pegaritem(tjogo& jogo);
// The item person i of the map gives the player.
void receberitem(tjogo& jogo, std::uint8_t i);
// Uses the item in row k of the carried ones: a weapon is armed, a potion drunk, a key opens its
// map's way.
void usaritem(tjogo& jogo, int k);
// One second of the game clock: the persons walk on and the clock counts it.
void passarsegundo(tjogo& jogo);
// The life counter climbs back, one point at a time, to the player's strength.
void recuperarvida(tjogo& jogo);
// The counters of experience and life follow the player's.
void mostrarforca(tjogo& jogo);

// The map file read into a copy of the current map, as a refill in place would leave it.
tmapa lermapa(const tmapa& atual, const std::string& arquivo);
// The map now in place, its scene and its music from the beginning.
void mostrarmapa(tjogo& jogo);
// Keeps the checkpoint of this moment; a failure is told once in the run and stops nothing.
void gravarpontodecontrole(tjogo& jogo);

// Begins again on the tutorial with a new player; the checkpoint stays as it was.
void recomecar(tjogo& jogo);
// The character of that file takes the player's place, read whole first; then the game begins
// again on the tutorial with him.
void lerpersonagem(tjogo& jogo, const platform::HostPath& arquivo);
void recomecarcomopersonagem(tjogo& jogo);

struct tjogosalvo;
struct tpontodecontrole;
// The running game as a saved game keeps it, and written to that file.
tjogosalvo jogoatual(const tpartida& partida);
void salvarjogo(const tpartida& partida, const platform::HostPath& arquivo);
// A saved game read whole, its map and scene included, then put in place of the running one.
void abrirjogo(tjogo& jogo, const platform::HostPath& arquivo);
// The running game as the checkpoint keeps it: the saved game's part, and the rest of the player,
// his weapons and the map's persons and item as they stand.
tpontodecontrole pontoatual(const tpartida& partida);
// The game as the checkpoint kept it, read whole first in the same way.
void continuardoponto(tjogo& jogo);
