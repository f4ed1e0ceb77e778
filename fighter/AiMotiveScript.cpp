/*
 * Turns motive script rows into a CAiMotive table per status and records the INSERT rows for a
 * later merge. LoadAiMotiveScript drives a ScriptReader with a row callback. The callback tracks
 * the current status of each file, sends INSERT rows to the merges and sends other rows through
 * MotiveRowReader. Once all rows are read, it checks every INSERT target. The cell parsers always
 * return a value and describe a broken form through an optional string, which MotiveRowReader
 * turns into a problem naming the motive and cell. ResolveAiMotiveMerges is a separate step that
 * runs after loading.
 */
#include "fighter/AiMotiveScript.h"

#include "engine/motion/HGTextNumber.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char BEGIN_AI_MOTIVE[] = "BeginAiMotive";
constexpr char END_AI_MOTIVE[] = "EndAiMotive";
constexpr char INSERT[] = "INSERT";

// Each call overwrites the message, so a cell with several faults reports only its last one.
void Complain(CString* problem, const CString& what) {
    if (problem)
        *problem = what;
}

bool IsBoundWord(const CString& word) {
    return word == "N" || IsNumberWord(word);
}

// The words of a cell of two: each must pass the test.
void CheckWords(const std::vector<CString>& words, bool (*valid)(const CString&), const char* what,
                const char* failing, CString* problem) {
    for (const CString& word : words)
        if (!valid(word))
            Complain(problem, CString("the ") + what + " \"" + word + "\" is " + failing);
    // Callers use only the first two words, so further words are reported and otherwise ignored.
    if (words.size() > 2)
        Complain(problem, CString("more than two ") + what + "s");
}

// "1" gives 1, anything else 0.
int32_t ParseFlag(const CString& cell, CString* problem) {
    // Example: "2" is reported and read as 0.
    if (cell != "" && cell != "0" && cell != "1")
        Complain(problem, "\"" + cell + "\" is neither empty, 0 nor 1; read as 0");
    return cell == "1" ? 1 : 0;
}

// Reads one motive row's cells; what breaks a cell's form is reported for that cell.
class MotiveRowReader {
public:
    MotiveRowReader(const ScriptRow& row, ScriptReader& reader) : m_Row(row), m_Reader(reader) {}

    CAiMotive Read() {
        CAiMotive motive;
        motive.label = m_Row.Cell(0);
        motive.request = m_Row.Cell(1);
        // A motive without a request is reported but still stored.
        if (motive.request.IsEmpty())
            m_Reader.Problem(m_Row.Where(), "the motive \"" + motive.label + "\" has no request");
        const CString weight = m_Row.Cell(2);
        if (!weight.IsEmpty() && !IsIntegerWord(weight))
            Report(2, "the weight \"" + weight + "\" is no whole number");
        motive.weight = TextToInt(weight.c_str());
        motive.skipCheck = Cell(3, ParseFlag);
        motive.levelTerm = Cell(4, ParseFlag);
        motive.ownBehind = Cell(5, ParseTriState);
        motive.ownBehindTerms = Cell(6, ParseAiRange);
        motive.enemyBehind = Cell(7, ParseTriState);
        motive.enemyBehindTerms = Cell(8, ParseAiRange);
        motive.warningMask = Cell(9, ParseAiLevel);
        motive.warningTerms = Cell(10, ParseAiRange);
        motive.distance = Cell(11, ParseAiLevels);
        motive.distanceTerms = Cell(12, ParseAiRange);
        motive.height = Cell(13, ParseAiLevels);
        motive.heightTerms = Cell(14, ParseAiRange);
        motive.ownTime = Cell(15, ParseAiLevels);
        motive.ownTimeTerms = Cell(16, ParseAiRange);
        // Cell 17 holds a status word followed by a range. For "ST_JUMP 0 30" the status is
        // "ST_JUMP" and the text after its first occurrence, " 0 30", gives the range 0 to 30.
        const std::vector<CString> words = SplitWords(m_Row.Cell(17));
        if (!words.empty()) {
            motive.enemyStatus = words[0];
            const CString cell = m_Row.Cell(17);
            const size_t rest = cell.find(words[0]) + words[0].size();
            CString problem;
            motive.enemyTime = ParseAiLevels(cell.substr(rest), &problem);
            if (!problem.IsEmpty())
                Report(17, problem);
        }
        motive.enemyStatusTerms = Cell(18, ParseAiRange);
        motive.shutterChance = Cell(19, ParseTriState);
        motive.shutterChanceTerms = Cell(20, ParseAiRange);
        motive.defenceless = Cell(21, ParseTriState);
        motive.defencelessTerms = Cell(22, ParseAiRange);
        // Cells 23 and 24 are parsed so their form problems get reported. Their values are
        // dropped.
        Cell(23, ParseTriState);
        Cell(24, ParseAiRange);
        motive.enemyDown = Cell(25, ParseTriState);
        motive.enemyDownTerms = Cell(26, ParseAiRange);
        motive.pendingDamage = Cell(27, ParseAiLevels);
        motive.pendingDamageTerms = Cell(28, ParseAiRange);
        return motive;
    }

private:
    // Parses into a local message so that each problem is reported with its own column.
    template <class Value>
    Value Cell(int32_t column, Value (*parse)(const CString&, CString*)) {
        CString problem;
        const Value value = parse(m_Row.Cell(column), &problem);
        if (!problem.IsEmpty())
            Report(column, problem);
        return value;
    }

