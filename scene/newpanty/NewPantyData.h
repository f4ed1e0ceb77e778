// What the bonus scene takes from the data set: the frame around the fighter, whose motion sets
// how long the scene lasts, and the fighter's motion.
#pragma once

namespace NewPantyData {

inline constexpr char FRAME_MODEL[] = "dat\\NewPanty\\newPanty.x";
inline constexpr char FRAME_MOTION[] = "MOT_DEFAULT";
inline constexpr char FIGHTER_MOTION[] = "MOT_NEWPANTY";

} // namespace NewPantyData
