// Fuzzes the settings store through the profile functions: the input is settings.ini. The
// scrambled and plain settings the game reads are read from it; a fighter's unlock count is
// written and must read back, and the other setting must stay as it was.
#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/PrivateProfile.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    EnterFuzzFolder();
    WriteFuzzFile("settings.ini", data, size);
    const UINT fullScreen = GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini");
    ReadScrambledSetting("HGale", "Difficulty", 1, 0, 4, "settings.ini");
    ReadScrambledSetting("Barrec", "Pants", 2, 2, 5, "settings.ini");
    if (WriteScrambledSetting("Barrec", "Pants", 3, "settings.ini") &&
        (ReadScrambledSetting("Barrec", "Pants", 2, 2, 5, "settings.ini") != 3 ||
         GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini") != fullScreen))
        std::abort();
    return 0;
}
