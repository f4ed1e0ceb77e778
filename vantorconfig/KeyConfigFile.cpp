/*
 * Converts between keyconfig.dat and a two-player table of eight bindings each. Defaults come from
 * the input manager, and reading goes through the engine's parser. Writing stores each binding as
 * two little-endian words and replaces the file in one step.
 */
#include "vantorconfig/KeyConfigFile.h"

#include "engine/input/HGInputMgr.h"
#include "engine/input/HGKeyConfigFile.h"
#include "platform/win32/AtomicFile.h"
#include "platform/win32/HostPath.h"

namespace {

// Low byte first: 0x0102 is written as bytes 02 01.
void WriteWord(std::string& bytes, WORD word) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
}

} // namespace

KeyBindings DefaultKeyBindings() {
    KeyBindings bindings;
    for (int player = 0; player < int(bindings.size()); ++player) {
        // The player's bindings are reset to the defaults before they are read back.
        HGInputMgr::SetDefaultBindings(player);
        for (int i = 0; i < int(bindings[player].size()); ++i)
            bindings[player][i] = HGInputMgr::GetBinding(player, i);
    }
    return bindings;
}

void ReadKeyConfigFile(const std::string& path, KeyBindings& bindings) {
    const std::vector<HGKeyBinding> read = ::ReadKeyConfigFile(path);
    for (size_t index = 0; index < read.size(); ++index)
        bindings[index / 8][index % 8] = read[index];
}

bool WriteKeyConfigFile(const std::string& path, const KeyBindings& bindings) {
    std::string bytes;
    // Player 0's eight bindings come before player 1's. Each binding is written device first, then
    // code, which is the order reading maps back.
    for (const auto& player : bindings)
        for (const HGKeyBinding& binding : player) {
            WriteWord(bytes, binding.wDevice);
            WriteWord(bytes, binding.wCode);
        }
    return ReplaceFileContents(HostPath(path), bytes);
}
