// Reading and editing the files of a data set on disk, for the data checker's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadHost(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file, making its folders first.
inline void WriteHost(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Replaces the first occurrence of `from` in the file.
inline void Edit(const std::filesystem::path& path, const std::string& from,
                 const std::string& to) {
    std::string text = ReadHost(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    WriteHost(path, text.replace(at, from.size(), to));
}
