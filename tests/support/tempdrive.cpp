/*
 * Gives a test an empty folder as the game's drive, with helpers to read and write whole files.
 * The drive folder is one setting shared by the program, so nested drives must go in reverse order
 * of creation, or a deleted folder would be put back.
 */
#include "support/tempdrive.h"

#include "platform/gamepath.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

TempDrive::TempDrive() : previous_(platform::driveFolder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary drive folder");
    }
    root_ = pattern;
    platform::setDriveFolder(root_);
}

TempDrive::~TempDrive() {
    platform::setDriveFolder(previous_);
    std::error_code ignored;
    // A test may have taken rights away from the folder, which would stop the removal. The error
    // code keeps this destructor from throwing.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDrive::write(const std::filesystem::path& relative,
                                       std::string_view bytes) const {
    const auto path = root_ / relative;
    escrever(path, bytes);
    return path;
}

std::string TempDrive::read(const std::filesystem::path& relative) const {
    return ler(root_ / relative);
}

std::string ler(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void escrever(const std::filesystem::path& arquivo, std::string_view bytes) {
    std::filesystem::create_directories(arquivo.parent_path());
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string crlfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}
