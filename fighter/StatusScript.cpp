#include "fighter/StatusScript.h"

#include "engine/core/HGFile.h"
#include "engine/core/HGTextGrid.h"
#include "engine/motion/HGTextNumber.h"
#include "fighter/StatusNames.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Scripts including scripts nest no deeper than this. Includes of a script being read are
// refused by name already; the limit also ends chains of different spellings of one file.
constexpr size_t kMaxIncludeDepth = 16;

const char* const kKindWords[] = {"REJECT", "POOL", "EXECUTE", "REALTIME"};

// The name under which the file layer finds the file: without regard to case or to the kind
// of slash, and without a leading ".\".
CString FileKey(const CString& path) {
    CString key = path;
    std::replace(key.begin(), key.end(), '/', '\\');
    while (key.compare(0, 2, ".\\") == 0)
        key.erase(0, 2);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// The cell, or "" past the grid's columns (the grid itself wraps such indices round).
CString Cell(const HGTextGrid& grid, int32_t row, int32_t column) {
    return column < grid.GetColumnCount() ? grid.GetCell(row, column) : CString();
}

class StatusScriptReader {
public:
    StatusScriptReader(CStatusTable& table, CInsertionLists& insertions,
                       std::vector<CString>& problems, const StatusScriptSource& source)
        : m_table(table), m_insertions(insertions), m_problems(problems), m_source(source) {}

    // where names the including row for the problems; empty for the first script.
    void ReadFile(const CString& path, const CString& where) {
        std::string text;
        if (!m_source(path, text)) {
            m_problems.push_back(where.empty() ? path + ": cannot be opened"
                                               : where + ": cannot open \"" + path + "\"");
            return;
        }
        ReadText(text, path);
    }

    void ReadText(const std::string& text, const CString& fileName) {
        m_open.push_back(FileKey(fileName));
        const HGTextGrid grid(text);
        // The file's current status: none at its start, whatever the includer's was.
        CString currentName;
        CStatusRecord* current = nullptr;
        for (int32_t row = 0; row < grid.GetRowCount(); ++row) {
            const CString where = fileName + "(" + std::to_string(row + 1) + ")";
            const CString first = Cell(grid, row, 0);
            const CString second = Cell(grid, row, 1);
            if (first.empty() || first[0] == '#' || first == "EndStatus")
                continue;
            if (first == "INCLUDE") {
                Include(second, where);
            } else if (first == "BeginStatus") {
                currentName = second;
                current = BeginStatus(second, Cell(grid, row, 2), where);
            } else if (first == "INSERT") {
                if (current)
                    m_insertions[currentName].push_back(second);
                else
                    m_problems.push_back(where + ": INSERT stands outside a status block");
            } else if (current) {
                CRequestRecord& request = current->m_Requests[first];
                request.m_strDestination = second;
                request.m_Kind = ParseKind(Cell(grid, row, 2), where);
                request.m_nCost = TextToInt(Cell(grid, row, 3).c_str());
            } else {
                m_problems.push_back(where + ": request \"" + first +
                                     "\" stands outside a status block");
            }
        }
        m_open.pop_back();
    }

private:
    void Include(const CString& path, const CString& where) {
        if (std::find(m_open.begin(), m_open.end(), FileKey(path)) != m_open.end())
            m_problems.push_back(where + ": \"" + path + "\" includes itself");
        else if (m_open.size() >= kMaxIncludeDepth)
            m_problems.push_back(where + ": scripts nest deeper than " +
                                 std::to_string(kMaxIncludeDepth));
        else
            ReadFile(path, where);
    }

    CStatusRecord* BeginStatus(const CString& name, const CString& motion, const CString& where) {
        if (name.empty()) {
            m_problems.push_back(where + ": BeginStatus names no status");
            return nullptr;
        }
        m_insertions[name];
        CStatusRecord& status = m_table[name];
        status.m_strMotion = motion;
        return &status;
    }

    RequestKind ParseKind(const CString& word, const CString& where) {
        for (int32_t kind = 0; kind < 4; ++kind)
            if (word == kKindWords[kind])
                return static_cast<RequestKind>(kind);
        if (!word.empty())
            m_problems.push_back(where + ": unknown kind \"" + word + "\" reads as REJECT");
        return RequestKind::REJECT;
    }

    CStatusTable& m_table;
    CInsertionLists& m_insertions;
    std::vector<CString>& m_problems;
    const StatusScriptSource& m_source;
    // The scripts being read, outermost first.
    std::vector<CString> m_open;
};

} // namespace

bool ReadGameFile(const CString& path, std::string& text) {
    const std::unique_ptr<CFile> file(HGFile::CreateFileObject(path));
    if (!file)
        return false;
    text.clear();
    char buffer[4096];
    while (const UINT count = file->Read(buffer, sizeof buffer))
        text.append(buffer, count);
    return true;
}

void LoadStatusScript(const CString& path, CStatusTable& table, CInsertionLists& insertions,
                      std::vector<CString>& problems, const StatusScriptSource& source) {
    StatusScriptReader(table, insertions, problems, source).ReadFile(path, "");
}

void ReadStatusScript(const std::string& text, const CString& fileName, CStatusTable& table,
                      CInsertionLists& insertions, std::vector<CString>& problems,
                      const StatusScriptSource& source) {
    StatusScriptReader(table, insertions, problems, source).ReadText(text, fileName);
}

void ResolveInsertions(CStatusTable& table, const CInsertionLists& insertions) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto& [name, inserted] : insertions) {
            const auto status = table.find(name);
            if (status == table.end())
                continue;
            for (const CString& source : inserted) {
                const auto from = table.find(source);
                if (from == table.end())
                    continue;
                for (const auto& [request, record] : from->second.m_Requests)
                    changed |= status->second.m_Requests.emplace(request, record).second;
            }
        }
    }
}

void CheckStatusTable(const CStatusTable& table, std::vector<CString>& problems) {
    if (!table.count(StatusName::START))
        problems.push_back(CString("there is no status \"") + StatusName::START + "\"");
    for (const auto& [name, status] : table)
        for (const auto& [request, record] : status.m_Requests)
            if (!table.count(record.m_strDestination))
                problems.push_back("status \"" + name + "\", request \"" + request +
                                   "\": destination \"" + record.m_strDestination +
                                   "\" is no status");
}
