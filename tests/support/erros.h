#pragma once

#include "platform/errors.h"

#include <string>

// The text of the error the action throws, or "" when it throws none. Only an error of the kind
// asked for is caught: any other goes on and fails the test as the wrong error.
template <typename Erro = platform::GameError, typename Acao> std::string erroda(const Acao& acao) {
    try {
        acao();
    } catch (const Erro& erro) {
        return erro.what();
    }
    return "";
}
