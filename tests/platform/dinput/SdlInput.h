// SDL for input tests: the video subsystem with a hidden window (the off-screen driver),
// the joystick subsystem and virtual controllers; keys are pushed with PushKey.
#pragma once

#include "platform/win32/Window.h"
#include "tests/support/PushedInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

class SdlInput {
public:
    SdlInput() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("input", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        EXPECT_NE(m_window, nullptr) << SDL_GetError();
    }
    ~SdlInput() {
        for (SDL_Joystick* controller : m_controllers) {
            Unplug(controller);
            SDL_JoystickClose(controller);
        }
        SDL_DestroyWindow(m_window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    }
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    HWND Window() const { return HwndFromSDL(m_window); }

    // Attaches a virtual controller and opens it so that the test can move it.
    SDL_Joystick* Attach(int axes, int buttons, int hats) {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* controller = SDL_JoystickOpen(index);
        EXPECT_NE(controller, nullptr) << SDL_GetError();
        m_controllers.push_back(controller);
        return controller;
    }

    // SDL's device index of an attached controller, or -1.
    static int IndexOf(SDL_Joystick* controller) {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == SDL_JoystickInstanceID(controller))
                return index;
        return -1;
    }

    static void Unplug(SDL_Joystick* controller) {
        const int index = IndexOf(controller);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_Window* m_window = nullptr;
    std::vector<SDL_Joystick*> m_controllers;
};
