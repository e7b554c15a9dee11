#pragma once

#include <string>
#include <string_view>

// The lines of the three scripted conversations, each known by its mark: the bet (A1 to A10), the
// training robot (B1 to B9, then R1 to R4) and the briefing (C1 to C15). Who speaks when lives in
// conversa.cpp; the words live in roteiro.cpp, where a writer can change them without touching the
// rules. Lines of other speakers begin with the speaker's rank and name and ": ", the player's own
// with "-".
enum class marca {
    A1,
    A2,
    A3,
    A4,
    A5,
    A6,         // the part of A6 before the player's name
    A6pergunta, // and the question after it, which begins with a comma
    A7,
    A8,
    A9,
    A10,
    B1,
    B2,
    B3,
    B4,
    B5,
    B6,
    B7,
    B8,
    B9,
    R1,
    R2,
    R3,
    R4,
    C1,
    C2,
    C3,
    C4,
    C5,
    C6,
    C7,
    C8,
    C9,
    C10,
    C11,
    C12,
    C13,
    C14,
    C15,
};

// The line as the script writes it, in UTF-8; empty for a mark the script lacks.
std::string_view roteiro(marca linha);
// The line as game text.
std::string fala(marca linha);
