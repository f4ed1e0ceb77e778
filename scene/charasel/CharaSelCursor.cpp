/*
 * Cursor moves come from a fixed neighbour table by fighter id; CursorTarget adds the skip past
 * the other cursor, and PressedDirection picks the direction from newly pressed keys.
 */
#include "scene/charasel/CharaSelCursor.h"

#include "scene/SceneKeys.h"

namespace {

constexpr int kFaces = 9;

// By fighter id: the neighbours to the left, up, right and down.
constexpr int kNeighbours[kFaces][4] = {
    {3, 5, 1, 5}, {0, 6, 2, 6}, {1, 7, 3, 7}, {2, 8, 0, 8}, {8, 0, 5, 0},
    {4, 0, 6, 0}, {5, 1, 7, 1}, {6, 2, 8, 2}, {7, 3, 4, 3},
};

} // namespace

// CURSOR_NONE is 4, one past the table's four columns, so it must return here before the table is
// indexed.
int CursorNeighbour(int fighter, CursorDirection direction) {
    if (fighter < 0 || fighter >= kFaces || direction == CURSOR_NONE)
        return fighter;
    return kNeighbours[fighter][direction];
}

int CursorTarget(int cursor, CursorDirection direction, int otherCursor) {
    const int target = CursorNeighbour(cursor, direction);
    if (direction == CURSOR_NONE || target != otherCursor)
        return target;
    // Example: cursor 0 moves up to 5; with the other cursor on 5 it goes on to the right, to 6.
    const bool onwardRight = direction == CURSOR_RIGHT || direction == CURSOR_UP;
    return CursorNeighbour(target, onwardRight ? CURSOR_RIGHT : CURSOR_LEFT);
}

CursorDirection PressedDirection(const uint8_t keys[8]) {
    if (keys[KEY_RIGHT])
        return CURSOR_RIGHT;
    if (keys[KEY_LEFT])
        return CURSOR_LEFT;
    if (keys[KEY_UP])
        return CURSOR_UP;
    if (keys[KEY_DOWN])
        return CURSOR_DOWN;
    return CURSOR_NONE;
}
