// What the all clear takes from the data set: the ending picture's model and its motions.
#pragma once

namespace AllClearData {

// "MOT_1" to "MOT_3" are the three endings, "MOT_HIDE" fades the picture out.
inline constexpr char PICTURE_MODEL[] = "dat\\AllClear\\allclear.x";
inline constexpr int ENDINGS = 3;
inline constexpr char HIDE_MOTION[] = "MOT_HIDE";

} // namespace AllClearData
