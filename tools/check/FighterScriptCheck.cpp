/*
 * Loads the command script and the AI motive script through the game's own readers and collects
 * the problems they report. It then requires the default motive table, and checks that each
 * request a command or a motive names appears in some fighter's status script. Requests are kept
 * in a map by name, so each missing one is reported once, at the first place that names it. The
 * request check is skipped when no status script exists. Problems are appended to the caller's
 * list only after all checks have run.
 */
#include "tools/check/FighterScriptCheck.h"

#include "fighter/AiMotiveScript.h"
#include "fighter/CommandScript.h"
#include "fighter/Roster.h"
#include "fighter/StatusScript.h"
#include "tools/check/DataSetFiles.h"

#include <map>
#include <set>

namespace {

// The requests of every fighter's status script that exists (and the scripts it includes);
// found tells whether there is any.
std::set<CString> StatusScriptRequests(const ScriptSource& source, bool& found) {
    std::set<CString> requests;
    // This stays false when no fighter has a status script, and the caller then skips the request
    // check.
    found = false;
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        const CString path = GetStatusScriptPath(id);
        std::string text;
        // The source returns false for a script that is absent, so that fighter adds no requests.
        if (!source(path, text))
            continue;
        found = true;
        // The status scripts' own problems are the status checks' to report.
        CStatusTable table;
        CInsertionLists insertions;
        std::vector<CString> ignored;
        LoadStatusScript(path, table, insertions, ignored, source);
        // The set merges the requests of every status of every fighter, so a request shared by
        // several scripts counts once.
        for (const auto& [status, record] : table)
            for (const auto& [request, kind] : record.m_Requests)
                requests.insert(request);
    }
    return requests;
}

} // namespace

void CheckFighterScripts(const std::filesystem::path& gameFolder,
                         std::vector<std::string>& problems) {
    const ScriptSource source = DataFileSource(gameFolder);
    std::vector<CString> found;

    std::vector<CommandRecord> commands;
    LoadCommandScript(COMMAND_SCRIPT_PATH, commands, found, source);
    AiMotiveTables tables;
    AiMotiveMerges merges;
    LoadAiMotiveScript(AI_MOTIVE_SCRIPT_PATH, tables, merges, found, source);
    if (!tables.count(AI_DEFAULT_STATUS))
        found.push_back(CString(AI_MOTIVE_SCRIPT_PATH) + ": there is no table \"" +
                        AI_DEFAULT_STATUS + "\"");

    // Where each request is named first.
    std::map<CString, CString> named;
    // The command script is walked first and emplace keeps the first entry, so a request named in
    // both scripts is reported at the command script.
    for (const CommandRecord& command : commands)
        named.emplace(command.request, COMMAND_SCRIPT_PATH);
    for (const auto& [status, table] : tables)
        for (const auto& [label, motive] : table)
            named.emplace(motive.request, CString(AI_MOTIVE_SCRIPT_PATH) + ", status \"" + status +
                                              "\", motive \"" + label + "\"");
    bool statusScripts = false;
    const std::set<CString> requests = StatusScriptRequests(source, statusScripts);
    // The map is ordered by request name, so problems come out in that order rather than in file
    // order.
    for (const auto& [request, where] : named)
        if (statusScripts && !requests.count(request))
            found.push_back(where + ": the request \"" + request + "\" is in no status script");

    // The reader problems and the check problems stay together in one list, in the order they were
    // found.
    problems.insert(problems.end(), found.begin(), found.end());
}
