// The logical inputs the scenes read, in the input manager's binding order, and whether a
// player newly pressed one in this frame's poll (a held input counts only in the frame it
// went down).
#pragma once

#include <cstdint>

enum SceneKey : int {
    KEY_LEFT = 0,
    KEY_UP = 1,
    KEY_RIGHT = 2,
    KEY_DOWN = 3,
    KEY_BUTTON1 = 4,
    KEY_BUTTON2 = 5, // the decide button
    KEY_BUTTON3 = 6,
    KEY_BUTTON4 = 7,
};

// The player's eight keys, indexed by SceneKey: 1 where newly pressed, else 0.
void GetNewlyPressed(int player, uint8_t keys[8]);
bool IsNewlyPressed(int player, SceneKey key);
// By player 0 or player 1.
bool IsNewlyPressedByEither(SceneKey key);
