#pragma once
// Where the checkpoint of every map entry lives: a file of the player's data folder.
#include <filesystem>

// The checkpoint's file in the player's data folder; empty where the host has no such folder.
std::filesystem::path arquivodoponto();
// Whether a checkpoint waits there to be continued from.
bool hapontodecontrole();
