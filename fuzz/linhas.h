#pragma once

#include <string>
#include <vector>

// Lines as the game's text files hold them, each ended by CR LF: what a reader must read back.
inline std::string comolinhas(const std::vector<std::string>& linhas) {
    std::string bytes;
    for (const auto& linha : linhas) {
        bytes += linha;
        bytes += "\r\n";
    }
    return bytes;
}
