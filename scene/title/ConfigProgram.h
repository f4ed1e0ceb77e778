// The configuration program VantorConfig, which lies beside the game program and edits the
// key bindings and settings the game reads at its start. The title starts it and closes the
// game.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

// The program in the folder of the running program.
std::filesystem::path ConfigProgramPath();
// Starts the program with the current directory and environment and does not wait for it.
// Returns its process id; -1, with the reason in error, when it cannot be started.
pid_t StartProgram(const std::filesystem::path& program, std::string& error);
// Starts VantorConfig; when that fails, a message box says where it was looked for and why.
// Goes through the hook instead while one is set.
void StartConfigProgram();
// Replaces what StartConfigProgram does (tests); an empty function restores it.
void SetConfigProgramHook(std::function<void()> hook);
