// The roster of the nine playable fighters. Everything else names a fighter by its id,
// 0..8; these functions turn an id into the fighter's folder name (also its settings.ini
// section), its file paths and its count of unlocked bonus pictures, and draw the order of
// opponents for an arcade run. An id outside 0..8 gives an empty string, the default
// picture count, and changes nothing.
#pragma once

#include "platform/classlib/CString.h"

#include <vector>

constexpr int FIGHTER_COUNT = 9;

CString GetFighterName(int id);
CString GetFighterModelPath(int id);
// A path with one "%d" for the picture number.
CString GetHipTexturePattern(int id);
CString GetStatusScriptPath(int id);

// The number of hip pictures unlocked for the fighter ("Pants" in its settings.ini
// section), 2..GetPantsMax(); a missing, malformed or out-of-range value reads as 2.
int GetPantsCount(int id);
// Unlocks one more picture unless all are unlocked. When the settings cannot keep it, a
// message box says so.
void AddPantsCount(int id);
int GetPantsMax();

// Replaces `order` with the opponents of an arcade run for the chosen fighter: the other
// fighters of 0..7 in random order, then 8; for fighter 8, all of 0..7 in random order. An
// id outside 0..8 leaves the order empty.
void MakeArcadeOrder(int chosen, std::vector<int>& order);
