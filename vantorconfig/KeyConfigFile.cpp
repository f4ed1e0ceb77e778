#include "vantorconfig/KeyConfigFile.h"

#include "engine/input/HGInputMgr.h"
#include "platform/win32/AtomicFile.h"
#include "platform/win32/HostPath.h"

#include <fstream>

namespace {

constexpr size_t kBindingSize = 4;
constexpr size_t kFileSize = 2 * 8 * kBindingSize; // two players, eight bindings each

WORD ReadWord(const std::string& bytes, size_t at) {
    return static_cast<WORD>(static_cast<unsigned char>(bytes[at]) |
                             static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void WriteWord(std::string& bytes, WORD word) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
}

} // namespace

KeyBindings DefaultKeyBindings() {
    KeyBindings bindings;
    for (int player = 0; player < int(bindings.size()); ++player) {
        HGInputMgr::SetDefaultBindings(player);
        for (int i = 0; i < int(bindings[player].size()); ++i)
            bindings[player][i] = HGInputMgr::GetBinding(player, i);
    }
    return bindings;
}

void ReadKeyConfigFile(const std::string& path, KeyBindings& bindings) {
    std::ifstream file(HostPath(path), std::ios::binary);
    std::string bytes(kFileSize, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(file.gcount()));
    size_t at = 0;
    for (auto& player : bindings)
        for (HGKeyBinding& binding : player) {
            if (at + kBindingSize > bytes.size())
                return;
            binding = {ReadWord(bytes, at), ReadWord(bytes, at + 2)};
            at += kBindingSize;
        }
}

bool WriteKeyConfigFile(const std::string& path, const KeyBindings& bindings) {
    std::string bytes;
    for (const auto& player : bindings)
        for (const HGKeyBinding& binding : player) {
            WriteWord(bytes, binding.wDevice);
            WriteWord(bytes, binding.wCode);
        }
    return ReplaceFileContents(HostPath(path), bytes);
}
