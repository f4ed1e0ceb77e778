/*
 * Counts the pure blue pixels inside the frame and grades the photograph by their share of the
 * frame's area.
 */
#include "fighter/PhotoJudge.h"

#include "fighter/StageMessages.h"

namespace {

constexpr double kGreatShare = 0.02;
constexpr double kGoodShare = 0.0018;

bool IsPureBlue(const uint8_t* pixel) {
    return pixel[0] == 0xFF && pixel[1] == 0 && pixel[2] == 0;
}

} // namespace

int32_t JudgePhotograph(const uint8_t* bits, int32_t pitch, const HGTextureCell& frame) {
    // Edges are widened to 64 bits before subtracting so extreme values cannot overflow; an empty
    // or inverted frame is BAD.
    const int64_t width = int64_t{frame.right} - frame.left;
    const int64_t height = int64_t{frame.bottom} - frame.top;
    if (!bits || width <= 0 || height <= 0)
        return CaptureRecord::BAD;
    int64_t count = 0;
    for (int64_t y = frame.top; y < frame.bottom; ++y) {
        // Pixels are four bytes each, so the frame's first column begins left * 4 bytes into row
        // y.
        const uint8_t* row = bits + y * pitch + int64_t{frame.left} * 4;
        for (int64_t x = 0; x < width; ++x)
            count += IsPureBlue(row + x * 4) ? 1 : 0;
    }
    const double share = static_cast<double>(count) / static_cast<double>(width * height);
    if (share > kGreatShare)
        return CaptureRecord::GREAT;
    if (share > kGoodShare)
        return CaptureRecord::GOOD;
    return CaptureRecord::BAD;
}
