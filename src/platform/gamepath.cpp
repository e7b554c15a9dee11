#include "platform/gamepath.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/hostfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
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

// How a name in a folder turned out: there and no symbolic link, not there, or something only the
// full check can judge (a symbolic link, or a name the host refuses).
enum class Entry { plain, missing, unsure };

struct Looked {
    Entry entry;
    struct stat status; // as lstat(2) found a plain entry
};

Looked lookAt(const std::string& host) {
    Looked looked{Entry::plain, {}};
    if (::lstat(host.c_str(), &looked.status) == 0) {
        looked.entry = S_ISLNK(looked.status.st_mode) ? Entry::unsure : Entry::plain;
    } else {
        looked.entry = errno == ENOENT || errno == ENOTDIR ? Entry::missing : Entry::unsure;
    }
    return looked;
}

// Of the entries in folder whose names match component ignoring case, the first in the host's
// order.
std::optional<std::string> caseInsensitiveMatch(const std::string& folder,
                                                std::string_view component) {
    std::vector<std::string> matches;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = it->path().filename().string();
        const auto asGameText = utf8ToCp1252Exact(name);
        if (asGameText && equalsIgnoringCase(*asGameText, component)) {
            matches.push_back(name);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    return *std::min_element(matches.begin(), matches.end());
}

// The host path with the entry of folder that matches component (the exact spelling first, then
// ignoring case), and what that entry is. A component that matches nothing keeps its own
// spelling, so that a new file can be created.
Looked descend(std::string& folder, std::string_view component) {
    const auto folderLength = folder.size();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    const auto name = cp1252ToUtf8(component);
    folder += name;
    const auto exact = lookAt(folder);
    std::error_code error;
    if (exact.entry == Entry::plain ||
        (exact.entry == Entry::unsure && std::filesystem::exists(folder, error))) {
        return exact;
    }
    const auto parent = folder.substr(0, folderLength);
    if (const auto match = caseInsensitiveMatch(parent, component)) {
        folder.replace(folder.size() - name.size(), std::string::npos, *match);
        return lookAt(folder);
    }
    return exact;
}

struct Resolved {
    std::filesystem::path host;
    Looked last;
};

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

// Every component is a name inside its folder, never "." or "..", so only a symbolic link can
// lead out; without one on the way, the costly check has nothing to find.
Resolved resolve(std::string_view gamePath) {
    if (gamePath.find('\0') != std::string_view::npos || !startsWithDrive(gamePath) ||
        foldCase(static_cast<unsigned char>(gamePath[0])) != 'c') {
        throw IoError(IoError::fileNotFound);
    }
    auto host = driveFolder().string();
    bool plainAllTheWay = true;
    Looked last{Entry::unsure, {}};
    const auto components = normalise(splitComponents(gamePath.substr(2)));
    for (const auto component : components) {
        last = descend(host, component);
        plainAllTheWay = plainAllTheWay && last.entry != Entry::unsure;
    }
    Resolved resolved{components.empty() ? driveFolder() : std::filesystem::path(host), last};
    if (!plainAllTheWay) {
        requireInsideDrive(resolved.host);
    }
    return resolved;
}

std::uint64_t& currentLook() {
    static std::uint64_t look = 1;
    return look;
}

} // namespace

const std::filesystem::path& driveFolder() {
    auto& folder = chosenDriveFolder();
    if (!folder) {
        folder = defaultDriveFolder();
    }
    return *folder;
}

// Another drive holds other files, whatever their game paths.
void setDriveFolder(std::filesystem::path folder) {
    chosenDriveFolder() = std::move(folder);
    lookAtGameFilesAgain();
}

void lookAtGameFilesAgain() {
    ++currentLook();
}

std::uint64_t gameFilesLook() {
    return currentLook();
}

std::filesystem::path resolveGamePath(std::string_view gamePath) {
    return resolve(gamePath).host;
}

GameFile openFileAtGamePath(std::string_view gamePath) {
    const auto resolved = resolve(gamePath);
    if (resolved.last.entry == Entry::plain) {
        return GameFile(resolved.host, resolved.last.status);
    }
    return openGameFile(resolved.host);
}

std::string readFileAtGamePath(std::string_view gamePath) {
    return openFileAtGamePath(gamePath).readAll();
}

} // namespace platform
