// What the victory scene takes from the data set beside the landscapes: the winner's pose, whose
// camera controller frames the fighter, and the banner over it.
#pragma once

namespace VictoryData {

inline constexpr char VICTORY_MOTION[] = "MOT_VICTORY";
inline constexpr char BANNER_MODEL[] = "dat\\Victory\\winner.x";
inline constexpr char BANNER_MOTION[] = "MOT_DEFAULT";

} // namespace VictoryData
