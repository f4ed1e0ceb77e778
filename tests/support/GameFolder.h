// Makes the build's game folder (the generated data set) the current directory for a scope,
// so that the game's relative data paths ("dat\Test\rig.x") resolve as they do in the game.
#pragma once

#include <filesystem>

class GameFolder {
public:
    explicit GameFolder(const char* path) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    ~GameFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};
