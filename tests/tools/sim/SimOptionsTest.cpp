/*
 * Checks ParseSimOptions, which fills SimOptions from an argument list and takes the default data
 * folder from its caller. The tests cover the defaults, fighters and stages given by name or
 * number with "all" for one side, and refusals whose error text says why.
 */
#include "tools/sim/SimOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Puts "hgsim" in front as argv[0] and passes "game" as the default data folder.
bool Parse(std::vector<const char*> args, SimOptions& options, std::string& error) {
    args.insert(args.begin(), "hgsim");
    return ParseSimOptions(static_cast<int>(args.size()), args.data(), "game", options, error);
}

} // namespace

// With no arguments, every ordered pair of the nine fighters is played, mirrors included (9 × 9 =
// 81), on stages 0 to 4.
TEST(SimOptionsTest, DefaultsPlayEveryPairOnEveryStageAgainstTheDefaultComputer) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error)) << error;
    EXPECT_EQ(options.side[0], SideKind::Newcomer);
    EXPECT_EQ(options.side[1], SideKind::Computer);
    EXPECT_EQ(options.pairs.size(), 81u);
    EXPECT_EQ(options.stages, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(options.difficulty, 1);
    EXPECT_EQ(options.opponentIndex, 0);
    EXPECT_EQ(options.data, "game");
}

// "barrec" becomes fighter 0 and Furoba becomes stage 2. The round limit is read in seconds and
// stored in frames, so 30 becomes 1800.
TEST(SimOptionsTest, ReadsFightersAndStagesByNameOrNumber) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"--side0",  "idle",   "--side1",      "computer", "--fighters",       "barrec,8",
               "--stage",  "Furoba", "--difficulty", "4",        "--opponent-index", "7",
               "--rounds", "40",     "--seed",       "99",       "--round-limit",    "30",
               "--data",   "x"},
              options, error))
        << error;
    EXPECT_EQ(options.side[0], SideKind::Idle);
    EXPECT_EQ(options.pairs, (std::vector<std::pair<int, int>>{{0, 8}}));
    EXPECT_EQ(options.stages, std::vector<int>{2});
    EXPECT_EQ(options.difficulty, 4);
    EXPECT_EQ(options.opponentIndex, 7);
    EXPECT_EQ(options.rounds, 40);
    EXPECT_EQ(options.seed, 99u);
    EXPECT_EQ(options.roundLimitFrames, 30 * 60);
    EXPECT_EQ(options.data, "x");

    // One side may meet every fighter.
    ASSERT_TRUE(Parse({"--fighters", "Quessa,all"}, options, error)) << error;
    ASSERT_EQ(options.pairs.size(), 9u);
    EXPECT_EQ(options.pairs.front(), std::make_pair(7, 0));
    EXPECT_EQ(options.pairs.back(), std::make_pair(7, 8));
}

// Each case has one bad argument, and the error must contain the expected reason. Side 1 is
// refused anything but the computer, "1x" is refused for its trailing characters, and an option
// left without its value is refused too.
TEST(SimOptionsTest, RefusesWhatItCannotPlayAndSaysWhy) {
    const struct {
        std::vector<const char*> args;
        const char* why;
    } cases[] = {
        {{"--side0", "player"}, "newcomer, idle or computer"},
        {{"--side1", "newcomer"}, "side 1 is always the computer"},
        {{"--fighters", "Barrec"}, "two fighters"},
        {{"--fighters", "Barrec,Nobody"}, "two fighters"},
        {{"--fighters", "0,9"}, "two fighters"},
        {{"--stage", "5"}, "a stage"},
        {{"--difficulty", "5"}, "from 0 to 4"},
        {{"--difficulty", "1x"}, "from 0 to 4"},
        {{"--opponent-index", "8"}, "from 0 to 7"},
        {{"--rounds", "0"}, "from 1"},
        {{"--seed", "-1"}, "a seed"},
        {{"--round-limit", "0"}, "seconds"},
        {{"--rounds"}, "--rounds needs a value"},
        {{"--speed", "2"}, "unknown option --speed"},
        {{"40"}, "unexpected argument 40"},
    };
    for (const auto& c : cases) {
        // The trace names the case by its first argument.
        SCOPED_TRACE(c.args.front());
        SimOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error));
        EXPECT_THAT(error, HasSubstr(c.why));
    }
}
