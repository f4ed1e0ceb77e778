/*
 * Turns the list of round records into the printed report. A Tally adds up rounds, outcomes, fight
 * frames and longest combos as seen from one side. PrintMatchTable fills one Tally per fighter
 * pair, then, for each fighter, one per side and one against the field. It ends with SummaryLine,
 * which tallies every round from side 0. Frames become seconds at 60 a second.
 */
#include "tools/sim/MatchTable.h"

#include "fighter/Roster.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Turns fight frames into seconds: 5400 frames print as 90.0 s.
constexpr double kFramesPerSecond = 60.0;

// What a set of rounds came to, seen from one side.
struct Tally {
    int rounds = 0, won = 0, lost = 0, draws = 0, undecided = 0;
    long long frames = 0;
    int longestFrames = 0;
    int combo = 0, comboAgainst = 0;

    // Seen from `side`: a winner equal to side counts as won and 1 - side as lost, each comparison
    // adding 0 or 1; for side 1, a round with winner 0 adds to lost.
    void Add(const RoundResult& round, int side) {
        ++rounds;
        won += round.winner == side;
        lost += round.winner == 1 - side;
        draws += round.winner == RoundResult::DRAW;
        undecided += round.winner == RoundResult::UNDECIDED;
        frames += round.frames;
        longestFrames = std::max(longestFrames, round.frames);
        combo = std::max(combo, round.longestCombo[side]);
        comboAgainst = std::max(comboAgainst, round.longestCombo[1 - side]);
    }
    // An empty tally gives 0 instead of dividing by zero; 3 won of 4 rounds gives 75.0.
    double Percent(int count) const { return rounds ? 100.0 * count / rounds : 0.0; }
    // Four rounds totalling 7200 frames average 7200 / 60 / 4 = 30.0 s.
    double MeanSeconds() const { return rounds ? frames / kFramesPerSecond / rounds : 0.0; }
};

std::string Name(int fighter) {
    return std::string(GetFighterName(fighter));
}

} // namespace

// Tallied from side 0, so `lost` is side 1's wins and comboAgainst is side 1's longest combo.
std::string SummaryLine(const std::vector<RoundResult>& rounds) {
    Tally all;
    for (const RoundResult& round : rounds)
        all.Add(round, 0);
    // snprintf cuts the text at the buffer's size if it would run longer.
    char line[320];
    std::snprintf(line, sizeof line,
                  "summary: %d rounds: side 0 won %d (%.1f %%), side 1 won %d (%.1f %%), %d "
                  "draws, %d undecided; a round lasts %.1f s on average, %.1f s at most; longest "
                  "combo side 0 %d, side 1 %d",
                  all.rounds, all.won, all.Percent(all.won), all.lost, all.Percent(all.lost),
                  all.draws, all.undecided, all.MeanSeconds(), all.longestFrames / kFramesPerSecond,
                  all.combo, all.comboAgainst);
    return line;
}

void PrintMatchTable(std::FILE* out, const SimOptions& options,
                     const std::vector<RoundResult>& rounds) {
    std::fprintf(out, "hgsim: %s\n\n", DescribeSimOptions(options).c_str());

    // The pairs, in the order played.
    std::map<std::pair<int, int>, Tally> pairs;
    // The map orders rows by side 0's fighter id, then side 1's, giving each pair one row whatever
    // order its rounds came in; every row is seen from side 0.
    for (const RoundResult& round : rounds)
        pairs[{round.fighter[0], round.fighter[1]}].Add(round, 0);
    std::fprintf(out, "%-9s %-9s %6s %6s %6s %6s %6s %9s %7s %7s %7s %7s\n", "side 0", "side 1",
                 "rounds", "won 0", "won 1", "draws", "undec", "won 0 %", "mean s", "max s",
                 "combo 0", "combo 1");
    for (const auto& [fighters, row] : pairs)
        std::fprintf(out, "%-9s %-9s %6d %6d %6d %6d %6d %9.1f %7.1f %7.1f %7d %7d\n",
                     Name(fighters.first).c_str(), Name(fighters.second).c_str(), row.rounds,
                     row.won, row.lost, row.draws, row.undecided, row.Percent(row.won),
                     row.MeanSeconds(), row.longestFrames / kFramesPerSecond, row.combo,
                     row.comboAgainst);

    // Each fighter on either side; against the field leaves its mirror rounds out.
    const std::string sides[2] = {std::string("as side 0 (") + SideKindName(options.side[0]) + ")",
                                  std::string("as side 1 (") + SideKindName(options.side[1]) + ")"};
    std::fprintf(out, "\n%-9s | %-29s | %-29s | %s\n", "", sides[0].c_str(), sides[1].c_str(),
                 "against the field");
    std::fprintf(out, "%-9s | %6s %6s %6s %7s | %6s %6s %6s %7s | %6s %6s\n", "fighter", "rounds",
                 "won %", "lost %", "combo", "rounds", "won %", "lost %", "combo", "rounds",
                 "won %");
    // A mirror round, with the same fighter on both sides, adds to both side tallies but not to
    // the field; a fighter with no rounds gets no row.
    for (int fighter = 0; fighter < FIGHTER_COUNT; ++fighter) {
        Tally side[2], field;
        for (const RoundResult& round : rounds)
            for (int s = 0; s < 2; ++s)
                if (round.fighter[s] == fighter) {
                    side[s].Add(round, s);
                    if (round.fighter[1 - s] != fighter)
                        field.Add(round, s);
                }
        if (side[0].rounds + side[1].rounds == 0)
            continue;
        std::fprintf(out, "%-9s |", Name(fighter).c_str());
        for (const Tally& t : side)
            std::fprintf(out, " %6d %6.1f %6.1f %7d |", t.rounds, t.Percent(t.won),
                         t.Percent(t.lost), t.combo);
        std::fprintf(out, " %6d %6.1f\n", field.rounds, field.Percent(field.won));
    }
    std::fprintf(out, "\n%s\n", SummaryLine(rounds).c_str());
}
