/*
 * Reads a status script into the status table and the insertion lists, then resolves the
 * insertions and checks the table. StatusScriptReader passes the generic reader's rows to ReadRow
 * and keeps a current status for each file index, so an included script neither inherits nor
 * disturbs its includer's block. INSERT rows only record names; ResolveInsertions later copies the
 * requests, and CheckStatusTable looks at the table as it then stands.
 */
#include "fighter/StatusScript.h"

#include "engine/core/HGFile.h"
#include "engine/motion/HGTextNumber.h"
#include "fighter/ScriptReader.h"
#include "fighter/StatusNames.h"

#include <memory>

namespace {

// Indexed by RequestKind's value: ParseKind casts a word's position here straight to the kind, so
// this order must match the enum's 0 to 3.
const char* const kKindWords[] = {"REJECT", "POOL", "EXECUTE", "REALTIME"};

const ScriptWording kWording = {
    [](const CString& path, bool included, const std::string& cause) -> CString {
        // A top script's message names no path; an include's names the path it could not open; a
        // cause the source gave is appended after ": ".
        return (included ? "cannot open \"" + path + "\"" : CString("cannot be opened")) +
               (cause.empty() ? "" : ": " + cause);
    },
    [](const CString& path) -> CString { return "\"" + path + "\" includes itself"; },
    [](const CString&) -> CString {
        return "scripts nest deeper than " + std::to_string(ScriptReader::MAX_OPEN_SCRIPTS);
    },
};

class StatusScriptReader {
public:
    StatusScriptReader(CStatusTable& table, CInsertionLists& insertions,
                       std::vector<CString>& problems, const StatusScriptSource& source)
        : m_table(table), m_insertions(insertions), m_reader(source, problems, kWording) {}

    bool Read(const CString& path) {
        return m_reader.Read(path, [this](const ScriptRow& row) { ReadRow(row); });
    }

private:
    void ReadRow(const ScriptRow& row) {
        const CString first = row.Cell(0);
        const CString second = row.Cell(1);
        // The file's current status: none at its start, whatever the includer's was.
        const auto current = m_current.find(row.File());
        // EndStatus leaves the current status set, so request rows after it still go to that
        // block's status.
        if (first == "EndStatus")
            return;
        if (first == "BeginStatus") {
            BeginStatus(row, second);
        } else if (first == "INSERT") {
            if (current != m_current.end())
                m_insertions[current->second].push_back(second);
            else
                m_reader.Problem(row.Where(), "INSERT stands outside a status block");
        } else if (current != m_current.end()) {
            // operator[] creates the request when it is absent; a second row for the same request
            // overwrites all three fields.
            CRequestRecord& request = m_table[current->second].m_Requests[first];
            request.m_strDestination = second;
            request.m_Kind = ParseKind(row.Cell(2), row.Where());
            request.m_nCost = TextToInt(row.Cell(3).c_str());
        } else {
            m_reader.Problem(row.Where(),
                             "request \"" + first + "\" stands outside a status block");
        }
    }

    void BeginStatus(const ScriptRow& row, const CString& name) {
        // An unnamed block clears the file's current status, so the rows under it are reported as
        // outside a block instead of joining the previous status.
        if (name.empty()) {
            m_reader.Problem(row.Where(), "BeginStatus names no status");
            m_current.erase(row.File());
            return;
        }
        m_current[row.File()] = name;
        // Gives every status read an insertion list, empty when its blocks have no INSERT rows.
        m_insertions[name];
        // Only the motion is replaced when a later block reopens a status; the requests already
        // read stay.
        m_table[name].m_strMotion = row.Cell(2);
    }

    RequestKind ParseKind(const CString& word, const CString& where) {
        for (int32_t kind = 0; kind < 4; ++kind)
            if (word == kKindWords[kind])
                return static_cast<RequestKind>(kind);
        if (!word.empty())
            m_reader.Problem(where, "unknown kind \"" + word + "\" reads as REJECT");
        return RequestKind::REJECT;
    }

    CStatusTable& m_table;
    CInsertionLists& m_insertions;
    ScriptReader m_reader;
    // The current status of each file being read, by the file's index.
    std::map<int32_t, CString> m_current;
};

} // namespace

bool ReadGameFile(const CString& path, std::string& text) {
    // The unique_ptr releases the file object whether or not the read succeeds; a path that yields
    // no file object gives false.
    const std::unique_ptr<CFile> file(HGFile::CreateFileObject(path));
    return file && HGFile::ReadText(*file, text);
}

bool LoadStatusScript(const CString& path, CStatusTable& table, CInsertionLists& insertions,
                      std::vector<CString>& problems, const StatusScriptSource& source) {
    return StatusScriptReader(table, insertions, problems, source).Read(path);
}

void ResolveInsertions(CStatusTable& table, const CInsertionLists& insertions) {
    // Passes repeat until one adds nothing. With A inserting B and B inserting C, A is visited
    // first: pass one gives A B's requests and B C's, pass two gives A those from C, pass three
    // adds nothing. emplace never replaces, so the loop ends.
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
