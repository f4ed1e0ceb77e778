// The hgsim program: a bad command line or game folder stops it before it plays, with the
// reason and the usage; a run prints its table, ending with the summary line.
#include "tests/support/ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Runs the hgsim program with the given arguments and returns its output with its exit status.
std::pair<std::string, int> RunSim(const std::string& arguments) {
    return RunProgram(HG_SIM_PROGRAM, arguments);
}

} // namespace

// A bad option value and a folder that is not a game folder both stop the program with status 2,
// and the output must start with "hgsim: " and the reason.
TEST(SimProgramTest, ABadCommandLineOrFolderStopsItWithTheReason) {
    const struct {
        const char* arguments;
        const char* why;
    } cases[] = {
        {"--difficulty 9", "hgsim: --difficulty: \"9\" is not a difficulty from 0 to 4"},
        {"--fighters Barrec,", "hgsim: --fighters: \"Barrec,\" is not two fighters"},
        {"--data /nonexistent", "hgsim: /nonexistent is not a game folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto [output, status] = RunSim(c.arguments);
        EXPECT_EQ(status, 2);
        EXPECT_THAT(output, StartsWith(c.why));
    }
    // An option missing its value also prints the usage line.
    EXPECT_THAT(RunSim("--rounds").first, HasSubstr("usage: hgsim"));
}

// A complete short run exits with 0. Its output starts with a header that repeats the settings,
// has a row for the one pair, and ends with the summary line.
TEST(SimProgramTest, ARunPrintsTheTableOfItsRounds) {
    const auto [output, status] =
        RunSim("--side0 computer --fighters Lumivek,Tirelle --stage Gion --difficulty 2 "
               "--rounds 2 --round-limit 20 --seed 3");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, AllOf(StartsWith("hgsim: computer (side 0) against computer (side 1), "
                                         "difficulty 2, opponent index 0, 1 pair(s) of 2 "
                                         "round(s) on Gion, seed 3\n"),
                              ContainsRegex("\nLumivek +Tirelle +2 "),
                              ContainsRegex("\nsummary: 2 rounds: [^\n]*\n$")));
}
