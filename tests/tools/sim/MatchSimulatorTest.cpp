// The simulator playing short runs of the game's own data in the test process.
#include "tools/sim/MatchSimulator.h"

#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/GameFolder.h"
#include "tests/support/MessageBoxRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Every round the options give, played to its end.
std::vector<RoundResult> PlayAll(const SimOptions& options) {
    // Keeps the OpenGL driver loaded past the simulator's window, so that what the driver
    // keeps for the process is still known to the leak checker at exit.
    EXPECT_TRUE(KeepVideoRunning()) << SDL_GetError();
    GameFolder game(HG_GAME_DIR);
    MessageBoxRecorder boxes;
    MatchSimulator simulator(options);
    EXPECT_EQ(simulator.CreateDisplay(nullptr), S_OK);
    std::string error;
    EXPECT_TRUE(simulator.Start(error)) << error;
    // The newcomer's keys wait in SDL's queue for a message loop, which the test does not run.
    while (simulator.Play(600))
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<RoundResult> results = simulator.Results();
    simulator.Stop();
    simulator.CleanupEnvironment();
    simulator.FinalCleanup();
    for (const std::string& text : boxes.texts)
        ADD_FAILURE() << text;
    return results;
}

auto Fields(const RoundResult& r) {
    return std::make_tuple(r.fighter[0], r.fighter[1], r.stage, r.winner, r.frames,
                           r.longestCombo[0], r.longestCombo[1]);
}

SimOptions Short(SideKind side0, int rounds) {
    SimOptions options;
    options.side[0] = side0;
    options.pairs = {{0, 4}, {6, 2}};
    options.stages = {1, 3};
    options.rounds = rounds;
    options.roundLimitFrames = 40 * 60;
    return options;
}

} // namespace

// The same seed gives the same rounds; the newcomer's keys reach its fighter, which lands
// blows. Each pair's rounds are its own: both fighters of a pair, the stages in turn.
TEST(MatchSimulatorTest, TheSameSeedPlaysTheSameRounds) {
    SimOptions options = Short(SideKind::Newcomer, 2);
    options.seed = 5;
    const std::vector<RoundResult> first = PlayAll(options);
    const std::vector<RoundResult> second = PlayAll(options);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), first.size());
    int newcomerHits = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Fields(first[i]), Fields(second[i]));
        EXPECT_EQ(first[i].fighter[0], options.pairs[i / 2].first);
        EXPECT_EQ(first[i].fighter[1], options.pairs[i / 2].second);
        EXPECT_GT(first[i].frames, 0);
        EXPECT_LE(first[i].frames, options.roundLimitFrames);
        newcomerHits += first[i].longestCombo[0];
    }
    EXPECT_GT(newcomerHits, 0);
}

// A player who presses nothing is beaten in every round by the strongest computer.
TEST(MatchSimulatorTest, ANewcomerWhoDoesNothingLoses) {
    SimOptions options = Short(SideKind::Idle, 2);
    options.pairs = {{1, 0}, {5, 7}};
    options.difficulty = 4;
    options.opponentIndex = 7;
    options.roundLimitFrames = 120 * 60;
    const std::vector<RoundResult> rounds = PlayAll(options);
    ASSERT_EQ(rounds.size(), 4u);
    for (const RoundResult& round : rounds) {
        EXPECT_EQ(round.winner, 1);
        EXPECT_EQ(round.longestCombo[0], 0);
    }
}
