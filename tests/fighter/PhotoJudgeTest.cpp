// The judgement of a judging view's pixels, on views made up pixel by pixel.
#include "fighter/PhotoJudge.h"
#include "fighter/CFighter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kPureBlue = 0x000000FF;

// A 128 x 128 judging view, black, with extra bytes after each row as a lock may give them.
class View {
public:
    static constexpr int32_t kPitch = CFighter::JUDGE_SIZE * 4 + 16;

    View() : m_bytes(size_t{kPitch} * CFighter::JUDGE_SIZE, 0) {}

    void Set(int32_t x, int32_t y, uint32_t pixel) {
        std::memcpy(&m_bytes[size_t(y) * kPitch + size_t(x) * 4], &pixel, 4);
    }
    // The first `count` pixels of the frame, row by row from its top left.
    void Fill(int32_t count, uint32_t pixel = kPureBlue) {
        const HGTextureCell frame = CFighter::PhotoFrame(CFighter::JUDGE_SIZE);
        for (int32_t i = 0; i < count; ++i)
            Set(i % CFighter::JUDGE_SIZE, frame.top + i / CFighter::JUDGE_SIZE, pixel);
    }
    int32_t Judge() const {
        return JudgePhotograph(m_bytes.data(), kPitch, CFighter::PhotoFrame(CFighter::JUDGE_SIZE));
    }

private:
    std::vector<uint8_t> m_bytes;
};

// More than 2% of the frame's 10,880 pixels is great, more than 0.18% good.
TEST(PhotoJudgeTest, TheShareOfPureBlueInTheFrameJudges) {
    const struct {
        int32_t blue;
        int32_t result;
    } cases[] = {{10880, CaptureRecord::GREAT}, {218, CaptureRecord::GREAT},
                 {217, CaptureRecord::GOOD},    {20, CaptureRecord::GOOD},
                 {19, CaptureRecord::BAD},      {0, CaptureRecord::BAD}};
    for (const auto& c : cases) {
        View view;
        view.Fill(c.blue);
        EXPECT_EQ(view.Judge(), c.result) << c.blue << " pixels";
    }
}

// Only red 0, green 0 and blue 255 is pure blue, whatever the fourth byte; only rows 21 to 105
// are the frame.
TEST(PhotoJudgeTest, OnlyPureBlueInsideTheFrameCounts) {
    // Twenty pixels, a good photograph when they all count, the i-th at (6 i, row + i x step).
    const struct {
        const char* what;
        uint32_t pixel;
        int32_t row, step;
        int32_t result;
    } cases[] = {
        {"any fourth byte", 0x7F0000FF, 21, 0, CaptureRecord::GOOD},
        {"fourth byte 0", 0x000000FF, 21, 0, CaptureRecord::GOOD},
        {"green 1", 0xFF0001FF, 21, 0, CaptureRecord::BAD},
        {"red 1", 0xFF0100FF, 21, 0, CaptureRecord::BAD},
        {"blue 254", 0xFF0000FE, 21, 0, CaptureRecord::BAD},
        {"the frame's last row", kPureBlue, 105, 0, CaptureRecord::GOOD},
        {"the rows above the frame", kPureBlue, 1, 1, CaptureRecord::BAD},
        {"the rows below the frame", kPureBlue, 106, 1, CaptureRecord::BAD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View view;
        for (int32_t i = 0; i < 20; ++i)
            view.Set(i * 6, c.row + i * c.step, c.pixel);
        EXPECT_EQ(view.Judge(), c.result);
    }
    // Nineteen in the frame and the twentieth just above it.
    View edge;
    edge.Fill(19);
    edge.Set(127, 20, kPureBlue);
    EXPECT_EQ(edge.Judge(), CaptureRecord::BAD);
    edge.Set(127, 105, kPureBlue);
    EXPECT_EQ(edge.Judge(), CaptureRecord::GOOD);
}

} // namespace
