/*
 * Opens the key configuration file, reads at most its fixed 64 bytes in one call, and turns each
 * complete four-byte group into a binding made of two little-endian words.
 */
#include "engine/input/HGKeyConfigFile.h"

#include "platform/classlib/CFile.h"

namespace {

constexpr UINT kBindingBytes = 4;
constexpr UINT kFileBytes = 2 * 8 * kBindingBytes;

WORD ReadWord(const BYTE* bytes) {
    return static_cast<WORD>(bytes[0] | bytes[1] << 8);
}

} // namespace

std::vector<HGKeyBinding> ReadKeyConfigFile(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone))
        return {};
    BYTE bytes[kFileBytes];
    const UINT length = file.Read(bytes, kFileBytes);
    std::vector<HGKeyBinding> bindings;
    // A 10-byte read gives two bindings. At 0 and 4 a whole group fits; at 8, 12 is past 10, so
    // the last two bytes are dropped.
    for (UINT at = 0; at + kBindingBytes <= length; at += kBindingBytes)
        bindings.push_back({ReadWord(bytes + at), ReadWord(bytes + at + 2)});
    return bindings;
}
