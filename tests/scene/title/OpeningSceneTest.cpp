/*
 * Checks when the opening hands over to the title. For each case a key is tapped at script frame
 * 10. Each frame the script records the opening's current motion frame and motion length, and it
 * presses escape on the first frame the title is current. Skipping keys must reach the title at
 * frame 12, before the motion's end. Every other key lets the motion run to its last frame first.
 */
#include "tests/scene/title/TitleRun.h"

TEST_F(TitleRunTest, TheOpeningEndsOnButton2OfEitherPlayerAndOtherwiseAtTheEndOfItsMotion) {
    const struct {
        const char* key;
        SDL_Scancode scancode;
        bool skips;
    } cases[] = {
        {"player 1's button 2", kPlayerKeys[0].button2, true},
        {"player 2's button 2", kPlayerKeys[1].button2, true},
        {"player 1's button 1", kPlayerKeys[0].button1, false},
        {"player 2's up", kPlayerKeys[1].up, false},
        {"player 1's button 3", kPlayerKeys[0].button3, false},
    };
    for (const auto& c : cases) {
        // titleAt stays 0 until the title is seen; openingFrame stays -1 until the opening is
        // seen.
        int titleAt = 0, openingFrame = -1, openingLength = 0;
        EXPECT_EQ(
            Play([&](int frame) {
                if (const COpeningScene* opening = Opening()) {
                    const HGMotionObject& model = opening->GetModel();
                    openingFrame = model.GetFrame();
                    openingLength =
                        model.GetModel()->GetMotionMap().at(model.GetMotionName()).GetTotalLength();
                }
                if (frame == 10)
                    Tap(c.scancode);
                if (Title() && !titleAt) {
                    titleAt = frame;
                    PressEscape();
                }
            }),
            0)
            << c.key;
        if (c.skips) {
            // The press is seen in frame 11, whose update makes the title.
            EXPECT_EQ(titleAt, 12) << c.key;
            EXPECT_LT(openingFrame, openingLength - 1) << c.key;
        } else {
            // A few seconds, to the motion's last frame, then at once the title.
            EXPECT_GT(openingLength, 120) << c.key;
            EXPECT_LT(openingLength, 600) << c.key;
            EXPECT_EQ(openingFrame, openingLength - 1) << c.key;
            // The last opening frame is recorded one script frame before the update that makes the
            // title, hence the two-frame gap.
            EXPECT_EQ(titleAt, openingFrame + 2) << c.key;
        }
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}
