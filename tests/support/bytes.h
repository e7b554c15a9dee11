#pragma once

#include "support/tempdrive.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

// Numbers as the tune formats write them: little-endian in a WAV, big-endian in an AIFF.
inline std::string littleendian(std::uint32_t valor, int bytes) {
    std::string texto;
    for (int i = 0; i < bytes; ++i) {
        texto += static_cast<char>((valor >> (8 * i)) & 0xFF);
    }
    return texto;
}

inline std::string bigendian(std::uint32_t valor, int bytes) {
    std::string texto;
    for (int i = bytes - 1; i >= 0; --i) {
        texto += static_cast<char>((valor >> (8 * i)) & 0xFF);
    }
    return texto;
}

// A WAV's format chunk whole, with its name and length: 16-bit PCM at 22050 Hz.
inline std::string formatowav(std::uint16_t canais) {
    return "fmt " + littleendian(16, 4) + littleendian(1, 2) + littleendian(canais, 2) +
           littleendian(22050, 4) + littleendian(44100u * canais, 4) +
           littleendian(2u * canais, 2) + littleendian(16, 2);
}

// A WAV chunk with its name and length.
inline std::string pedacowav(const std::string& nome, const std::string& corpo) {
    return nome + littleendian(static_cast<std::uint32_t>(corpo.size()), 4) + corpo;
}

// A WAV of the chunks given, in that order.
inline std::string riffwave(const std::string& pedacos) {
    return "RIFF" + littleendian(static_cast<std::uint32_t>(4 + pedacos.size()), 4) + "WAVE" +
           pedacos;
}

// An AIFF chunk, padded to an even length, that claims the length given.
inline std::string pedacoaiff(const std::string& nome, const std::string& corpo,
                              std::uint32_t comprimento) {
    return nome + bigendian(comprimento, 4) + corpo +
           (corpo.size() % 2 == 0 ? "" : std::string(1, '\0'));
}

inline std::string pedacoaiff(const std::string& nome, const std::string& corpo) {
    return pedacoaiff(nome, corpo, static_cast<std::uint32_t>(corpo.size()));
}

// A short silent tune as a WAV file: 16-bit at 22050 Hz, mono unless the header claims more. The
// sound is as long as mono takes, whatever the claim.
inline std::string wav(int milissegundos, std::uint16_t canais = 1) {
    const std::uint32_t amostras = static_cast<std::uint32_t>(22050 * milissegundos / 1000);
    return riffwave(formatowav(canais) + pedacowav("data", std::string(amostras * 2, '\0')));
}

// A short silent tune as an AIFF file, with the chunks given before its own: 16-bit at 22050 Hz,
// 0.1 s, with the channels it claims.
inline std::string aiffcom(const std::string& antes, std::uint16_t canais) {
    constexpr std::uint32_t amostras = 2205;
    // 22050 as the format's ten-byte floating-point number.
    const std::string taxa("\x40\x0D\xAC\x44\0\0\0\0\0\0", 10);
    const std::string pedacos =
        antes +
        pedacoaiff("COMM",
                   bigendian(canais, 2) + bigendian(amostras, 4) + bigendian(16, 2) + taxa) +
        pedacoaiff("SSND", bigendian(0, 4) + bigendian(0, 4) + std::string(amostras * 2, '\0'));
    return "FORM" + bigendian(static_cast<std::uint32_t>(4 + pedacos.size()), 4) + "AIFF" + pedacos;
}

inline std::string aiff(std::uint16_t canais) {
    return aiffcom("", canais);
}

// Bytes that mean nothing, the same for the same seed.
inline std::string ruido(std::size_t tamanho, unsigned semente) {
    std::mt19937 sorteio(semente);
    std::string bytes(tamanho, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(sorteio() & 0xFF);
    }
    return bytes;
}

// A file of tests/fixtures, whole; empty when it is missing.
inline std::string lerfixture(const char* nome) {
    return ler(std::filesystem::path(VELMORA_FIXTURES) / nome);
}
