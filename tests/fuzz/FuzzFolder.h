// What the fuzz targets that read game files share: a folder of their own as the current
// directory, where each input is written and then read through the game's own readers, and
// message boxes swallowed (a damaged file shows many).
#pragma once

#include "platform/win32/MessageBox.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Makes the folder and enters it, once; message boxes are swallowed from then on.
inline void EnterFuzzFolder() {
    static const bool entered = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("hg_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
        static const struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code ignored;
                std::filesystem::current_path(path.parent_path(), ignored);
                std::filesystem::remove_all(path, ignored);
            }
        } remover{folder};
        return true;
    }();
    (void)entered;
}

// Writes bytes to a file of the fuzz folder, its folders made first ("/" separated).
inline void WriteFuzzFile(const std::filesystem::path& path, const void* data, size_t size) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(data), std::streamsize(size));
}
