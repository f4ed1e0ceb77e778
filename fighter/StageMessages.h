// The messages a fighter sends to the stage through its sender, and the records that some of
// them carry as their argument. A number travels as the argument itself (negative numbers
// sign-extended); a record travels as its address and lives until the send returns.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>

namespace StageMessage {
// A frame count of hit stop.
inline constexpr char STOP_MOTION[] = "StopMotion";
// Points for the side's score.
inline constexpr char ADD_SCORE[] = "AddScore";
// An amount for the side's gauge, and one taken from it.
inline constexpr char ADD_EXGAGE[] = "AddExgage";
inline constexpr char SUBTRUCT_EXGAGE[] = "SubtructExgage";
// The address of an int32_t that the stage sets to the side's full gauge bars before the
// send returns.
inline constexpr char GET_EXGAGE[] = "GetExgage";
// A photograph (an IDirect3DTexture9 with one reference that the stage takes over).
inline constexpr char ADD_CAPTURE_HISTORY[] = "AddCaptureHistory";
// The photograph's judgement, counted for a human side; no argument.
inline constexpr char ADD_GREAT_COUNT[] = "AddGreatCount";
inline constexpr char ADD_GOOD_COUNT[] = "AddGoodCount";
inline constexpr char ADD_BAD_COUNT[] = "AddBadCount";
// The address of a CaptureRecord, handed to the photographed opponent.
inline constexpr char CAPTURED[] = "Captured";
// The address of a ToEnemyRecord, handed to the opponent.
inline constexpr char TO_ENEMY[] = "ToEnemy";
// An effect model (an HGMotionObject made with new) that plays alone while everything else
// waits; the stage owns it from then on.
inline constexpr char STOP_AND_PLAY[] = "StopAndPlay";
} // namespace StageMessage

// A photograph's result, filled in by the photographed fighter.
struct CaptureRecord {
    enum : int32_t { BAD = 0, GOOD = 1, GREAT = 2 };
    int32_t result = BAD;
    // Set to 1 by the photographed fighter when this photograph knocked it out.
    int32_t knockedOut = 0;
};

// A message for the opponent: its name and its argument.
struct ToEnemyRecord {
    CString message;
    uintptr_t argument = 0;
};
