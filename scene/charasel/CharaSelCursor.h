// How a player's cursor moves over the nine faces of the character select: two rows, ids 0 to 3
// above and 4 to 8 below. Left and right run round a row; up and down both lead into the
// other row. A move onto the other player's cursor goes one face further.
#pragma once

#include <cstdint>

enum CursorDirection { CURSOR_LEFT, CURSOR_UP, CURSOR_RIGHT, CURSOR_DOWN, CURSOR_NONE };

// The face next to the fighter in the direction; the fighter itself for CURSOR_NONE or an id
// outside 0 to 8.
int CursorNeighbour(int fighter, CursorDirection direction);
// Where the cursor on `cursor` goes: the neighbour in the direction, or, when that is where the
// other cursor stands, the neighbour's own neighbour to the right (right and up) or the left
// (left and down). otherCursor is -1 when there is no other cursor.
int CursorTarget(int cursor, CursorDirection direction, int otherCursor);
// The direction of the newly pressed keys (the input manager's eight keys of a player): the
// first of right, left, up and down that is pressed; CURSOR_NONE without any.
CursorDirection PressedDirection(const uint8_t keys[8]);
