// What the match simulator plays, as its command line gives it: who steers each side, the
// fighter pairs and stages, the computer's difficulty and arcade progress, how many rounds
// each pair fights, the seed, the longest a round may last and the game folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Who steers a side.
enum class SideKind {
    Newcomer, // a scripted player on the human controller: random walks, buttons, specials
    Idle,     // a player on the human controller who presses nothing
    Computer, // the computer controller
};

struct SimOptions {
    SideKind side[2] = {SideKind::Newcomer, SideKind::Computer};
    // The fighter ids of side 0 and side 1 of every pair, in the order played.
    std::vector<std::pair<int, int>> pairs;
    // The stages the matches of a pair go round, one match after another.
    std::vector<int> stages;
    int difficulty = 1;
    int opponentIndex = 0;
    int rounds = 5; // a pair
    unsigned seed = 1;
    // Fight frames after which a round stops undecided.
    int roundLimitFrames = 90 * 60;
    // The game folder: its "dat" and "wav" folders are played from.
    std::string data;
};

// The command line's summary, for the usage message.
extern const char kSimUsage[];

// Reads the arguments (argv[1] on) over the defaults (every pair, every stage, the game
// folder `defaultData`). False with the reason when one is unknown, lacks its value or has a
// value out of range.
bool ParseSimOptions(int argc, const char* const* argv, const std::string& defaultData,
                     SimOptions& options, std::string& error);

// How the options read back in words, for the table's heading.
std::string DescribeSimOptions(const SimOptions& options);
// A side's kind as the command line writes it.
const char* SideKindName(SideKind kind);
// The stage's name ("Gion").
std::string StageName(int stage);
