#pragma once

#include "support/tempdrive.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <linux/capability.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// The names in a folder, sorted: a temporary file left behind shows up here.
inline std::vector<std::string> arquivosem(const std::filesystem::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta)) {
        nomes.push_back(entrada.path().filename().string());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// A folder the player may look into but not write into.
inline constexpr auto somenteleitura =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;

// While it lives, no file of this process may grow beyond bytes: a save then fails part way
// through its write. The signal that would end the process is ignored meanwhile, so the write
// fails as a full disk makes it fail.
class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        auto curto = antes_;
        curto.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &curto);
    }
    ~LimiteDeTamanho() {
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }
    LimiteDeTamanho(const LimiteDeTamanho&) = delete;
    LimiteDeTamanho& operator=(const LimiteDeTamanho&) = delete;

private:
    rlimit antes_{};
    void (*sinal_)(int) = nullptr;
};

// Root passes every permission check, so a read-only folder would stop nobody in a test run as
// root. While this lives, the calling thread sets aside the capabilities that override file
// permissions, and the checks hold for it as for a player; it takes them back afterwards. Run as
// an ordinary user, it changes nothing.
class ComoJogadorComum {
public:
    ComoJogadorComum() {
        ::syscall(SYS_capget, &cabecalho_, antes_);
        __user_cap_data_struct sem[2] = {antes_[0], antes_[1]};
        for (const int capacidade : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            sem[0].effective &= ~(1u << capacidade);
        }
        ::syscall(SYS_capset, &cabecalho_, sem);
    }
    ~ComoJogadorComum() { ::syscall(SYS_capset, &cabecalho_, antes_); }
    ComoJogadorComum(const ComoJogadorComum&) = delete;
    ComoJogadorComum& operator=(const ComoJogadorComum&) = delete;

private:
    __user_cap_header_struct cabecalho_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2] = {};
};
