#pragma once
// The checkpoint kept in the player's data folder, as the main window keeps and continues it.
#include <filesystem>

// The checkpoint's file in the player's data folder; empty where the host has no such folder.
std::filesystem::path arquivodoponto();
// Whether a checkpoint waits there to be continued from.
bool hapontodecontrole();
