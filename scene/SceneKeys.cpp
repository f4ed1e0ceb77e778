#include "scene/SceneKeys.h"

#include "engine/input/HGInputMgr.h"

bool IsNewlyPressed(int player, SceneKey key) {
    BYTE keys[8];
    HGInputMgr::GetKeys(player, 0, keys);
    return keys[key] != 0;
}

bool IsNewlyPressedByEither(SceneKey key) {
    return IsNewlyPressed(0, key) || IsNewlyPressed(1, key);
}
