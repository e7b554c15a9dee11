#pragma once

#include "game/comandos.h"
#include "platform/gamepad.h"
#include "platform/guard.h"
#include "platform/messageboxes.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

// "Opções > Teclas e controle...": every command with its keys and its pad button. The player picks
// a row, presses "Mudar" (Enter, or A on the pad), and then the key or the pad button he wants for
// it; one another command has is refused, and said so. Every change is handed on at once.
class Janeladasteclas : public QDialog {
public:
    Janeladasteclas(QWidget& dono, tatalhos& atalhos, platform::MessageBoxes& caixas,
                    platform::ErrorBox& erros, std::function<void()> mudaram);

    void MudarClick();
    void PadraoClick();
    void WasdClick();

    // The row of each command in the order of comandos().
    QTableWidget* lista;
    QLabel* aviso;
    QPushButton* Mudar;
    QPushButton* Padrao;
    QPushButton* Wasd;
    QPushButton* Fechar;

    // The command whose key or button the window waits for.
    std::optional<std::size_t> esperando() const { return esperando_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void teclaapertada(const QKeyEvent& tecla);
    void botaoapertado(platform::GamepadButton botao);
    void esperar(std::optional<std::size_t> comando);
    void depoisde(const std::optional<std::string>& recusa);
    void mostrar();
    void caber(const QWidget& dono);

    tatalhos& atalhos;
    platform::MessageBoxes& caixas;
    platform::ErrorBox& erros;
    std::function<void()> mudaram;
    std::optional<std::size_t> esperando_;
};
