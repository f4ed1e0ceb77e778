// Appends little-endian integers to the bytes of a file being built.
#pragma once

#include <cstdint>
#include <string>

inline void PutU16(std::string& out, uint32_t value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

inline void PutU32(std::string& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
