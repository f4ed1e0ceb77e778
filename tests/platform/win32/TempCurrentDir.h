// A fresh, empty folder that is the current directory while the object lives; the previous
// current directory comes back and the folder goes away afterwards. Tests of files that
// the game finds relative to its current directory (settings.ini) use it.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

class TempCurrentDir {
public:
    explicit TempCurrentDir(const std::string& tag)
        : m_old(std::filesystem::current_path()), m_path(std::filesystem::temp_directory_path() /
                                                         (tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    TempCurrentDir(const TempCurrentDir&) = delete;
    TempCurrentDir& operator=(const TempCurrentDir&) = delete;
    ~TempCurrentDir() {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_path);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_old, m_path;
};
