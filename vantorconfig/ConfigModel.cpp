#include "vantorconfig/ConfigModel.h"

#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/PrivateProfile.h"
#include "vantorconfig/InputCapture.h"

namespace {

constexpr const char* kKeyConfigPath = "keyconfig.dat";
constexpr const char* kSection = "HGale";
constexpr const char* kFullScreenKey = "FullScreen";

} // namespace

ConfigModel::ConfigModel() : m_bindings(DefaultKeyBindings()), m_savedBindings(m_bindings) {}

void ConfigModel::Load() {
    m_bindings = DefaultKeyBindings();
    ReadKeyConfigFile(kKeyConfigPath, m_bindings);
    m_fullScreen = GetPrivateProfileIntA(kSection, kFullScreenKey, 1, GetSettingsPath()) != 0;
    m_savedBindings = m_bindings;
    m_savedFullScreen = m_fullScreen;
}

bool ConfigModel::Save() {
    const bool keys = WriteKeyConfigFile(kKeyConfigPath, m_bindings);
    const bool settings = WritePrivateProfileStringA(kSection, kFullScreenKey,
                                                     m_fullScreen ? "1" : "0", GetSettingsPath());
    if (!keys || !settings)
        return false;
    m_savedBindings = m_bindings;
    m_savedFullScreen = m_fullScreen;
    return true;
}

bool ConfigModel::HasUnsavedEdits() const {
    return m_bindings != m_savedBindings || m_fullScreen != m_savedFullScreen;
}

const HGKeyBinding& ConfigModel::GetBinding(int player, int index) const {
    return m_bindings.at(player).at(index);
}

void ConfigModel::RestoreDefaultBindings() {
    m_bindings = DefaultKeyBindings();
    m_capturePlayer = m_captureIndex = -1;
}

void ConfigModel::StartCapture(int player, int index) {
    if (player < 0 || player >= kPlayers || index < 0 || index >= kBindings)
        return;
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
    m_bindings[m_capturePlayer][m_captureIndex] = *pressed;
    m_capturePlayer = m_captureIndex = -1;
    return true;
}

bool ConfigModel::CancelCapture() {
    if (!IsCapturing())
        return false;
    m_capturePlayer = m_captureIndex = -1;
    return true;
}
