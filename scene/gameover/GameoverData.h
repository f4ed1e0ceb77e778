// What the game over takes from the data set: the question and its cursor, the fade to black
// and the menus' sounds.
#pragma once

namespace GameoverData {

// "MOT_SHOW" brings the question in; then "MOT_YES" or "MOT_NO" shows where the cursor is.
inline constexpr char QUESTION_MODEL[] = "dat\\Gameover\\gameover.x";
inline constexpr char SHOW_MOTION[] = "MOT_SHOW";
inline constexpr char YES_MOTION[] = "MOT_YES";
inline constexpr char NO_MOTION[] = "MOT_NO";
inline constexpr char FADER_MODEL[] = "dat\\Other\\fader.x";
inline constexpr char BLACKOUT_MOTION[] = "MOT_BLACKOUT30";
inline constexpr char CURSOR_SOUND[] = "wav\\cursormov.wav";
inline constexpr char DECIDE_SOUND[] = "wav\\decide.wav";

} // namespace GameoverData
