/*
 * Tests how the character-select cursor moves over nine faces in two rows. Each face's plain
 * neighbour is checked against a full table of its four directions. A move onto the face the other
 * cursor holds skips one face further. When several directions are held at once, one of them is
 * chosen by a fixed order.
 */
#include "scene/charasel/CharaSelCursor.h"

#include "scene/SceneKeys.h"

#include <gtest/gtest.h>

#include <string>

TEST(CharaSelCursorTest, EachFaceLeadsRoundItsRowAndIntoTheOtherRow) {
    // By id: left, up, right, down. Ids 0 to 3 lie above, 4 to 8 below.
    const int neighbours[9][4] = {
        {3, 5, 1, 5}, {0, 6, 2, 6}, {1, 7, 3, 7}, {2, 8, 0, 8}, {8, 0, 5, 0},
        {4, 0, 6, 0}, {5, 1, 7, 1}, {6, 2, 8, 2}, {7, 3, 4, 3},
    };
    const CursorDirection directions[] = {CURSOR_LEFT, CURSOR_UP, CURSOR_RIGHT, CURSOR_DOWN};
    for (int id = 0; id < 9; ++id)
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE("face " + std::to_string(id) + ", direction " + std::to_string(d));
            EXPECT_EQ(CursorNeighbour(id, directions[d]), neighbours[id][d]);
            // Without the other cursor in the way, and with it elsewhere, the neighbour.
            EXPECT_EQ(CursorTarget(id, directions[d], -1), neighbours[id][d]);
            // The other cursor on the moving cursor's own face does not block the move.
            EXPECT_EQ(CursorTarget(id, directions[d], id), neighbours[id][d]);
        }
    // No direction leaves the cursor where it is, even on the other cursor's face.
    EXPECT_EQ(CursorTarget(4, CURSOR_NONE, 4), 4);
    // An id outside 0 to 8 comes back unchanged.
    EXPECT_EQ(CursorNeighbour(9, CURSOR_LEFT), 9);
    EXPECT_EQ(CursorNeighbour(-1, CURSOR_RIGHT), -1);
}

TEST(CharaSelCursorTest, AMoveOntoTheOtherCursorGoesOneFaceFurther) {
    const struct {
        int cursor;
        CursorDirection direction;
        int other, target;
    } cases[] = {
        // Right and up take the right neighbour of the face they would land on.
        {0, CURSOR_RIGHT, 1, 2},
        {3, CURSOR_RIGHT, 0, 1}, // round the row
        {8, CURSOR_RIGHT, 4, 5},
        {1, CURSOR_UP, 6, 7},
        {8, CURSOR_UP, 3, 0},
        // Left and down take its left neighbour.
        {2, CURSOR_LEFT, 1, 0},
        {0, CURSOR_LEFT, 3, 2},
        {4, CURSOR_LEFT, 8, 7},
        {2, CURSOR_DOWN, 7, 6},
        {5, CURSOR_DOWN, 0, 3},
        {4, CURSOR_DOWN, 0, 3},
    };
    // For {8, CURSOR_UP, 3, 0}: up from 8 lands on 3, which the other cursor holds, so the cursor
    // takes 3's right neighbour, 0.
    for (const auto& c : cases)
        EXPECT_EQ(CursorTarget(c.cursor, c.direction, c.other), c.target)
            << c.cursor << " " << c.direction << " " << c.other;
}

TEST(CharaSelCursorTest, OfSeveralDirectionsPressedAtOnceRightComesFirstThenLeftUpAndDown) {
    const struct {
        std::initializer_list<SceneKey> pressed;
        CursorDirection direction;
    } cases[] = {
        {{}, CURSOR_NONE},
        {{KEY_BUTTON2, KEY_BUTTON3}, CURSOR_NONE},
        {{KEY_DOWN}, CURSOR_DOWN},
        {{KEY_UP, KEY_DOWN}, CURSOR_UP},
        {{KEY_LEFT, KEY_UP, KEY_DOWN}, CURSOR_LEFT},
        {{KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN}, CURSOR_RIGHT},
        {{KEY_RIGHT, KEY_BUTTON2}, CURSOR_RIGHT},
    };
    for (const auto& c : cases) {
        // Indexed by SceneKey; a held key is 1, and the buttons never give a direction.
        uint8_t keys[8] = {};
        for (SceneKey key : c.pressed)
            keys[key] = 1;
        EXPECT_EQ(PressedDirection(keys), c.direction) << c.pressed.size();
    }
}
