// Whole numbers of the fight (vitals, scores, gauge amounts) worked out in double precision and
// brought back to 32 bits: truncated toward zero and clamped into the 32-bit range, so that
// outsized values in the data cannot overflow; not a number counts as 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t SaturatedInt(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(
        std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max())));
}
