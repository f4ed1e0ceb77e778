// The tables of damaged files: what stands at a file's name in each case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

enum class Stands {
    FILE,     // the case's bytes
    NOTHING,  // no file at all
    FOLDER,   // a folder of the file's name
    PIPE,     // a named pipe nobody writes to: a reader that waits for it hangs
    OVERSIZE, // the case's bytes, then grown (sparsely) to one byte more than a limit
};

// Puts at the path what the case asks, after removing what stood there. For OVERSIZE the file
// grows to limit + 1 bytes. False when the pipe cannot be made.
inline bool PutDamaged(const std::filesystem::path& path, Stands stands,
                       const std::string& bytes = "", uintmax_t limit = 0) {
    std::filesystem::remove_all(path);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    if (stands == Stands::FILE || stands == Stands::OVERSIZE)
        std::ofstream(path, std::ios::binary) << bytes;
    if (stands == Stands::OVERSIZE)
        std::filesystem::resize_file(path, limit + 1);
    if (stands == Stands::FOLDER)
        std::filesystem::create_directory(path);
    return stands != Stands::PIPE || ::mkfifo(path.c_str(), 0600) == 0;
}
