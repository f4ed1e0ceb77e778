// Fuzzes keyconfig.dat as both programs read it: the input is the file, read by the game's
// input manager (with only its built-in bindings to fall back on) and by the configuration
// program, which writes what it read and must read the same back.
#include "engine/input/HGInputMgr.h"
#include "tests/fuzz/FuzzFolder.h"
#include "vantorconfig/KeyConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    EnterFuzzFolder();
    WriteFuzzFile("keyconfig.dat", data, size);
    HGInputMgr::SetDefaultBindings(0);
    HGInputMgr::SetDefaultBindings(1);
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    for (int player = 0; player < 2; ++player)
        for (int i = 0; i < 8; ++i)
            HGInputMgr::GetBinding(player, i);

    KeyBindings read = DefaultKeyBindings();
    ReadKeyConfigFile("keyconfig.dat", read);
    if (!WriteKeyConfigFile("written.dat", read))
        std::abort();
    KeyBindings again = DefaultKeyBindings();
    ReadKeyConfigFile("written.dat", again);
    if (again != read)
        std::abort();
    return 0;
}
