/*
 * Tests the status script loader and the table check using an in-memory file layer. ScriptFiles
 * holds script texts by path and hands the loader a source callback that looks them up. Its Load
 * method runs the same order a fighter uses: LoadStatusScript fills the table and the insertion
 * lists, then ResolveInsertions applies the inserts. Problems collect in the caller's vector. The
 * cases cover rows, kinds and costs, repeated blocks, INSERT chains, INCLUDE, include cycles and
 * depth, problem texts, and CheckStatusTable.
 */
#include "fighter/StatusScript.h"
#include "FighterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Scripts held in memory by path, as the file layer would give them.
class ScriptFiles {
public:
    void Add(const std::string& path, const std::vector<std::string>& rows) {
        // A later Add for the same path replaces its text.
        m_files[path] = ScriptText(rows);
    }

    StatusScriptSource Source() {
        // The callback captures this, so the ScriptFiles must outlive every load that uses its
        // source.
        return [this](const CString& path, std::string& text) {
            const auto found = m_files.find(path);
            // Returning false tells the loader the file cannot be opened, which it reports as a
            // problem.
            if (found == m_files.end())
                return false;
            text = found->second;
            return true;
        };
    }

    // Loads the script, checks and resolves the table as a fighter does.
    CStatusTable Load(const char* path, std::vector<CString>& problems) {
        CStatusTable table;
        CInsertionLists insertions;
        LoadStatusScript(path, table, insertions, problems, Source());
        // Insertions are resolved only after the whole script and its includes are read, so an
        // INSERT may name a status defined later.
        ResolveInsertions(table, insertions);
        return table;
    }

private:
    std::map<std::string, std::string> m_files;
};

// destination, kind, cost of a request.
using RequestRow = std::tuple<std::string, RequestKind, int32_t>;

// Flattens a status's requests into tuples keyed by name, so a whole table compares in one check
// and a mismatch prints every field.
std::map<std::string, RequestRow> Requests(const CStatusRecord& status) {
    std::map<std::string, RequestRow> requests;
    for (const auto& [name, record] : status.m_Requests)
        requests[name] = {record.m_strDestination, record.m_Kind, record.m_nCost};
    return requests;
}

constexpr RequestKind REJECT = RequestKind::REJECT;
constexpr RequestKind POOL = RequestKind::POOL;
constexpr RequestKind EXECUTE = RequestKind::EXECUTE;
constexpr RequestKind REALTIME = RequestKind::REALTIME;

} // namespace

TEST(StatusScriptTest, RowsGiveStatusesWithTheirMotionsKindsAndCosts) {
    ScriptFiles files;
    // Lower-case pool reads as REJECT with a problem, and a missing kind is REJECT with none. A
    // cost of 3x reads as 3. Rows after EndStatus still join ST_START. The second RQ_TWICE row
    // replaces the first.
    files.Add("s.txt",
              {"# a comment row", "BeginStatus|ST_START|MOT_START", "RQ_POOL|ST_A|POOL",
               "RQ_LOWER|ST_A|pool", "RQ_COST|ST_A|EXECUTE|2", "RQ_NEGATIVE|ST_A|REALTIME|-1",
               "RQ_NOKIND|ST_A", "RQ_DIGITS|ST_A|REJECT|3x", "EndStatus", "",
               "RQ_AFTEREND|ST_A|EXECUTE", "BeginStatus|ST_A|MOT_A", "RQ_TWICE|ST_START|EXECUTE",
               "RQ_TWICE|ST_START|REALTIME", "BeginStatus|ST_START|MOT_AGAIN",
               "RQ_LATER|ST_A|EXECUTE"});
    std::vector<CString> problems;
    const CStatusTable table = files.Load("s.txt", problems);

    // Only the lower-case kind is reported; the comment row counts as row 1, so pool is row 4.
    EXPECT_THAT(problems, ElementsAre("s.txt(4): unknown kind \"pool\" reads as REJECT"));
    // Two statuses only, since the second ST_START block merges into the first.
    ASSERT_EQ(table.size(), 2u);
    // A later block of a status replaces its motion and adds to its requests.
    EXPECT_EQ(table.at("ST_START").m_strMotion, "MOT_AGAIN");
    EXPECT_EQ(Requests(table.at("ST_START")), (std::map<std::string, RequestRow>{
                                                  {"RQ_POOL", {"ST_A", POOL, 0}},
                                                  {"RQ_LOWER", {"ST_A", REJECT, 0}},
                                                  {"RQ_COST", {"ST_A", EXECUTE, 2}},
                                                  {"RQ_NEGATIVE", {"ST_A", REALTIME, -1}},
                                                  {"RQ_NOKIND", {"ST_A", REJECT, 0}},
                                                  {"RQ_DIGITS", {"ST_A", REJECT, 3}},
                                                  {"RQ_AFTEREND", {"ST_A", EXECUTE, 0}},
                                                  {"RQ_LATER", {"ST_A", EXECUTE, 0}},
                                              }));
    EXPECT_EQ(table.at("ST_A").m_strMotion, "MOT_A");
    EXPECT_EQ(Requests(table.at("ST_A")),
              (std::map<std::string, RequestRow>{{"RQ_TWICE", {"ST_START", REALTIME, 0}}}));
}

