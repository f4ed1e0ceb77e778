// What the character select takes from the data set: its models and the motions it plays, the
// cells of its sheet, the attachments it catches by name and the sounds it plays. The data
// checker holds the data set to the same names.
#pragma once

namespace CharaSelData {

// The screen: the background and the picture-choice attachments of both players, made by
// "MOT_DEFAULT".
inline constexpr char MAIN_MODEL[] = "dat\\CharaSel\\charaSel.x";
inline constexpr char DEFAULT_MOTION[] = "MOT_DEFAULT";
// The big standing picture of the fighter under a player's cursor: "MOT_<player + 1>_<id + 1>";
// "MOT_<player + 1>_0" for a side without a fighter yet (a computer side).
inline constexpr char STAND_MODEL[] = "dat\\CharaSel\\stand\\stand.x";
// Placed on a decided face: "MOT_DEFAULT" until the decision plays "MOT_DECIDE".
inline constexpr char DECIDE_MODEL[] = "dat\\CharaSel\\faceDecide.x";
inline constexpr char DECIDE_MOTION[] = "MOT_DECIDE";
// The closing sparkle: its "MOT_DEFAULT" ends the scene.
inline constexpr char SPARKLE_MODEL[] = "dat\\CharaSel\\kirari.x";
// The fade to black of a cancel.
inline constexpr char FADER_MODEL[] = "dat\\Other\\fader.x";
inline constexpr char BLACKOUT_MOTION[] = "MOT_BLACKOUT30";
// The versus stage choice: "MOT_<stage id>".
inline constexpr char STAGE_MODEL[] = "dat\\CharaSel\\stgSel.x";

// The sheet of the faces and the markers the scene draws itself, and its cells.
inline constexpr char SHEET[] = "dat\\CharaSel\\charaSel.png";
inline constexpr int FACE_CELL = 5;   // + fighter id
inline constexpr int FOCUS_CELL = 15; // + player
inline constexpr int FACE_BACK_CELL = 17;
inline constexpr int SELECTED_BACK_CELL = 18;
inline constexpr int FACE_SHADOW_CELL = 19;
inline constexpr int SHEET_CELLS = 20; // at least

// The picture choice of player 1 and player 2 (the digit is the player + 1): the arrows, the
// label and the number.
inline constexpr const char* LEFT_ARROW[2] = {"PtLeftArrow1", "PtLeftArrow2"};
inline constexpr const char* RIGHT_ARROW[2] = {"PtRightArrow1", "PtRightArrow2"};
inline constexpr const char* LABEL[2] = {"Pt1", "Pt2"};
inline constexpr const char* NUMBER[2] = {"PtNumber1", "PtNumber2"};

inline constexpr char MUSIC[] = "wav\\sel_bgm.wav";
// A face flying home.
inline constexpr char FACE_HOME_SOUND[] = "wav\\hsl.wav";
inline constexpr char CANCEL_SOUND[] = "wav\\cancel.wav";
inline constexpr char CURSOR_SOUND[] = "wav\\cursormov.wav";
inline constexpr char DECIDE_SOUND[] = "wav\\decide.wav";

} // namespace CharaSelData
