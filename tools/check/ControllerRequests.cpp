/*
 * Gathers the request names that the players' command script and the computer's motive script can
 * send, keeping each side's set apart.
 */
#include "tools/check/ControllerRequests.h"

#include "fighter/AiMotiveScript.h"
#include "fighter/CommandScript.h"

ControllerRequests ReadControllerRequests(const ScriptSource& source) {
    ControllerRequests requests;
    // Both loaders append their problems here, and the problems are dropped because the scripts'
    // own checks report them.
    std::vector<CString> ignored;
    std::vector<CommandRecord> commands;
    LoadCommandScript(COMMAND_SCRIPT_PATH, commands, ignored, source);
    for (const CommandRecord& command : commands)
        requests.players.insert(command.request);
    AiMotiveTables tables;
    AiMotiveMerges merges;
    LoadAiMotiveScript(AI_MOTIVE_SCRIPT_PATH, tables, merges, ignored, source);
    for (const auto& [status, table] : tables)
        for (const auto& [label, motive] : table)
            requests.computer.insert(motive.request);
    return requests;
}
