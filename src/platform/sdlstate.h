#pragma once

#include <cstdint>
#include <mutex>

namespace platform {

// SDL keeps its subsystems' counts, its hints and the environment it reads them from in the
// process, without a lock of its own. The music finds its audio device on a thread of its own while
// the window thread starts the gamepad and reads it, so whoever starts, stops or asks SDL's shared
// state anything holds this lock. The window thread only ever tries it, so it never waits on an
// audio device being found.
std::mutex& sdlLock();

// Starts SDL's subsystems with the lock held, leaving SIGINT and SIGTERM to the program: left to
// itself SDL would take them over and turn them into quit events that nobody reads here. Loads SDL
// first where nobody has, and throws GameError where it is missing.
bool startSdlSubsystems(std::uint32_t flags);

} // namespace platform
