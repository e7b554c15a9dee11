// Feeds arbitrary bytes to the map reader: it may refuse them with the game's errors, but must
// never crash, hang or touch memory outside the map.
#include "platform/errors.h"
#include "platform/gamepath.h"
#include "world/rpgeng.h"

#include <cstdint>
#include <cstdio>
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
        std::ofstream out(fuzzDrive() / "mapa.rpg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        tmapa mapa("c:\\mapa.rpg");
        for (auto& pessoa : mapa.pessoas) {
            andar(pessoa, mapa.grade);
        }
    } catch (const platform::GameError&) {
    }
    return 0;
}
