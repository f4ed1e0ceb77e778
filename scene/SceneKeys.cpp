/*
 * Reads a player's newly pressed keys from the input manager and tests one SceneKey for one player
 * or for either.
 */
#include "scene/SceneKeys.h"

#include "engine/input/HGInputMgr.h"

void GetNewlyPressed(int player, uint8_t keys[8]) {
    HGInputMgr::GetKeys(player, 0, keys);
}

bool IsNewlyPressed(int player, SceneKey key) {
    uint8_t keys[8];
    GetNewlyPressed(player, keys);
    return keys[key] != 0;
}

bool IsNewlyPressedByEither(SceneKey key) {
    return IsNewlyPressed(0, key) || IsNewlyPressed(1, key);
}
