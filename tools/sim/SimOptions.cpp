/*
 * Parses the simulator's command line into SimOptions and writes the options back as text.
 * Defaults come first: every fighter pair and every stage. Arguments are then read as option and
 * value pairs in order, so a later option overrides an earlier one. Fighters and stages are taken
 * by decimal id or, ignoring case, by name, with "all" standing for every id. The first bad option
 * ends parsing with a message in `error`.
 */
#include "tools/sim/SimOptions.h"

#include "fighter/Roster.h"
#include "stage/StageScenery.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

const char kSimUsage[] =
    "usage: hgsim [--side0 newcomer|idle|computer] [--side1 computer] [--fighters A,B|all]\n"
    "             [--stage N|all] [--difficulty D] [--opponent-index K] [--rounds N]\n"
    "             [--seed S] [--round-limit SECONDS] [--data FOLDER]\n"
    "  fighters: names or ids 0 to 8 (A or B may be \"all\"); stages: names or ids 0 to 4;\n"
    "  difficulty 0 to 4; opponent index 0 (the first of an arcade run) to 7 (the last);\n"
    "  rounds: a pair; the data: a game folder with dat/ and wav/\n";

namespace {

// An arcade run meets every other fighter once.
constexpr int kLastOpponent = FIGHTER_COUNT - 2;

// Taken by value so both copies can be lowered in place; the cast to unsigned char keeps tolower
// defined for bytes above 127.
bool SameWord(std::string a, std::string b) {
    const auto lower = [](std::string& text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// A whole decimal number from low to high.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // errno is cleared so that ERANGE is seen only when this call overflowed; *end == 0 rejects
    // trailing text such as "3x", and a leading sign still faces the range check.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == 0 && value >= low && value <= high;
}

// An id from 0 to count - 1, by number or by name; -1 when neither.
int ParseId(const std::string& text, int count, std::string (*name)(int)) {
    long id = 0;
    // A number is tried first; a number out of range falls through to the names, and -1 comes back
    // when no name matches either.
    if (ParseNumber(text, 0, count - 1, id))
        return static_cast<int>(id);
    for (int i = 0; i < count; ++i)
        if (SameWord(text, name(i)))
            return i;
    return -1;
}

std::string FighterName(int id) {
    return std::string(GetFighterName(id));
}

// Every id of the word "all", or the one it names; empty when it names none.
std::vector<int> ParseIds(const std::string& text, int count, std::string (*name)(int)) {
    std::vector<int> ids;
    // "all" gives 0 to count - 1; an unknown word gives an empty list.
    if (SameWord(text, "all")) {
        for (int id = 0; id < count; ++id)
            ids.push_back(id);
    } else if (const int id = ParseId(text, count, name); id >= 0) {
        ids.push_back(id);
    }
    return ids;
}

bool ParseFighters(const std::string& text, std::vector<std::pair<int, int>>& pairs) {
    // Without a comma, the text must be "all" and fills both sides; with one, each half is parsed
    // on its own, so "all,2" gives every fighter against fighter 2, and "1,1" gives one mirror
    // pair.
    const size_t comma = text.find(',');
    const std::string first = comma == std::string::npos ? text : text.substr(0, comma);
    const std::string second = comma == std::string::npos ? text : text.substr(comma + 1);
    // One word alone is "all".
    if (comma == std::string::npos && !SameWord(text, "all"))
        return false;
    const std::vector<int> side0 = ParseIds(first, FIGHTER_COUNT, FighterName);
    const std::vector<int> side1 = ParseIds(second, FIGHTER_COUNT, FighterName);
    // A half that names nothing leaves the cross product empty, so false is returned.
    pairs.clear();
    for (int a : side0)
        for (int b : side1)
            pairs.emplace_back(a, b);
    return !pairs.empty();
}

bool ParseSide(const std::string& text, SideKind& kind) {
    // Compares with SideKindName's words case-sensitively, unlike fighter and stage names.
    for (SideKind k : {SideKind::Newcomer, SideKind::Idle, SideKind::Computer})
        if (text == SideKindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace

const char* SideKindName(SideKind kind) {
    switch (kind) {
    case SideKind::Newcomer:
        return "newcomer";
    case SideKind::Idle:
        return "idle";
    case SideKind::Computer:
        return "computer";
    }
    return "";
}

// Ids outside 0 to STAGE_COUNT - 1 give an empty string without calling GetStageScenery.
std::string StageName(int stage) {
    return stage >= 0 && stage < STAGE_COUNT ? GetStageScenery(static_cast<StageId>(stage)).word
                                             : "";
}

bool ParseSimOptions(int argc, const char* const* argv, const std::string& defaultData,
                     SimOptions& options, std::string& error) {
    // Resets every field first, so nothing is kept from an earlier parse.
    options = SimOptions{};
    options.data = defaultData;
    // The default pairs come in side-0-major order: (0,0), (0,1) and so on.
    ParseFighters("all", options.pairs);
    options.stages = ParseIds("all", STAGE_COUNT, StageName);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so a last argument alone fails; one not starting with -- is
        // called unexpected, and a stray word elsewhere is read as an option and fails as unknown.
        if (i + 1 >= argc) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value"
                                               : "unexpected argument " + option;
            return false;
        }
        const std::string value = argv[++i];
        // Returns false, so each check can end parsing with `return bad(...)`.
        const auto bad = [&](const char* expected) {
            error = option + ": \"" + value + "\" is not " + expected;
            return false;
        };
        long number = 0;
        if (option == "--side0") {
            if (!ParseSide(value, options.side[0]))
                return bad("newcomer, idle or computer");
        } else if (option == "--side1") {
            // The value is only checked; side[1] keeps its default.
            if (value != SideKindName(SideKind::Computer))
                return bad("computer (side 1 is always the computer)");
        } else if (option == "--fighters") {
            if (!ParseFighters(value, options.pairs))
                return bad("two fighters A,B (names or 0 to 8, either may be all) or all");
        } else if (option == "--stage") {
            options.stages = ParseIds(value, STAGE_COUNT, StageName);
            if (options.stages.empty())
                return bad("a stage (a name or 0 to 4) or all");
        } else if (option == "--difficulty") {
            if (!ParseNumber(value, 0, 4, number))
                return bad("a difficulty from 0 to 4");
            options.difficulty = static_cast<int>(number);
        } else if (option == "--opponent-index") {
            if (!ParseNumber(value, 0, kLastOpponent, number))
                return bad("an opponent index from 0 to 7");
            options.opponentIndex = static_cast<int>(number);
        } else if (option == "--rounds") {
            if (!ParseNumber(value, 1, 100000, number))
                return bad("a number of rounds from 1");
            options.rounds = static_cast<int>(number);
        } else if (option == "--seed") {
            if (!ParseNumber(value, 0, 0x7FFFFFFF, number))
                return bad("a seed from 0 to 2147483647");
            options.seed = static_cast<unsigned>(number);
        } else if (option == "--round-limit") {
            if (!ParseNumber(value, 1, 3600, number))
                return bad("a number of seconds from 1 to 3600");
            // Seconds become fight frames at 60 a second: 90 gives 5400, the default.
            options.roundLimitFrames = static_cast<int>(number) * 60;
        } else if (option == "--data") {
            options.data = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

// Stages are joined with commas and none before the first, so two stages read "A,B".
std::string DescribeSimOptions(const SimOptions& options) {
    std::string stages;
    for (int stage : options.stages)
        stages += (stages.empty() ? "" : ",") + StageName(stage);
    return std::string(SideKindName(options.side[0])) + " (side 0) against " +
           SideKindName(options.side[1]) + " (side 1), difficulty " +
           std::to_string(options.difficulty) + ", opponent index " +
           std::to_string(options.opponentIndex) + ", " + std::to_string(options.pairs.size()) +
           " pair(s) of " + std::to_string(options.rounds) + " round(s) on " + stages + ", seed " +
           std::to_string(options.seed);
}
