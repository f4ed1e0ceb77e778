// Any bytes as the text of settings.ini: reading never fails, and setting one key changes
// that key alone.
#include "platform/win32/ProfileText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fullScreen = FindProfileValue(text, "HGale", "FullScreen");
    const auto pants = FindProfileValue(text, "Barrec", "Pants");

    const auto changed = SetProfileValue(text, "HGale", "Difficulty", "6C6147496C75636900D5");
    if (!changed || FindProfileValue(*changed, "HGale", "Difficulty") != "6C6147496C75636900D5" ||
        FindProfileValue(*changed, "HGale", "FullScreen") != fullScreen ||
        FindProfileValue(*changed, "Barrec", "Pants") != pants)
        std::abort();
    return 0;
}
