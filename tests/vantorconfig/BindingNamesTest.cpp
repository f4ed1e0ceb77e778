/*
 * Checks the text the configuration program shows for bindings. DescribeBinding is fed keyboard
 * codes, unbound and negative devices, and controller codes across axes, hats and buttons, on one
 * attached controller and one that is not. Then BindingLabel and BindingName are checked for each
 * of the eight binding slots and for indices outside them.
 */
#include "vantorconfig/BindingNames.h"
#include "tests/vantorconfig/ConfigFixture.h"

#include <string>
#include <vector>

using BindingNamesTest = ConfigFixture;

TEST_F(BindingNamesTest, BindingsReadAsTheirKeyOrControllerInput) {
    m_sdl.Attach(2, 4, 0); // pad 1; pad 2 is not attached
    StartInput();
    // Device 0 is the keyboard, named by its key or shown in hex when the key has no name. A
    // device with its top bit set, such as 0x8000, reads as no binding, like HG_UNBOUND.
    const struct Case {
        HGKeyBinding binding;
        const char* name;
    } cases[] = {
        {{0, DIK_LEFT}, "Left"},
        {{0, DIK_NUMPAD4}, "Keypad 4"},
        {{0, DIK_V}, "V"},
        {{0, DIK_RSHIFT}, "Right Shift"},
        {{0, 0x00}, "Key 0x00"},
        {{0, 0x1CB}, "Key 0x1CB"},
        {{HG_UNBOUND, DIK_LEFT}, "(none)"},
        {{0x8000, 32}, "(none)"},
        {{1, 0}, "Pad 1 X axis -"},
        {{1, 3}, "Pad 1 Y axis -"},
        {{1, 15}, "Pad 1 Slider 2 -"},
        {{1, 16}, "Pad 1 Hat 1 Up"},
        {{1, 21}, "Pad 1 Hat 2 Right"},
        {{1, 31}, "Pad 1 Hat 4 Left"},
        {{1, 32}, "Pad 1 Button 1"},
        {{1, 63}, "Pad 1 Button 32"},
        {{1, 64}, "Pad 1 code 64"},
        {{2, 33}, "Pad 2 Button 2 (not attached)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeBinding(c.binding), c.name);

    // Each label says what the binding does in the game: button 2 decides, skips and answers
    // PRESS BUTTON, button 3 cancels. It names no key: the keys bound show beside it.
    const std::vector<std::vector<std::string>> says = {
        {"Left"},
        {"Up"},
        {"Right"},
        {"Down"},
        {"Button 1"},
        {"Button 2", "decide", "skip", "PRESS BUTTON"},
        {"Button 3", "cancel"},
        {"Button 4"},
    };
    for (int i = 0; i < 8; ++i) {
        const std::string label = BindingLabel(i);
        // rfind from position 0 can only match at the start, so this checks that the label begins
        // with the binding's name.
        EXPECT_EQ(label.rfind(BindingName(i), 0), 0u) << label;
        for (const std::string& part : says[i])
            EXPECT_NE(label.find(part), std::string::npos) << label << " lacks " << part;
        EXPECT_EQ(label.find('('), std::string::npos) << label;
    }
    // Indices outside 0 to 7 give empty text rather than failing.
    EXPECT_EQ(BindingLabel(8), "");
    EXPECT_EQ(BindingLabel(-1), "");
    EXPECT_STREQ(BindingName(8), "");
}
