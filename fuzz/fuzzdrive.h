#pragma once

#include "platform/gamepath.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

// A drive folder of this fuzzing process, where each input is written as a game file. It goes
// when the process ends normally; a crash leaves it for a look.
inline std::filesystem::path fuzzDrive() {
    struct Drive {
        std::filesystem::path folder;
        ~Drive() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static const Drive drive = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        platform::setDriveFolder(path);
        return Drive{path};
    }();
    return drive.folder;
}

// Writes the input as the file c:\<name> of the fuzzing drive.
inline void writeInput(const char* name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(fuzzDrive() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
