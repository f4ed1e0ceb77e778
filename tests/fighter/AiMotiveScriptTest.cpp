/*
 * Tests the AI motive script loader. LoadAiMotiveScript reads tab-separated scripts served from
 * memory into per-status tables of motives keyed by label, a map of status merges, and a list of
 * problem texts. The single-cell parsers are tested on their own. A cell that does not parse still
 * yields a value and adds a problem; it does not stop the load. ResolveAiMotiveMerges is a
 * separate, later step that folds each inserted status's motives into the table that inserts it.
 */
#include "fighter/AiMotiveScript.h"

#include "tests/fighter/ControllerFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Returns labels in the table's iteration order, which these tests expect to be alphabetical: rows
// written as idle, late, guard come back as guard, idle, late.
std::vector<CString> Labels(const AiMotiveTable& table) {
    std::vector<CString> labels;
    for (const auto& [label, motive] : table)
        labels.push_back(label);
    return labels;
}

struct Loaded {
    AiMotiveTables tables;
    AiMotiveMerges merges;
    std::vector<CString> problems;
};

// Loading always starts from ai.txt. Other names in the map are reached only through INCLUDE, and
// a missing ai.txt is reported as a problem.
Loaded Load(std::map<CString, std::string> files) {
    Loaded loaded;
    LoadAiMotiveScript("ai.txt", loaded.tables, loaded.merges, loaded.problems,
                       MemoryScripts(std::move(files)));
    return loaded;
}

TEST(AiMotiveScriptTest, TriStatesAndHeightMasks) {
    // Each cell is read both as a tri-state and as a height mask. A blank cell is -1 for both and
    // counts as well formed. 1 and 0 are tri-states but are flagged as levels. L, M and H add 1, 2
    // and 4, so "L M H" is 7 and "H  L" is 5. N alone is an empty, well-formed mask, but next to a
    // letter it is flagged.
    const struct {
        const char* cell;
        int32_t triState, level;
        bool triStateWellFormed, levelWellFormed;
    } cases[] = {
        {"", -1, -1, true, true},     {"   ", -1, -1, true, true},   {"1", 1, 0, true, false},
        {"0", 0, 0, true, false},     {"2", -1, 0, false, false},    {"yes", -1, 0, false, false},
        {"N", -1, 0, false, true},    {"L", -1, 1, false, true},     {"M", -1, 2, false, true},
        {"H", -1, 4, false, true},    {"L M H", -1, 7, false, true}, {"H  L", -1, 5, false, true},
        {"N L", -1, 1, false, false},
    };
    for (const auto& c : cases) {
        CString triStateProblem, levelProblem;
        EXPECT_EQ(ParseTriState(c.cell, &triStateProblem), c.triState) << c.cell;
        EXPECT_EQ(ParseAiLevel(c.cell, &levelProblem), c.level) << c.cell;
        EXPECT_EQ(triStateProblem.IsEmpty(), c.triStateWellFormed) << c.cell;
        EXPECT_EQ(levelProblem.IsEmpty(), c.levelWellFormed) << c.cell;
    }
}

TEST(AiMotiveScriptTest, TermPairsTakeMinusTheFirstWithoutASecond) {
    const struct {
        const char* cell;
        int32_t first, second;
        bool wellFormed;
    } cases[] = {
        {"", 100, -100, true},
        {"30", 30, -30, true},
        {"30 -50", 30, -50, true},
        {"-20", -20, 20, true},
        {" 7   8 ", 7, 8, true},
        {"-2147483648", INT32_MIN, INT32_MAX, true},
        {"99999999999 0", INT32_MAX, 0, true},
        {"12abc", 12, -12, false},
        {"1 2 3", 1, 2, false},
    };
    for (const auto& c : cases) {
        CString problem;
        const AiTerms terms = ParseAiRange(c.cell, &problem);
        EXPECT_EQ(terms.first, c.first) << c.cell;
        EXPECT_EQ(terms.second, c.second) << c.cell;
        EXPECT_EQ(problem.IsEmpty(), c.wellFormed) << c.cell;
    }
}

