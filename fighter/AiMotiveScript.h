// The motive script of the computer controller: for each status of a fighter, a table of
// motives (candidate requests) with the terms that score them.
//
// Rows: "BeginAiMotive" with a status name in the second cell makes that status current
// (with a table, empty if new); "EndAiMotive" does nothing; "INSERT" with a status name
// merges that status's motives into the current status once the whole script is read;
// "INCLUDE" reads another motive script at once (it starts with no current status and
// shares the merges); any other row is a motive of the current status, cells as in
// CAiMotive. A later motive with the same label in the same status replaces the earlier one.
// Motives and INSERT rows before the first "BeginAiMotive" of their file belong to no status
// and are ignored.
#pragma once

#include "fighter/ScriptReader.h"

#include <cstdint>
#include <map>
#include <vector>

// The motive script of every computer-steered fighter.
inline constexpr char AI_MOTIVE_SCRIPT_PATH[] = "dat\\Fighter\\Kyotsu\\ai_kyotsu.txt";
// The table of every status without one of its own.
inline constexpr char AI_DEFAULT_STATUS[] = "ST_DEFAULT";

// The two terms of a test: the first is added when the test holds, the second when not.
struct AiTerms {
    int32_t first = 100;
    int32_t second = -100;
};

// A closed range of values, each bound optional; without either bound it tests nothing.
struct AiRange {
    int32_t hasUpper = 0;
    float upper = 0.0f;
    int32_t hasLower = 0;
    float lower = 0.0f;
};

// One motive: a request and how to score it. Tri-state tests are -1 (off), 0 or 1.
struct CAiMotive {
    CString label;            // cell 0: its key within the status
    CString request;          // cell 1
    int32_t weight = 0;       // cell 2: the starting score
    int32_t skipCheck = 0;    // cell 3: a candidate even when the fighter refuses the request
    int32_t levelTerm = 0;    // cell 4: the difficulty's level term applies
    int32_t ownBehind = -1;   // cell 5: against the own fighter's behind flag
    AiTerms ownBehindTerms;   // cell 6
    int32_t enemyBehind = -1; // cell 7: against the opponent's behind flag
    AiTerms enemyBehindTerms; // cell 8
    // Cell 9: the heights (1 low "L", 2 middle "M", 4 high "H"; 0 for "N") of which an
    // alert of the own fighter makes the test hold; -1 off.
    int32_t warningMask = -1;
    AiTerms warningTerms;       // cell 10
    AiRange distance;           // cell 11: the horizontal distance between the fighters
    AiTerms distanceTerms;      // cell 12
    AiRange height;             // cell 13: the opponent's height minus the own
    AiTerms heightTerms;        // cell 14
    AiRange ownTime;            // cell 15: the own fighter's frames in its status
    AiTerms ownTimeTerms;       // cell 16
    CString enemyStatus;        // cell 17, first word: the opponent's status
    AiRange enemyTime;          // cell 17, the rest: the opponent's frames in that status
    AiTerms enemyStatusTerms;   // cell 18
    int32_t shutterChance = -1; // cell 19: tests the opponent's shutter chance
    AiTerms shutterChanceTerms; // cell 20
    int32_t defenceless = -1;   // cell 21: tests whether the opponent is defenceless
    AiTerms defencelessTerms;   // cell 22
    // Cells 23 and 24 are read for their form only.
    int32_t enemyDown = -1;     // cell 25: tests whether the opponent lies down
    AiTerms enemyDownTerms;     // cell 26
    AiRange pendingDamage;      // cell 27: the opponent's pending damage
    AiTerms pendingDamageTerms; // cell 28
};

// Tables by status, motives by label; both ordered by byte-wise name comparison.
using AiMotiveTable = std::map<CString, CAiMotive>;
using AiMotiveTables = std::map<CString, AiMotiveTable>;
// For each status, the statuses its INSERT rows name, in file order.
using AiMotiveMerges = std::map<CString, std::vector<CString>>;

// The cell parsers. A cell of blanks alone reads as an empty one. Where a cell breaks its
// form, *problem says how (and the value is read as described).
// Tri-state: empty -1, "1" 1, "0" 0; anything else reads as empty.
int32_t ParseTriState(const CString& cell, CString* problem = nullptr);
// Height mask: empty -1, the whole cell "N" 0, else the OR of the words "L" 1, "M" 2, "H" 4
// (other words add nothing).
int32_t ParseAiLevel(const CString& cell, CString* problem = nullptr);
// Terms: empty (100, -100); else the first word and the second, or minus the first when
// there is no second; numbers as atoi reads them.
AiTerms ParseAiRange(const CString& cell, CString* problem = nullptr);
// Range: empty has no bound; else the first word is the lower bound and the second the
// upper (an "N" leaves that bound open); a missing second word is an upper bound of 0.
AiRange ParseAiLevels(const CString& cell, CString* problem = nullptr);

// 0 when the range has no bound; else the first term when the value lies in the range
// (bounds included), the second when not.
int32_t SelectRangeValue(const AiRange& range, float value, const AiTerms& terms);

// Reads the motive script at path and the scripts it includes into tables and merges.
// Problems (a missing script, an include cycle, rows outside a status, cells that break
// their form, a range nothing lies in, an INSERT of a status without a table) are appended to
// problems. False when the script at path itself cannot be read.
bool LoadAiMotiveScript(const CString& path, AiMotiveTables& tables, AiMotiveMerges& merges,
                        std::vector<CString>& problems, const ScriptSource& source = ReadGameFile);
// Merges the tables as the INSERT rows ask, in passes until a pass adds nothing: every
// status (in name order) takes, from each status it names (in order) that has a table, the
// motives whose labels it does not hold yet. Merges chain, and a status's own motive wins
// over a merged one of the same label; names without a table add nothing.
void ResolveAiMotiveMerges(AiMotiveTables& tables, const AiMotiveMerges& merges);
