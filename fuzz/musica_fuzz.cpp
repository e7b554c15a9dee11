// Feeds arbitrary bytes to the music device as a tune file: opening it, playing it for a moment,
// asking where it stands and how long it is, closing it. A file the audio library refuses raises
// GameError; any other way out is a finding.
#include "fuzzdrive.h"
#include "platform/errors.h"
#include "platform/sdlmusicdevice.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The device hands the library the tune's bytes, not its name, and the library tells the kind of
// tune from its first bytes: every decoder it has is in reach whatever the name.
constexpr const char* gamePath = "c:\\toque.som";

// The silent driver mixes one buffer (2048 frames at 22050 Hz, about 93 ms) at a time, in real
// time. Waiting a little longer than that lets the decoder run at least once on most tunes.
constexpr auto longestWait = std::chrono::milliseconds(120);

platform::SdlMusicDevice* device = nullptr;

void playBriefly() {
    device->play();
    const auto until = std::chrono::steady_clock::now() + longestWait;
    while (device->position() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    device->stop();
    static_cast<void>(device->position());
    static_cast<void>(device->length());
    device->play();
}

} // namespace

// The audio library's FLAC reader makes its resampling stream while it reads the file's header and
// forgets it when the file ends before the header does (about 8 KB for each such file opened):
// fuzz/regressions/musica/ keeps one. Nothing the game holds can free it, so that leak alone is
// let through. Seeing where it was made takes the slow stack walk, through libraries built without
// frame pointers; eight frames reach the FLAC reader and keep the walk affordable.
//
// A WAV whose header claims a sample rate in the billions makes the audio library's converter ask
// calloc for a count that wraps (fuzz/regressions/musica/ keeps one). The C library answers such a
// request with NULL and the library then refuses the tune, which the game shows as its error; the
// sanitizer's allocator is told to answer the same way instead of stopping the run.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0:malloc_context_size=8:allocator_may_return_null=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:FLAC__stream_decoder_process_until_end_of_metadata\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static int argc = 1;
    static char name[] = "musica_fuzz";
    static char* argv[] = {name, nullptr};
    // Both live as long as the process; the device's notices arrive through the application.
    static const auto* application = new QCoreApplication(argc, argv);
    static_cast<void>(application);
    device = new platform::SdlMusicDevice(platform::SdlMusicDevice::Start::now);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput("toque.som", data, size);
    try {
        device->open(gamePath);
        playBriefly();
    } catch (const platform::GameError&) {
    }
    device->close();
    // The end-of-tune notices queued meanwhile are delivered, so none piles up between inputs.
    QCoreApplication::processEvents();
    return 0;
}