    void Report(int32_t column, const CString& what) {
        m_Reader.Problem(m_Row.Where(), "motive \"" + m_Row.Cell(0) + "\", cell " +
                                            std::to_string(column) + ": " + what);
    }

    const ScriptRow& m_Row;
    ScriptReader& m_Reader;
};

} // namespace

int32_t ParseTriState(const CString& cell, CString* problem) {
    const std::vector<CString> words = SplitWords(cell);
    if (words.empty())
        return -1;
    if (cell == "0" || cell == "1")
        return cell == "1" ? 1 : 0;
    Complain(problem, "\"" + cell + "\" is neither empty, 0 nor 1; read as empty");
    return -1;
}

int32_t ParseAiLevel(const CString& cell, CString* problem) {
    const std::vector<CString> words = SplitWords(cell);
    if (words.empty())
        return -1;
    // "N" counts only as the whole cell. In "N L" the "N" is reported and adds nothing, giving 1.
    // "L H" gives 5.
    if (cell == "N")
        return 0;
    int32_t mask = 0;
    for (const CString& word : words) {
        if (word == "L")
            mask |= 1;
        else if (word == "M")
            mask |= 2;
        else if (word == "H")
            mask |= 4;
        else
            Complain(problem, "\"" + word + "\" is no height (L, M, H, or N alone)");
    }
    return mask;
}

AiTerms ParseAiRange(const CString& cell, CString* problem) {
    const std::vector<CString> words = SplitWords(cell);
    AiTerms terms;
    if (words.empty())
        return terms;
    CheckWords(words, IsIntegerWord, "term", "no whole number", problem);
    terms.first = TextToInt(words[0].c_str());
    // "50" gives (50, -50). Negating in 64 bits and clamping keeps a first term of INT32_MIN from
    // overflowing; its second term becomes INT32_MAX.
    terms.second = words.size() > 1
                       ? TextToInt(words[1].c_str())
                       : int32_t(std::clamp<int64_t>(-int64_t(terms.first), INT32_MIN, INT32_MAX));
    return terms;
}

AiRange ParseAiLevels(const CString& cell, CString* problem) {
    const std::vector<CString> words = SplitWords(cell);
    AiRange range;
    if (words.empty())
        return range;
    CheckWords(words, IsBoundWord, "bound", "neither a number nor N", problem);
    // "10 N" gives lower 10 and no upper bound, "N 5" gives only upper 5, and "10" gives lower 10
    // with upper 0, which is reported.
    if (words[0] != "N") {
        range.hasLower = 1;
        range.lower = WordToFloat(words[0]);
    }
    if (words.size() < 2 || words[1] != "N") {
        range.hasUpper = 1;
        range.upper = words.size() < 2 ? 0.0f : WordToFloat(words[1]);
    }
    if (words.size() < 2)
        Complain(problem, "the range \"" + cell + "\" has one bound, so it ends at 0: " +
                              "likely a slip; write both bounds, \"N\" for an open one");
    else if (range.hasLower && range.hasUpper && !(range.lower <= range.upper))
        Complain(problem, "no value lies in the range \"" + cell + "\"");
    return range;
}

int32_t SelectRangeValue(const AiRange& range, float value, const AiTerms& terms) {
    // Example: the range 0 to 100 with the value 50 gives terms.first, and the value 150 gives
    // terms.second.
    if (!range.hasUpper && !range.hasLower)
        return 0;
    const bool inside =
        (!range.hasLower || value >= range.lower) && (!range.hasUpper || value <= range.upper);
    return inside ? terms.first : terms.second;
}

bool LoadAiMotiveScript(const CString& path, AiMotiveTables& tables, AiMotiveMerges& merges,
                        std::vector<CString>& problems, const ScriptSource& source) {
    ScriptReader reader(source, problems);
    // The current status of each file being read, by the file's index; none until its
    // first "BeginAiMotive".
    std::map<int32_t, CString> current;
    const bool read = reader.Read(path, [&](const ScriptRow& row) {
        const CString first = row.Cell(0);
        if (first == BEGIN_AI_MOTIVE) {
            const CString status = row.Cell(1);
            if (status.IsEmpty())
                reader.Problem(row.Where(), "\"" + first + "\" names no status");
            current[row.File()] = status;
            // The table is created even if no motive follows. Decide then finds this status and
            // does not fall back to ST_DEFAULT, and an INSERT naming it passes the check below.
            tables[status];
            return;
        }
        if (first == END_AI_MOTIVE)
            return;
        const auto status = current.find(row.File());
        if (status == current.end()) {
            reader.Problem(row.Where(), "\"" + first + "\" stands before the first \"" +
                                            BEGIN_AI_MOTIVE + "\" and is ignored");
            return;
        }
        if (first == INSERT)
            merges[status->second].push_back(row.Cell(1));
        else
            tables[status->second][first] = MotiveRowReader(row, reader).Read();
    });
    // Checked only after every row is read, so an INSERT may name a status that begins later or in
    // an included script.
    for (const auto& [status, names] : merges)
        for (const CString& name : names)
            if (!tables.count(name))
                reader.Problem(path,
                               "\"" + status + "\" inserts \"" + name + "\", which has no motives");
    return read;
}

void ResolveAiMotiveMerges(AiMotiveTables& tables, const AiMotiveMerges& merges) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [status, names] : merges) {
            // Indexing creates a table for a merging status that had none.
            AiMotiveTable& table = tables[status];
            for (const CString& name : names) {
                const auto source = tables.find(name);
                if (source == tables.end())
                    continue;
                for (const auto& [label, motive] : source->second)
                    changed = table.emplace(label, motive).second || changed;
            }
        }
    }
}
