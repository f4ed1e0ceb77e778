#include "platform/d3d9/Letterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, ScalesTheBackBufferIntoTheWindowKeepingItsAspect) {
    struct Case {
        int windowWidth, windowHeight;
        LetterboxRect expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       // same size
        {1280, 960, {0, 0, 1280, 960}},     // same aspect
        {1920, 1080, {240, 0, 1440, 1080}}, // wider: bars left and right
        {640, 640, {0, 80, 640, 480}},      // taller: bars above and below
        {320, 240, {0, 0, 320, 240}},       // smaller
        {1001, 480, {180, 0, 640, 480}},    // odd margin rounds down on the left
        {0, 480, {0, 0, 0, 0}},             // minimised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const LetterboxRect r = FitKeepingAspect(c.windowWidth, c.windowHeight, 640, 480);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}
