// A fresh folder under the system's temporary folder, made the current directory while the
// object lives and removed with its contents afterwards. Named after the process, as CTest
// runs the tests side by side, each in a process of its own.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : m_old(std::filesystem::current_path()),
          m_path(std::filesystem::temp_directory_path() /
                 (prefix + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_path);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_old, m_path;
};
