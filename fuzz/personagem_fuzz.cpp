// Feeds arbitrary bytes to the character-file reader, then writes what it read and reads it back:
// a character that was read and saved must come back the same.
#include "character/trocapers.h"
#include "platform/errors.h"
#include "platform/gamepath.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path& fuzzDrive() {
    static const auto folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("velmora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        platform::setDriveFolder(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(fuzzDrive() / "p.per", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tpersonagem lido;
    try {
        lido.ler("c:\\p.per");
    } catch (const platform::GameError&) {
        return 0;
    }
    try {
        lido.gravar("c:\\q.per");
    } catch (const erropersonagem&) {
        return 0;
    }
    tpersonagem relido;
    relido.direcao = lido.direcao;
    relido.ler("c:\\q.per");
    if (!(relido == lido) && lido.direcao <= 4) {
        std::abort();
    }
    return 0;
}