// P inserts Q and Q inserts R: P ends with R's requests too, except those P or Q define.
TEST(StatusScriptTest, InsertionsChainInAnyOrderAndNeverOverride) {
    const std::vector<std::string> p = {"BeginStatus|P|MOT_P", "INSERT|Q", "RQ_1|P|EXECUTE"};
    const std::vector<std::string> q = {"BeginStatus|Q|MOT_Q", "INSERT|R", "INSERT|NO_SUCH",
                                        "RQ_2|Q|EXECUTE"};
    const std::vector<std::string> r = {"BeginStatus|R|MOT_R", "RQ_1|R|REALTIME", "RQ_2|R|REALTIME",
                                        "RQ_3|R|POOL"};
    // Both orders of the blocks must give the same table, since insertions resolve after loading.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "P, Q, R" : "R, Q, P");
        std::vector<std::string> rows;
        for (const auto* block : forward ? std::vector{&p, &q, &r} : std::vector{&r, &q, &p})
            rows.insert(rows.end(), block->begin(), block->end());
        ScriptFiles files;
        files.Add("s.txt", rows);
        std::vector<CString> problems;
        const CStatusTable table = files.Load("s.txt", problems);
        // An INSERT of the unknown NO_SUCH is passed over without a problem.
        EXPECT_THAT(problems, IsEmpty());
        EXPECT_EQ(Requests(table.at("P")), (std::map<std::string, RequestRow>{
                                               {"RQ_1", {"P", EXECUTE, 0}},
                                               {"RQ_2", {"Q", EXECUTE, 0}},
                                               {"RQ_3", {"R", POOL, 0}},
                                           }));
        // Q gains R's RQ_1 and RQ_3 but keeps its own RQ_2.
        EXPECT_EQ(Requests(table.at("Q")), (std::map<std::string, RequestRow>{
                                               {"RQ_1", {"R", REALTIME, 0}},
                                               {"RQ_2", {"Q", EXECUTE, 0}},
                                               {"RQ_3", {"R", POOL, 0}},
                                           }));
        // R inserts nothing and keeps only its own three requests.
        EXPECT_EQ(table.at("R").m_Requests.size(), 3u);
    }
}

TEST(StatusScriptTest, AnIncludedScriptFillsTheSameTablesAndStartsWithoutAStatus) {
    ScriptFiles files;
    // The INSERT of ST_COMMON stands after the include, inside ST_START's block.
    files.Add("main.txt", {"BeginStatus|ST_START|MOT_START", "INCLUDE|dat\\Common\\common.txt",
                           "RQ_AFTER|ST_COMMON|EXECUTE", "INSERT|ST_COMMON"});
    files.Add("dat\\Common\\common.txt",
              {"RQ_ORPHAN|ST_START|EXECUTE", "BeginStatus|ST_COMMON|MOT_COMMON",
               "RQ_BACK|ST_START|EXECUTE"});
    std::vector<CString> problems;
    const CStatusTable table = files.Load("main.txt", problems);

    // The included script starts with no open status, so its first row is reported under its own
    // path and row and is added nowhere.
    EXPECT_THAT(problems, ElementsAre("dat\\Common\\common.txt(1): request \"RQ_ORPHAN\" stands "
                                      "outside a status block"));
    // ST_START gets RQ_BACK only through INSERT|ST_COMMON, and RQ_ORPHAN does not appear in it.
    EXPECT_EQ(table.at("ST_COMMON").m_strMotion, "MOT_COMMON");
    // After the include the including script's own status goes on.
    EXPECT_EQ(Requests(table.at("ST_START")), (std::map<std::string, RequestRow>{
                                                  {"RQ_AFTER", {"ST_COMMON", EXECUTE, 0}},
                                                  {"RQ_BACK", {"ST_START", EXECUTE, 0}},
                                              }));
}

