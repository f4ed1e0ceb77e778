/*
 * Reads and writes the difficulty through the scrambled-setting helpers, with a fixed section and
 * key in the settings file.
 */
#include "engine/core/HGDifficultySetting.h"

#include "engine/core/HGScrambledSetting.h"

namespace {

constexpr const char* kSection = "HGale";
constexpr const char* kKey = "Difficulty";

} // namespace

int ReadDifficultySetting() {
    // The default and bounds go to the helper, which decides when to fall back.
    return static_cast<int>(ReadScrambledSetting(kSection, kKey, HG_DIFFICULTY_DEFAULT,
                                                 HG_DIFFICULTY_MIN, HG_DIFFICULTY_MAX,
                                                 GetSettingsPath()));
}

void WriteDifficultySetting(int difficulty) {
    WriteScrambledSetting(kSection, kKey, static_cast<uint32_t>(difficulty), GetSettingsPath());
}
