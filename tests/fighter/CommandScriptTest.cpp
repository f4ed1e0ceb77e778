/*
 * Checks how command scripts become commands. A cell's words become a step's input, qualifier and
 * frames. Rows of tab-separated cells become named commands, with included scripts spliced in
 * where they are named. The loaded commands are then ranked and compared for replacing a pending
 * one. Scripts come from MemoryScripts, so each test fixes every file's text and checks the exact
 * problem messages in the order they were collected.
 */
#include "fighter/CommandScript.h"

#include "tests/fighter/ControllerFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Turns a step into a tuple of input, qualifier and frames, so a whole step compares with one
// EXPECT_EQ and prints readably on failure.
std::tuple<int32_t, int32_t, int32_t> Fields(const CommandStep& step) {
    return {step.input, step.qualifier, step.frames};
}

// Keeps only the request names, in order, so the order that loading or sorting produced can be
// matched with ElementsAre.
std::vector<CString> Requests(const std::vector<CommandRecord>& commands) {
    std::vector<CString> requests;
    for (const CommandRecord& command : commands)
        requests.push_back(command.request);
    return requests;
}

// Builds a record directly, without parsing, so the ranking tests do not depend on the script
// reader.
CommandRecord Command(const char* request, std::vector<CommandStep> steps) {
    return {request, std::move(steps)};
}

TEST(CommandScriptTest, StepCellsReadTheirWordsAndMissingOrForeignWordsAsZero) {
    // Each case gives the cell, the step expected even from a faulty cell, and whether no problem
    // is reported. A faulty cell still yields its readable words, with each unreadable or absent
    // word read as zero, so "Q 6 2" gives 0, 6, 2. An oversized frame count is clamped to
    // INT32_MAX without a problem, and a negative one is accepted.
    const struct {
        const char* cell;
        std::tuple<int32_t, int32_t, int32_t> step;
        bool wellFormed;
    } cases[] = {
        {"V", {10, 0, 0}, true},
        {"C 2 2", {11, 2, 2}, true},
        {"X 6 0", {12, 6, 0}, true},
        {"Z", {13, 0, 0}, true},
        {"6 0 12", {6, 0, 12}, true},
        {"0 4", {0, 4, 0}, true},
        {"  3   1  7 ", {3, 1, 7}, true},
        {"v", {0, 0, 0}, false},         // letters are upper case
        {"Q 6 2", {0, 6, 2}, false},     // no button
        {"6 0 A", {6, 0, 0}, false},     // a letter as frames
        {"6 V 4", {6, 10, 4}, false},    // a button held is never a direction
        {"5 0 4", {5, 0, 4}, false},     // neutral is 0, not 5
        {"6 0 12 9", {6, 0, 12}, false}, // a fourth word
        {"6 0 99999999999", {6, 0, INT32_MAX}, true},
        {"6 0 -3", {6, 0, -3}, true},
    };
    for (const auto& c : cases) {
        // A fresh problem list for each case, so its emptiness reflects that cell alone.
        std::vector<CString> problems;
        EXPECT_EQ(Fields(ParseCommandStep(c.cell, &problems)), c.step) << c.cell;
        EXPECT_EQ(problems.empty(), c.wellFormed) << c.cell;
    }
}

TEST(CommandScriptTest, RowsBecomeCommandsInFileOrderWithIncludesInTheirPlace) {
    std::vector<CommandRecord> commands;
    std::vector<CString> problems;
    // The CRLF line endings must be stripped. The comment line, blank line and INCLUDE row yield
    // no command, and more.txt's commands land at the INCLUDE's place. Its last row has no final
    // newline and is still read. Row numbers in messages count every line, so RQ_NOTHING on the
    // sixth line is reported as ks.txt(6).
    LoadCommandScript("ks.txt", commands, problems,
                      MemoryScripts({
                          {"ks.txt", "# holds\r\n"
                                     "RQ_NEUTRAL\t0 0\r\n"
                                     "\r\n"
                                     "INCLUDE\tmore.txt\r\n"
                                     "RQ_DASH\t6 0 12\t6 0 0\t\t9\r\n"
                                     "RQ_NOTHING\r\n"
                                     "RQ_GAP\t\t6\r\n"},
                          {"more.txt", "RQ_PUNCH\tV 0 2\nRQ_SPECIAL\t2 0 10\t3 0 10\t6 0 10\tV"},
                      }));
    EXPECT_THAT(Requests(commands), ElementsAre("RQ_NEUTRAL", "RQ_PUNCH", "RQ_SPECIAL", "RQ_DASH"));
    ASSERT_EQ(commands[3].steps.size(), 2u); // the steps end at the first empty cell
    EXPECT_EQ(Fields(commands[3].steps[1]), std::make_tuple(6, 0, 0));
    // The special's final cell, a lone V, still counts as a step: button 10 with qualifier and
    // frames zero.
    ASSERT_EQ(commands[2].steps.size(), 4u);
    EXPECT_EQ(Fields(commands[2].steps[3]), std::make_tuple(10, 0, 0));
    EXPECT_THAT(problems,
                ElementsAre("ks.txt(6): the command \"RQ_NOTHING\" has no steps and is skipped",
                            "ks.txt(7): the command \"RQ_GAP\" has no steps and is skipped"));
}

