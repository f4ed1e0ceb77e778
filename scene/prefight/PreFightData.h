// What the pre-fight takes from the data set beside the landscapes: the fighters' taunt, whose
// camera controller frames the fighter.
#pragma once

namespace PreFightData {

inline constexpr char GOAD_MOTION[] = "MOT_GOAD";

} // namespace PreFightData
