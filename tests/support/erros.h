#pragma once

#include "platform/errors.h"

#include <string>

// The text of the game error the action throws, or "" when it throws none.
template <typename Acao> std::string erroda(const Acao& acao) {
    try {
        acao();
    } catch (const platform::GameError& erro) {
        return erro.what();
    }
    return "";
}
