#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A short silent tune as a WAV file: 16-bit mono at 22050 Hz.
inline std::string wav(int milissegundos) {
    const std::uint32_t amostras = static_cast<std::uint32_t>(22050 * milissegundos / 1000);
    const std::uint32_t dados = amostras * 2;
    std::string bytes;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + dados);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dados);
    bytes += std::string(dados, '\0');
    return bytes;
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
    std::ifstream in(std::string(VELMORA_FIXTURES) + "/" + nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
