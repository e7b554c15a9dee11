#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/hostfile.h"
#include "support/erros.h"
#include "support/tempdrive.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace platform::literals;

namespace {

// Where the kernel holds a thread of this process that waits, e.g. "wait_for_partner" while an
// open of a FIFO waits for its other end.
std::string kernelWaitOf(pid_t thread) {
    std::ifstream wchan("/proc/self/task/" + std::to_string(thread) + "/wchan");
    std::string where;
    std::getline(wchan, where);
    return where;
}

// Asks until the answer is yes or the time is up; the last answer.
template <typename Question> bool within(std::chrono::seconds ceiling, const Question& asked) {
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    while (!asked()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::atomic<bool> interruptHandled = false;

void makeFileOfSize(const std::filesystem::path& file, std::uintmax_t size) {
    std::ofstream(file).close();
    std::filesystem::resize_file(file, size);
}

} // namespace

// None of these may wait for a writer, read a device without end or fill the memory: each is
// refused before a byte of it is read.
TEST(HostFile, WhatIsNoGameFileIsRefusedAtOnce) {
    TempDrive drive;
    const auto folder = drive.root() / "pasta.vlm";
    std::filesystem::create_directories(folder);
    const auto fifo = drive.root() / "fila.vlm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFifo = drive.root() / "atalho.vlm";
    std::filesystem::create_symlink(fifo, linkToFifo);
    const auto huge = drive.root() / "enorme.vlm";
    makeFileOfSize(huge, platform::largestGameFile + 1);
    const std::string notAFile = "File access denied: não é um arquivo comum"_cp1252;
    const std::string tooLarge = "File access denied: maior do que qualquer arquivo do jogo";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder, notAFile},
        {fifo, notAFile},
        {linkToFifo, notAFile},
        {"/dev/zero", notAFile},
        {"/dev/null", notAFile},
        {huge, tooLarge},
        {drive.root() / "nada.vlm", "File not found"},
    };
    for (const auto& [file, expected] : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(erroda<platform::IoError>([&] { platform::readGameFile(file); }), expected)
            << file;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << file;
    }
}

// An open file keeps the length it had when it was opened, whatever is written to it since; what it
// has lost is simply not there.
TEST(HostFile, AnOpenFileIsReadAnywhereWithinItsLengthAtOpening) {
    TempDrive drive;
    const auto file = drive.write("trecho.wav", "0123456789");
    const auto open = platform::openGameFile(file);
    struct Case {
        const char* description;
        std::string nowInTheFile;
        std::size_t offset;
        std::size_t count;
        std::string read;
    };
    const Case cases[] = {
        {"from the start", "0123456789", 0, 4, "0123"},
        {"from within", "0123456789", 3, 4, "3456"},
        {"over its end", "0123456789", 8, 4, "89"},
        {"past its end", "0123456789", 10, 4, ""},
        {"after it grew", "0123456789abc", 8, 4, "89"},
        {"after it was rewritten", "abcdefghij", 2, 3, "cde"},
        {"after it shrank", "01234", 3, 4, "34"},
    };
    for (const auto& each : cases) {
        escrever(file, each.nowInTheFile);
        std::string read(each.count, '?');
        read.resize(open.readAt(each.offset, read.data(), read.size()));
        EXPECT_EQ(read, each.read) << each.description;
        EXPECT_EQ(open.size(), 10u) << each.description;
    }
}

TEST(HostFile, AFileOfTheLargestSizeIsReadWhole) {
    TempDrive drive;
    const auto file = drive.root() / "grande.rpg";
    makeFileOfSize(file, platform::largestGameFile);
    EXPECT_EQ(platform::readGameFile(file).size(), platform::largestGameFile);
}

TEST(HostFile, AnOpenInterruptedByASignalIsTriedAgain) {
    TempDrive drive;
    const auto fifo = drive.root() / "lento.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without SA_RESTART the signal makes the open that waits for a writer fail with EINTR.
    struct sigaction quiet {};
    struct sigaction previous {};
    quiet.sa_handler = [](int) { interruptHandled = true; };
    sigemptyset(&quiet.sa_mask);
    ::sigaction(SIGUSR1, &quiet, &previous);
    interruptHandled = false;
    const pthread_t reader = ::pthread_self();
    const pid_t readerThread = ::gettid();
    bool signalledWhileWaiting = false;
    std::thread writer([&] {
        const auto openWaitsForAWriter = [&] {
            return kernelWaitOf(readerThread) == "wait_for_partner";
        };
        // A signal that comes before the open waits interrupts nothing.
        signalledWhileWaiting = within(30s, openWaitsForAWriter);
        if (signalledWhileWaiting) {
            ::pthread_kill(reader, SIGUSR1);
            within(30s, [] { return interruptHandled.load(); });
        }
        // Becomes the writer only while the reader waits again, or still waits; gives up after a
        // while.
        int descriptor = -1;
        within(30s, [&] {
            descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return descriptor >= 0;
        });
        if (descriptor >= 0) {
            const auto ignored = ::write(descriptor, "linha", 5);
            static_cast<void>(ignored);
            ::close(descriptor);
        }
    });
    const int descriptor = platform::openRetrying(fifo, O_RDONLY | O_CLOEXEC);
    const int openError = descriptor < 0 ? errno : 0;
    char bytes[16] = {};
    const auto count = descriptor < 0 ? 0 : ::read(descriptor, bytes, sizeof bytes);
    writer.join();
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    ::sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_TRUE(signalledWhileWaiting) << "the open was never seen waiting for a writer";
    EXPECT_TRUE(interruptHandled);
    EXPECT_EQ(openError, 0);
    EXPECT_EQ(std::string(bytes, count > 0 ? static_cast<std::size_t>(count) : 0), "linha");
}