TEST(StatusScriptTest, IncludeCyclesAreRefusedWithTheRowThatWouldCloseThem) {
    ScriptFiles files;
    // a.txt includes b.txt, which tries to include a.txt under another spelling and then itself.
    files.Add("a.txt", {"BeginStatus|ST_A|MOT_A", "INCLUDE|b.txt", "RQ_A|ST_B|EXECUTE"});
    // The file layer finds names without regard to case and drops a leading ".\".
    files.Add("b.txt",
              {"BeginStatus|ST_B|MOT_B", "INCLUDE|.\\A.TXT", "INCLUDE|b.txt", "RQ_B|ST_A|EXECUTE"});
    std::vector<CString> problems;
    const CStatusTable table = files.Load("a.txt", problems);

    // Both refusals are reported at b.txt's rows, and reading goes on, so b.txt's later request
    // still lands.
    EXPECT_THAT(problems, ElementsAre("b.txt(2): \".\\A.TXT\" includes itself",
                                      "b.txt(3): \"b.txt\" includes itself"));
    EXPECT_EQ(table.at("ST_A").m_Requests.count("RQ_A"), 1u);
    EXPECT_EQ(table.at("ST_B").m_Requests.count("RQ_B"), 1u);
}

TEST(StatusScriptTest, BrokenScriptsAreReportedByFileAndRow) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<CString> problems;
    } cases[] = {
        {"missing include",
         {"BeginStatus|ST_START|MOT_START", "INCLUDE|gone.txt"},
         {"s.txt(2): cannot open \"gone.txt\""}},
        {"request before a status",
         {"RQ_X|ST_START|EXECUTE", "BeginStatus|ST_START|MOT_START"},
         {"s.txt(1): request \"RQ_X\" stands outside a status block"}},
        {"insert before a status",
         {"INSERT|ST_START", "BeginStatus|ST_START|MOT_START"},
         {"s.txt(1): INSERT stands outside a status block"}},
        {"status without a name",
         {"BeginStatus||MOT_START", "RQ_X|ST_START|EXECUTE"},
         {"s.txt(1): BeginStatus names no status",
          "s.txt(2): request \"RQ_X\" stands outside a status block"}},
    };
    // A nameless BeginStatus opens no block, so the request after it is reported as outside one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFiles files;
        files.Add("s.txt", c.rows);
        std::vector<CString> problems;
        files.Load("s.txt", problems);
        // Compared exactly and in order, so an extra or reordered problem fails the case.
        EXPECT_EQ(problems, c.problems);
    }

    ScriptFiles none;
    std::vector<CString> problems;
    // A missing top script gives an empty table and a problem with no row number.
    EXPECT_THAT(none.Load("nothing.txt", problems), IsEmpty());
    EXPECT_THAT(problems, ElementsAre("nothing.txt: cannot be opened"));
}

// A chain of includes through different files ends at the nesting limit.
TEST(StatusScriptTest, IncludesNestNoDeeperThanSixteenScripts) {
    ScriptFiles files;
    // Each of f0 to f19 includes the next file before defining its own status.
    for (int i = 0; i < 20; ++i)
        files.Add("f" + std::to_string(i) + ".txt",
                  {"INCLUDE|f" + std::to_string(i + 1) + ".txt",
                   "BeginStatus|ST_" + std::to_string(i) + "|MOT"});
    std::vector<CString> problems;
    const CStatusTable table = files.Load("f0.txt", problems);
    // f0 to f15 make sixteen nested scripts, so f15's include of f16 is refused and ST_0 to ST_15
    // are all that load.
    EXPECT_THAT(problems, ElementsAre("f15.txt(1): scripts nest deeper than 16"));
    EXPECT_EQ(table.size(), 16u);
}

TEST(StatusScriptTest, TheCheckFindsAMissingStartAndDestinationsThatAreNoStatus) {
    ScriptFiles files;
    // RQ_EMPTY has no destination field, which the check reads as an empty destination.
    files.Add("s.txt", {"BeginStatus|ST_A|MOT_A", "RQ_GOOD|ST_A|EXECUTE", "RQ_BAD|ST_NONE|EXECUTE",
                        "RQ_EMPTY"});
    std::vector<CString> problems;
    // The load itself reports nothing here, so every problem listed comes from the check: first
    // the missing start, then each bad destination in row order.
    CheckStatusTable(files.Load("s.txt", problems), problems);
    EXPECT_THAT(
        problems,
        ElementsAre("there is no status \"ST_START\"",
                    "status \"ST_A\", request \"RQ_BAD\": destination \"ST_NONE\" is no "
                    "status",
                    "status \"ST_A\", request \"RQ_EMPTY\": destination \"\" is no status"));
}
