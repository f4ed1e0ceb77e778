// What the total score takes from the data set: the board with its motions and the attachments
// it catches by name, the rank model's motions and the messages they send, the winner's
// motions and the bars' sound.
#pragma once

namespace TotalScoreData {

// "MOT_DEFAULT" brings the board in, the bars grow once it has ended, "MOT_JUDGE" gives the
// rank, "MOT_HIDE" takes the board away.
inline constexpr char BOARD_MODEL[] = "dat\\TotalScore\\totalscore.x";
inline constexpr char DEFAULT_MOTION[] = "MOT_DEFAULT";
inline constexpr char JUDGE_MOTION[] = "MOT_JUDGE";
inline constexpr char HIDE_MOTION[] = "MOT_HIDE";

// The board's attachments: the winner's score (a number), the three bars (each drawn one
// pixel wide and stretched to its length from its frame), the rank (a mesh whose model plays
// the rank's motion) and the winner's place (a position note).
inline constexpr char SCORE_NUMBER[] = "ScoreNum";
inline constexpr const char* GRAPHS[] = {"GuardGraph", "AttackGraph", "ShotGraph"};
inline constexpr char RANK[] = "Rank";
inline constexpr char WINNER_PLACE[] = "CharaPos";

// The rank model's motions, and the winner's: best first.
inline constexpr const char* RANK_MOTIONS[] = {"MOT_RANKA", "MOT_RANKB", "MOT_RANKC"};
// What the rank model's motions send when the winner is to answer its rank.
inline constexpr const char* WINNER_ANSWERS[] = {"FighterMotionToA", "FighterMotionToB",
                                                 "FighterMotionToC"};
inline constexpr char WINNER_FIRST_MOTION[] = "MOT_DEFAULT";
inline constexpr char WINNER_MOTION[] = "MOT_STAND";

inline constexpr char GRAPH_SOUND[] = "wav\\totalscore_graph.wav";

} // namespace TotalScoreData
