#include "platform/win32/MessageBox.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

// A box asked for before any window is open (the game's check for its data folder) goes to
// the display like every other: the display is open while the box is shown and closed
// again afterwards; a display the program opened itself stays open.
TEST(MessageBoxTest, EveryBoxIsShownWithTheDisplayOpen) {
    const ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
    std::vector<bool> displayOpen;
    SetMessageBoxHook([&](const std::string&, const std::string&, UINT) {
        displayOpen.push_back(SDL_WasInit(SDL_INIT_VIDEO) != 0);
        return IDOK;
    });

    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(MessageBoxA(nullptr, "before any window", "Harrow!Gale", MB_ICONERROR), IDOK);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_EQ(MessageBoxA(nullptr, "with a window", "Harrow!Gale", MB_ICONERROR), IDOK);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    SetMessageBoxHook(nullptr);
    EXPECT_EQ(displayOpen, (std::vector<bool>{true, true}));
}
