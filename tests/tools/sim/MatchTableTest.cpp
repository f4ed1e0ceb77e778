#include "tools/sim/MatchTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using ::testing::ContainsRegex;
using ::testing::EndsWith;

namespace {

RoundResult Round(int fighter0, int fighter1, int winner, int seconds, int combo0, int combo1) {
    RoundResult round;
    round.fighter[0] = fighter0;
    round.fighter[1] = fighter1;
    round.winner = winner;
    round.frames = seconds * 60;
    round.longestCombo[0] = combo0;
    round.longestCombo[1] = combo1;
    return round;
}

std::string Table(const std::vector<RoundResult>& rounds) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    PrintMatchTable(out, SimOptions{}, rounds);
    std::fclose(out);
    const std::string table(text, size);
    std::free(text);
    return table;
}

} // namespace

// Every round counts once in the summary; a fighter's share against the field leaves out the
// rounds against itself, and its longest combo is the longest of its own side.
TEST(MatchTableTest, CountsRoundsPerSidePairAndFighter) {
    const std::vector<RoundResult> rounds = {
        Round(0, 1, 0, 30, 4, 2),
        Round(0, 1, 1, 50, 1, 6),
        Round(0, 1, RoundResult::DRAW, 40, 0, 0),
        Round(1, 1, 0, 20, 3, 3),
        Round(1, 0, RoundResult::UNDECIDED, 60, 0, 1),
    };
    const std::string table = Table(rounds);
    EXPECT_THAT(table, EndsWith("summary: 5 rounds: side 0 won 2 (40.0 %), side 1 won 1 (20.0 %), "
                                "1 draws, 1 undecided; a round lasts 40.0 s on average, 60.0 s at "
                                "most; longest combo side 0 4, side 1 6\n"));
    // Barrec and Corvane: three rounds, one won each, a draw; 40 s on average.
    EXPECT_THAT(table, ContainsRegex("Barrec +Corvane +3 +1 +1 +1 +0 +33.3 +40.0 +50.0 +4 +6"));
    // Corvane: as side 1 it won one of four and lost two, its longest combo there 6; against
    // the field it won one of four (the mirror round is left out).
    EXPECT_THAT(table, ContainsRegex("Corvane +\\| +2 +50.0 +0.0 +3 \\| +4 +25.0 +50.0 +6 \\| "
                                     "+4 +25.0"));
}
