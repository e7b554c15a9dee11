#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder playing drive C for one test; the previous drive folder comes back afterwards.
class TempDrive {
public:
    TempDrive();
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes bytes to a host path relative to the drive folder, creating folders on the way.
    std::filesystem::path write(const std::filesystem::path& relative,
                                std::string_view bytes) const;
    std::string read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// A file's bytes, whole; empty when it is missing.
std::string ler(const std::filesystem::path& arquivo);
// A file of exactly these bytes, with the folders on its way.
void escrever(const std::filesystem::path& arquivo, std::string_view bytes);

// Lines joined with CR LF after each, as the game writes its files.
std::string crlfLines(const std::vector<std::string>& lines);