TEST(AiMotiveScriptTest, RangesAndWhatTheyAddForAValue) {
    const AiTerms terms{30, -30};
    const struct {
        const char* cell;
        float value;
        int32_t added;
        bool wellFormed;
    } cases[] = {
        {"1.5 3", 1.5f, 30, true},
        {"1.5 3", 3.0f, 30, true},
        {"1.5 3", 1.49f, -30, true},
        {"1.5 3", 3.01f, -30, true},
        {"N 3", -1000.0f, 30, true},
        {"N 3", 3.5f, -30, true},
        {"1.5 N", 1e30f, 30, true},
        {"1.5 N", 1.0f, -30, true},
        {"N N", 5.0f, 0, true},
        {"", 5.0f, 0, true},
        // One word: an upper bound of 0, as defined, yet a likely slip for the author.
        {"0", 0.0f, 30, false},
        {"0", 0.5f, -30, false},
        {"1.5", 1.5f, -30, false},
        {"N", -2.0f, 30, false},
        {"-2", -1.0f, 30, false},
        {"3 1", 2.0f, -30, false},
        {"x 3", 1.0f, 30, false}, // no number reads as 0
        {"1 2 3", 1.5f, 30, false},
        {"1e99 N", 1e30f, -30, true},
    };
    for (const auto& c : cases) {
        CString problem;
        EXPECT_EQ(SelectRangeValue(ParseAiLevels(c.cell, &problem), c.value, terms), c.added)
            << c.cell << " at " << c.value;
        EXPECT_EQ(problem.IsEmpty(), c.wellFormed) << c.cell << ": " << problem;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails the upper-bound test of "N 3", so it adds the second term.
    EXPECT_EQ(SelectRangeValue(ParseAiLevels("N 3"), nan, terms), -30);
}

TEST(AiMotiveScriptTest, EveryCellOfARowReachesItsField) {
    // Conditions alternate with their term pairs, and the numbers rise along the row, so a cell
    // read into the wrong field fails an assert. The status cell also carries the enemy time
    // range, "ST_PUNCH 0 5", and the weight keeps its minus sign.
    const Loaded loaded = Load({{"ai.txt", "BeginAiMotive\tST_NEUTRAL\n"
                                           "go\tRQ_GO\t-40\t1\t1\t0\t1 2\t1\t3 4\tL H\t5 6\t"
                                           "1 2\t7 8\tN 0.5\t9 10\t10 N\t11 12\t"
                                           "ST_PUNCH 0 5\t13 14\t1\t15 16\t0\t17 18\t1\t19 20\t"
                                           "1\t21 22\t2.5 N\t23 24\n"}});
    EXPECT_THAT(loaded.problems, IsEmpty());
    const CAiMotive& m = loaded.tables.at("ST_NEUTRAL").at("go");
    EXPECT_EQ(m.label, "go");
    EXPECT_EQ(m.request, "RQ_GO");
    EXPECT_EQ(m.weight, -40);
    EXPECT_EQ(m.skipCheck, 1);
    EXPECT_EQ(m.levelTerm, 1);
    EXPECT_EQ(m.ownBehind, 0);
    EXPECT_EQ(m.ownBehindTerms.second, 2);
    EXPECT_EQ(m.enemyBehind, 1);
    EXPECT_EQ(m.enemyBehindTerms.first, 3);
    EXPECT_EQ(m.warningMask, 5);
    EXPECT_EQ(m.warningTerms.second, 6);
    EXPECT_EQ(m.distance.lower, 1.0f);
    EXPECT_EQ(m.distance.upper, 2.0f);
    EXPECT_EQ(m.distanceTerms.first, 7);
    EXPECT_FALSE(m.height.hasLower);
    EXPECT_EQ(m.height.upper, 0.5f);
    EXPECT_EQ(m.heightTerms.second, 10);
    EXPECT_EQ(m.ownTime.lower, 10.0f);
    EXPECT_FALSE(m.ownTime.hasUpper);
    EXPECT_EQ(m.ownTimeTerms.first, 11);
    EXPECT_EQ(m.enemyStatus, "ST_PUNCH");
    EXPECT_EQ(m.enemyTime.upper, 5.0f);
    EXPECT_EQ(m.enemyStatusTerms.second, 14);
    EXPECT_EQ(m.shutterChance, 1);
    EXPECT_EQ(m.shutterChanceTerms.first, 15);
    EXPECT_EQ(m.defenceless, 0);
    EXPECT_EQ(m.defencelessTerms.second, 18);
    EXPECT_EQ(m.enemyDown, 1);
    EXPECT_EQ(m.enemyDownTerms.first, 21);
    EXPECT_EQ(m.pendingDamage.lower, 2.5f);
    EXPECT_EQ(m.pendingDamageTerms.second, 24);
}

TEST(AiMotiveScriptTest, ShortRowsReadTheirMissingCellsAsEmpty) {
    // The widest row has four cells: cells beyond are empty, not the row's first ones again.
    const Loaded loaded =
        Load({{"ai.txt", "BeginAiMotive\tST_NEUTRAL\nidle\tRQ_NEUTRAL\t20\t1\n"}});
    EXPECT_THAT(loaded.problems, IsEmpty());
    const CAiMotive& m = loaded.tables.at("ST_NEUTRAL").at("idle");
    // Missing cells take the parsers' blank values: level term 0, tri-state -1, and 100 as the
    // first term.
    EXPECT_EQ(m.levelTerm, 0);
    EXPECT_EQ(m.ownBehind, -1);
    EXPECT_TRUE(m.enemyStatus.IsEmpty());
    EXPECT_EQ(m.pendingDamageTerms.first, 100);
}

TEST(AiMotiveScriptTest, StatusesIncludesAndRowsOutsideAStatus) {
    // Rows before the first BeginAiMotive in each file are dropped with a problem. The included
    // file's BeginAiMotive does not carry back, since the "idle" row after INCLUDE still lands in
    // ST_NEUTRAL. Reopening ST_NEUTRAL later adds "guard" to it.
    const Loaded loaded = Load({
        {"ai.txt", "stray\tRQ_X\t1\n"
                   "INSERT\tST_WALK\n"
                   "BeginAiMotive\tST_NEUTRAL\n"
                   "idle\tRQ_NEUTRAL\t20\n"
                   "INCLUDE\tmore.txt\n"
                   "idle\tRQ_SQUAT\t30\n"
                   "EndAiMotive\n"
                   "late\tRQ_FORWARD\t5\n"
                   "BeginAiMotive\tST_WALK\n"
                   "INSERT\tST_NEUTRAL\n"
                   "INSERT\tST_NOWHERE\n"
                   "BeginAiMotive\tST_NEUTRAL\n"
                   "guard\tRQ_BACKWARD\t0\t0\t0\t\t\t\t\tM H\tbad\n"},
        {"more.txt", "lost\tRQ_Y\t1\nBeginAiMotive\tST_DEFAULT\ngo\tRQ_NEUTRAL\t10\n"},
    });
    EXPECT_THAT(Labels(loaded.tables.at("ST_NEUTRAL")), ElementsAre("guard", "idle", "late"));
    // A later row of the same label replaces the earlier; "EndAiMotive" keeps the status.
    EXPECT_EQ(loaded.tables.at("ST_NEUTRAL").at("idle").request, "RQ_SQUAT");
    EXPECT_THAT(Labels(loaded.tables.at("ST_DEFAULT")), ElementsAre("go"));
    // ST_WALK gets a table even though it has no rows of its own.
    EXPECT_THAT(Labels(loaded.tables.at("ST_WALK")), IsEmpty());
    // Both INSERT rows of ST_WALK form one merge entry in the order written; the INSERT written
    // before any status is not recorded.
    EXPECT_EQ(loaded.merges.size(), 1u);
    EXPECT_THAT(loaded.merges.at("ST_WALK"), ElementsAre("ST_NEUTRAL", "ST_NOWHERE"));
    // Cell numbers count from zero at the label, so "bad" is cell 10. Inserting a status with no
    // motives is reported against the file with no line number.
    EXPECT_THAT(
        loaded.problems,
        UnorderedElementsAre(
            "ai.txt(1): \"stray\" stands before the first \"BeginAiMotive\" and is ignored",
            "ai.txt(2): \"INSERT\" stands before the first \"BeginAiMotive\" and is ignored",
            "more.txt(1): \"lost\" stands before the first \"BeginAiMotive\" and is ignored",
            "ai.txt(13): motive \"guard\", cell 10: the term \"bad\" is no whole number",
            "ai.txt: \"ST_WALK\" inserts \"ST_NOWHERE\", which has no motives"));
}

TEST(AiMotiveScriptTest, MergesChainInAnyOrderAndKeepAStatussOwnMotives) {
    for (const bool reversed : {false, true}) {
        const std::string p = "BeginAiMotive\tP\nINSERT\tQ\nshared\tRQ_P\t1\n";
        const std::string q = "BeginAiMotive\tQ\nINSERT\tR\nshared\tRQ_Q\t2\nq\tRQ_Q\t2\n";
        const std::string r = "BeginAiMotive\tR\nshared\tRQ_R\t3\nq\tRQ_R\t3\nr\tRQ_R\t3\n";
        Loaded loaded = Load({{"ai.txt", reversed ? r + q + p : p + q + r}});
        // Merges are resolved only in this separate call. The nearest status wins: P keeps its own
        // "shared", takes "q" from Q rather than R, and gets "r" from R, whichever order the
        // statuses were written in.
        ResolveAiMotiveMerges(loaded.tables, loaded.merges);
        const AiMotiveTable& merged = loaded.tables.at("P");
        EXPECT_THAT(Labels(merged), ElementsAre("q", "r", "shared")) << reversed;
        EXPECT_EQ(merged.at("shared").request, "RQ_P");
        EXPECT_EQ(merged.at("q").request, "RQ_Q");
        EXPECT_EQ(merged.at("r").request, "RQ_R");
        // R inserts nothing, so its table stays as loaded.
        EXPECT_THAT(Labels(loaded.tables.at("R")), ElementsAre("q", "r", "shared"));
    }
}

TEST(AiMotiveScriptTest, AMissingScriptOrAnIncludeCycleIsReported) {
    // With no scripts at all, the single problem names the missing root.
    EXPECT_THAT(Load({}).problems, ElementsAre("ai.txt: the script \"ai.txt\" is missing"));
    const Loaded loaded = Load({{"ai.txt", "BeginAiMotive\tST_DEFAULT\nINCLUDE\tai.txt\n"}});
    EXPECT_THAT(loaded.problems, ElementsAre(HasSubstr("includes itself")));
    // After the self-include is reported, only ST_DEFAULT's table exists.
    EXPECT_EQ(loaded.tables.size(), 1u);
}

} // namespace
