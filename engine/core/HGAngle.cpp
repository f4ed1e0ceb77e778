#include "engine/core/HGAngle.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kTurnsPerRadian = 0.15915494f;

} // namespace

float WrapAngle(float angle, int mode) {
    if (mode != 1 || (angle >= -kPi && angle <= kPi))
        return angle;
    // Whole turns counted from the near edge of the range, truncated toward zero.
    const float shifted = angle > kPi ? angle + kPi : angle - kPi;
    const float turns = std::trunc(shifted * kTurnsPerRadian);
    return angle - turns * kTwoPi;
}
