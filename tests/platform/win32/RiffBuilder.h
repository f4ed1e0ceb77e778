// Builds RIFF files byte by byte for tests: chunks with their true size or a false one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes Le16(uint16_t value) {
    return {uint8_t(value), uint8_t(value >> 8)};
}

inline Bytes Le32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A chunk: id, size (the data's length unless given), the data, and a pad byte after data
// of odd length.
inline Bytes Chunk(const std::string& id, const Bytes& data,
                   std::optional<uint32_t> size = std::nullopt) {
    Bytes chunk = Concat({Text(id), Le32(size.value_or(uint32_t(data.size()))), data});
    if (data.size() % 2)
        chunk.push_back(0);
    return chunk;
}

// A RIFF file (or another container id): size of what follows unless given, form type, body.
inline Bytes Riff(const std::string& form, const Bytes& body, const std::string& id = "RIFF",
                  std::optional<uint32_t> size = std::nullopt) {
    return Concat({Text(id), Le32(size.value_or(uint32_t(4 + body.size()))), Text(form), body});
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A temporary folder made the current directory for the life of the object.
class ScopedFolder {
public:
    explicit ScopedFolder(const std::string& name)
        : m_old(std::filesystem::current_path()),
          m_dir(std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()) + "_" + std::to_string(Next()))) {
        std::filesystem::create_directories(m_dir);
        std::filesystem::current_path(m_dir);
    }
    ~ScopedFolder() {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    const std::filesystem::path& Path() const { return m_dir; }

private:
    static int Next() {
        static int count = 0;
        return ++count;
    }
    std::filesystem::path m_old, m_dir;
};
