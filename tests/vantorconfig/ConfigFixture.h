// What the configuration program's tests share: a fresh current directory for the files,
// SDL with pushed keys and virtual controllers, and the input manager started on them.
#pragma once

#include "engine/input/HGInputMgr.h"
#include "platform/dinput/DIKeyCodes.h"
#include "platform/win32/MainWindow.h"
#include "tests/platform/dinput/SdlInput.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"
#include "vantorconfig/KeyConfigFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

inline void PrintTo(const HGKeyBinding& binding, std::ostream* out) {
    *out << std::hex << "{" << binding.wDevice << ", " << binding.wCode << "}" << std::dec;
}

class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture() : m_folder("vantorconfig") {}

    void TearDown() override {
        HGInputMgr::Release();
        SetMainWindowHandle(nullptr);
    }

    // Starts the input manager on `window` (the SDL helper's own by default); the devices
    // take their first poll to be acquired.
    void StartInput(HWND window = nullptr) {
        SetMainWindowHandle(window ? window : m_sdl.Window());
        ASSERT_EQ(HGInputMgr::Init(), 1);
        HGInputMgr::Update();
    }

    // The input manager's device index of an attached controller.
    static WORD DeviceOf(SDL_Joystick* controller) {
        return WORD(SdlInput::IndexOf(controller) + 1);
    }

    static std::string Contents(const char* name) {
        std::ifstream file(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void Put(const char* name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    // Writes the file, or removes it when there is no text.
    static void PutOrRemove(const char* name, const std::optional<std::string>& text) {
        std::filesystem::remove(name);
        if (text)
            Put(name, *text);
    }

    // keyconfig.dat bytes for the bindings, player 0 first.
    static std::string ConfigBytes(const KeyBindings& bindings) {
        std::string bytes;
        for (const auto& player : bindings)
            for (const HGKeyBinding& binding : player)
                for (WORD word : {binding.wDevice, binding.wCode}) {
                    bytes.push_back(char(word & 0xFF));
                    bytes.push_back(char(word >> 8));
                }
        return bytes;
    }

    ScratchFolder m_folder;
    SdlInput m_sdl;
    MessageBoxRecorder m_boxes;
};
