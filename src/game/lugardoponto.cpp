// Where the checkpoint of every map entry is kept, for this run of the program and any later one.
#include "game/lugardoponto.h"

#include "platform/filedialogs.h"

#include <system_error>

namespace {

constexpr std::string_view nomedoponto = "pontodecontrole.txt";

} // namespace

std::filesystem::path arquivodoponto() {
    const auto pasta = platform::userDataFolder();
    return pasta.empty() ? pasta : pasta / nomedoponto;
}

bool hapontodecontrole() {
    const auto arquivo = arquivodoponto();
    std::error_code semerro;
    return !arquivo.empty() && std::filesystem::exists(arquivo, semerro);
}
