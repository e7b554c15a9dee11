#include "platform/gamepath.h"

#include "platform/cp1252.h"
#include "platform/errors.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {
namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path defaultDriveFolder() {
    if (const char* fromEnvironment = std::getenv("VELMORA_DRIVE_C");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    const auto folder = programFolder();
    const auto installed = folder / ".." / "share" / "velmora" / "drive_c";
    const auto built = folder / "drive_c";
    std::error_code error;
    if (!std::filesystem::is_directory(built, error) &&
        std::filesystem::is_directory(installed, error)) {
        return installed.lexically_normal();
    }
    return built;
}

std::optional<std::filesystem::path>& chosenDriveFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool startsWithDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

std::vector<std::string_view> splitComponents(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = path.find_first_of("\\/", start);
        const auto stop = end == std::string_view::npos ? path.size() : end;
        if (stop > start) {
            components.push_back(path.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return components;
}

// "." stays, ".." goes up one, but never above the drive's root.
std::vector<std::string_view> normalise(const std::vector<std::string_view>& components) {
    std::vector<std::string_view> kept;
    for (const auto component : components) {
        if (component == ".") {
            continue;
        }
        if (component == "..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(component);
    }
    return kept;
}

// The host name of the entry in folder that matches component (exact match first, then ignoring
// case), or the component itself when nothing there matches, so that a new file can be created.
std::string hostName(const std::filesystem::path& folder, std::string_view component) {
    const auto exact = cp1252ToUtf8(component);
    std::error_code error;
    if (std::filesystem::exists(folder / exact, error)) {
        return exact;
    }
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = it->path().filename().string();
        const auto asGameText = utf8ToCp1252Exact(name);
        if (asGameText && equalsIgnoringCase(*asGameText, component)) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) {
        return exact;
    }
    return *std::min_element(matches.begin(), matches.end());
}

// A symbolic link inside the drive may point anywhere on the host; following one out of the
// drive would undo everything the clamping of ".." does.
void requireInsideDrive(const std::filesystem::path& host) {
    std::error_code driveError;
    std::error_code hostError;
    const auto drive = std::filesystem::weakly_canonical(driveFolder(), driveError);
    const auto target = std::filesystem::weakly_canonical(host, hostError);
    if (driveError || hostError) {
        throw IoError::fromErrno((driveError ? driveError : hostError).value());
    }
    const auto inside = target.lexically_relative(drive);
    if (inside.empty() || *inside.begin() == "..") {
        throw IoError(IoError::accessDenied);
    }
}

} // namespace

const std::filesystem::path& driveFolder() {
    auto& folder = chosenDriveFolder();
    if (!folder) {
        folder = defaultDriveFolder();
    }
    return *folder;
}

void setDriveFolder(std::filesystem::path folder) {
    chosenDriveFolder() = std::move(folder);
}

std::filesystem::path resolveGamePath(std::string_view gamePath) {
    if (gamePath.find('\0') != std::string_view::npos || !startsWithDrive(gamePath) ||
        foldCase(static_cast<unsigned char>(gamePath[0])) != 'c') {
        throw IoError(IoError::fileNotFound);
    }
    auto host = driveFolder();
    for (const auto component : normalise(splitComponents(gamePath.substr(2)))) {
        host /= hostName(host, component);
    }
    requireInsideDrive(host);
    return host;
}

} // namespace platform