TEST(CommandScriptTest, CellsBeyondTheWidestRowAreEmptyNotTheRowsFirstCells) {
    // Every cell of the row is filled: the steps end with the grid's width instead of
    // wrapping round to the request name.
    std::vector<CommandRecord> commands;
    std::vector<CString> problems;
    LoadCommandScript("ks.txt", commands, problems,
                      MemoryScripts({{"ks.txt", "RQ_DASH\t6 0 12\t6 0 0"}}));
    // With no problems expected, reading the request name again as a step would show up here as a
    // third step or as a reported fault.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].steps.size(), 2u);
    EXPECT_THAT(problems, IsEmpty());
}

TEST(CommandScriptTest, MissingScriptsAndIncludeCyclesAreReportedAndSkipped) {
    std::vector<CommandRecord> commands;
    std::vector<CString> problems;
    // b.txt includes a.txt under another spelling. The loader treats it as the script already
    // being read, so the cycle is reported and not followed. The missing gone.txt is reported
    // against its including row, and loading goes on to RQ_C. The reports come in reading order.
    const ScriptSource scripts = MemoryScripts({
        {"a.txt", "RQ_A\tV\nINCLUDE\tb.txt\nINCLUDE\tgone.txt\nRQ_C\tX"},
        {"b.txt", "INCLUDE\t.\\A.TXT\nRQ_B\tC"},
    });
    LoadCommandScript("a.txt", commands, problems, scripts);
    EXPECT_THAT(Requests(commands), ElementsAre("RQ_A", "RQ_B", "RQ_C"));
    EXPECT_THAT(problems, ElementsAre("b.txt(1): \".\\A.TXT\" includes itself; not read again",
                                      "a.txt(3): the script \"gone.txt\" is missing"));

    problems.clear();
    // commands is left as it is; only the problem list is checked, showing that a missing top
    // script is reported like a missing include.
    LoadCommandScript("nowhere.txt", commands, problems, scripts);
    EXPECT_THAT(problems, ElementsAre(HasSubstr("\"nowhere.txt\" is missing")));
}

TEST(CommandScriptTest, SortingRanksByStepsThenQualifierThenClassAndKeepsFileOrderWithinARank) {
    std::vector<CommandRecord> commands = {
        Command("special", {{2, 0, 10}, {3, 0, 10}, {6, 0, 10}, {10, 0, 0}}),
        Command("dash", {{6, 0, 12}, {6, 0, 0}}),
        Command("throw", {{12, 6, 0}}),
        Command("punch", {{10, 0, 2}}),
        Command("dashQualified", {{6, 0, 12}, {6, 4, 0}}),
        Command("forward", {{0, 6, 0}}),
        Command("lowkick", {{11, 2, 2}}),
        Command("kick", {{11, 0, 2}}),
        Command("neutral", {{0, 0, 0}}),
        Command("backdash", {{4, 0, 12}, {4, 0, 0}}),
    };
    // One-step commands come first and the four-step special last. dash stays before backdash as
    // in the list, showing that equal ranks keep file order.
    SortCommands(commands);
    EXPECT_THAT(Requests(commands),
                ElementsAre("forward", "neutral", "punch", "kick", "throw", "lowkick",
                            "dashQualified", "dash", "backdash", "special"));
    // A strict ranking: nothing orders before itself, and of two commands at most one
    // orders before the other.
    for (const CommandRecord& a : commands)
        for (const CommandRecord& b : commands)
            EXPECT_FALSE(SortCommandsBySteps(a, b) && SortCommandsBySteps(b, a))
                << a.request << " " << b.request;
}

TEST(CommandScriptTest, AMatchReplacesThePendingCommandWhenOrderedAfterItOrBothHoldADirection) {
    const CommandRecord punch = Command("punch", {{10, 0, 2}});
    const CommandRecord kick = Command("kick", {{11, 0, 2}});
    const CommandRecord throwing = Command("throw", {{12, 6, 0}});
    const CommandRecord lowkick = Command("lowkick", {{11, 2, 2}});
    const CommandRecord dash = Command("dash", {{6, 0, 12}, {6, 0, 0}});
    const CommandRecord special = Command("special", {{2, 0, 10}, {3, 0, 10}, {10, 0, 0}});
    // The cases hold references to the records above. A dash replaces a pending punch but not the
    // reverse. Throw and lowkick, each with a direction as qualifier, replace each other both
    // ways, and a throw even replaces itself, while a punch never replaces a punch.
    const struct {
        const CommandRecord& pending;
        const CommandRecord& match;
        bool replaces;
    } cases[] = {
        {punch, dash, true},        {dash, punch, false},      {dash, special, true},
        {punch, kick, false},       {kick, punch, false},      {punch, throwing, true},
        {throwing, punch, false},   {throwing, lowkick, true}, {lowkick, throwing, true},
        {throwing, throwing, true}, {punch, punch, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacesPendingCommand(c.pending, c.match), c.replaces)
            << c.pending.request << " pending, " << c.match.request << " matching";
}

} // namespace
