/*
 * Holds the editable bindings, full-screen flag and difficulty beside copies of what was last
 * loaded or saved, and HasUnsavedEdits compares the two. Load and a fully successful Save refresh
 * those copies. Capturing runs in order: StartCapture names the waiting binding, TakePressedInput
 * fills it from the current poll and may record a Duplicate with the input it replaced, and
 * PickAgain uses that record to restore the input and wait again.
 */
#include "vantorconfig/ConfigModel.h"

#include "engine/core/HGDifficultySetting.h"
#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/PrivateProfile.h"
#include "vantorconfig/InputCapture.h"

#include <algorithm>

namespace {

constexpr const char* kKeyConfigPath = "keyconfig.dat";
constexpr const char* kSection = "HGale";
constexpr const char* kFullScreenKey = "FullScreen";

} // namespace

// The saved copies are built from m_bindings and m_difficulty, which works only because those
// members are declared before them in the class.
ConfigModel::ConfigModel()
    : m_bindings(DefaultKeyBindings()), m_difficulty(HG_DIFFICULTY_DEFAULT),
      m_savedBindings(m_bindings), m_savedDifficulty(m_difficulty) {}

void ConfigModel::Load() {
    // Starting from the defaults means whatever ReadKeyConfigFile does not overwrite is a default,
    // never an earlier edit.
    m_bindings = DefaultKeyBindings();
    ReadKeyConfigFile(kKeyConfigPath, m_bindings);
    // An absent key reads as 1, so a missing FullScreen means full screen; any nonzero value
    // counts as on.
    m_fullScreen = GetPrivateProfileIntA(kSection, kFullScreenKey, 1, GetSettingsPath()) != 0;
    m_difficulty = ReadDifficultySetting();
    m_savedBindings = m_bindings;
    m_savedFullScreen = m_fullScreen;
    m_savedDifficulty = m_difficulty;
}

bool ConfigModel::Save() {
    const bool keys = WriteKeyConfigFile(kKeyConfigPath, m_bindings);
    const bool settings = WritePrivateProfileStringA(kSection, kFullScreenKey,
                                                     m_fullScreen ? "1" : "0", GetSettingsPath());
    bool difficulty = true;
    // An unchanged difficulty is not rewritten at all.
    if (m_difficulty != m_savedDifficulty) {
        // The settings store does not say whether its write worked: what the game will read
        // tells.
        WriteDifficultySetting(m_difficulty);
        difficulty = ReadDifficultySetting() == m_difficulty;
    }
    // The saved copies move only when all three writes succeeded, so after any failure
    // HasUnsavedEdits stays true.
    if (!keys || !settings || !difficulty)
        return false;
    m_savedBindings = m_bindings;
    m_savedFullScreen = m_fullScreen;
    m_savedDifficulty = m_difficulty;
    return true;
}

bool ConfigModel::HasUnsavedEdits() const {
    return m_bindings != m_savedBindings || m_fullScreen != m_savedFullScreen ||
           m_difficulty != m_savedDifficulty;
}

const HGKeyBinding& ConfigModel::GetBinding(int player, int index) const {
    // at() checks both bounds: a player outside 0 to 1 or an index outside 0 to 7 throws
    // std::out_of_range.
    return m_bindings.at(player).at(index);
}

void ConfigModel::RestoreDefaultBindings() {
    m_bindings = DefaultKeyBindings();
    // Any wait ends, and a pending duplicate question is dropped because the bindings it referred
    // to are gone.
    m_capturePlayer = m_captureIndex = -1;
    m_duplicate.reset();
}

void ConfigModel::SetDifficulty(int difficulty) {
    // Out-of-range values are pulled to the nearest end, e.g. anything above HG_DIFFICULTY_MAX
    // becomes HG_DIFFICULTY_MAX.
    m_difficulty = std::clamp(difficulty, HG_DIFFICULTY_MIN, HG_DIFFICULTY_MAX);
}

void ConfigModel::StartCapture(int player, int index) {
    // A request out of range is ignored and leaves any current wait in place.
    if (player < 0 || player >= kPlayers || index < 0 || index >= kBindings)
        return;
    m_duplicate.reset();
    m_capturePlayer = player;
    m_captureIndex = index;
}

bool ConfigModel::IsCapturing(int player, int index) const {
    return IsCapturing() && player == m_capturePlayer && index == m_captureIndex;
}

bool ConfigModel::TakePressedInput() {
    if (!IsCapturing())
        return false;
    const std::optional<HGKeyBinding> pressed = FindPressedInput();
    if (!pressed)
        return false;
    auto& bindings = m_bindings[m_capturePlayer];
    // Only the waiting player's own bindings are searched. The same input held by the other
    // player, or already held by this binding, is no duplicate.
    const auto other = std::find(bindings.begin(), bindings.end(), *pressed);
    if (other != bindings.end() && other - bindings.begin() != m_captureIndex) {
        // Example: player 0, binding 4 takes the input binding 6 already has: Duplicate{0, 4, 6},
        // and m_replaced keeps binding 4's old input for PickAgain.
        m_duplicate = Duplicate{m_capturePlayer, m_captureIndex, int(other - bindings.begin())};
        m_replaced = bindings[m_captureIndex];
    }
    bindings[m_captureIndex] = *pressed;
    // The wait ends whether or not a duplicate was found.
    m_capturePlayer = m_captureIndex = -1;
    return true;
}

bool ConfigModel::CancelCapture() {
    if (!IsCapturing())
        return false;
    m_capturePlayer = m_captureIndex = -1;
    return true;
}

void ConfigModel::KeepDuplicate() {
    m_duplicate.reset();
}

void ConfigModel::PickAgain() {
    if (!m_duplicate)
        return;
    // A copy is needed because StartCapture resets m_duplicate, which a reference would not
    // survive.
    const Duplicate duplicate = *m_duplicate;
    m_bindings[duplicate.player][duplicate.index] = m_replaced;
    StartCapture(duplicate.player, duplicate.index);
}
