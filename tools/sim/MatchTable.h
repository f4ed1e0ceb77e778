// The simulator's results: one record a round, and the table printed from them: rounds won
// per side and pair, round lengths and longest combos; each fighter's rounds as side 0, as
// side 1 and against the field; and one summary line at the end.
#pragma once

#include "tools/sim/SimOptions.h"

#include <cstdio>
#include <string>
#include <vector>

struct RoundResult {
    static constexpr int DRAW = -1;      // both vitals fell together
    static constexpr int UNDECIDED = -2; // the round limit came first

    int fighter[2] = {0, 0};
    int stage = 0;
    int winner = UNDECIDED; // side 0 or 1, DRAW or UNDECIDED
    int frames = 0;         // fight frames: from the controllers' start to the decision
    int longestCombo[2] = {0, 0};
};

// Writes the table to `out`: the heading, the pairs, the fighters, the summary line.
void PrintMatchTable(std::FILE* out, const SimOptions& options,
                     const std::vector<RoundResult>& rounds);
// The last line of the table.
std::string SummaryLine(const std::vector<RoundResult>& rounds);
