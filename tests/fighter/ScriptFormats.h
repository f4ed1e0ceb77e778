// The three script readers as the tests and benchmarks drive them, and scripts whose includes
// fan out.
#pragma once

#include "fighter/AiMotiveScript.h"
#include "fighter/CommandScript.h"
#include "fighter/StatusScript.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// One of the three readers over a source: whether the script itself was read, and how many
// commands, motives of "ST_DEFAULT" or requests of "ST_START" it took.
struct ScriptFormat {
    const char* name;
    // A row of the format that the reader takes.
    const char* row;
    // The header a file needs before such rows.
    const char* header;
    std::function<bool(const CString&, const ScriptSource&, std::vector<CString>&, size_t&)> load;
};

inline const ScriptFormat kScriptFormats[] = {
    {"command script", "RQ_A\tV", "",
     [](const CString& path, const ScriptSource& source, std::vector<CString>& problems,
        size_t& taken) {
         std::vector<CommandRecord> commands;
         const bool read = LoadCommandScript(path, commands, problems, source);
         taken = commands.size();
         return read;
     }},
    {"motive script", "go\tRQ_A\t10", "BeginAiMotive\tST_DEFAULT\n",
     [](const CString& path, const ScriptSource& source, std::vector<CString>& problems,
        size_t& taken) {
         AiMotiveTables tables;
         AiMotiveMerges merges;
         const bool read = LoadAiMotiveScript(path, tables, merges, problems, source);
         taken = tables.count(AI_DEFAULT_STATUS) ? tables.at(AI_DEFAULT_STATUS).size() : 0;
         return read;
     }},
    {"status script", "RQ_A\tST_START\tEXECUTE", "BeginStatus\tST_START\tMOT_START\n",
     [](const CString& path, const ScriptSource& source, std::vector<CString>& problems,
        size_t& taken) {
         CStatusTable table;
         CInsertionLists insertions;
         const bool read = LoadStatusScript(path, table, insertions, problems, source);
         taken = table.count("ST_START") ? table.at("ST_START").m_Requests.size() : 0;
         return read;
     }},
};

// Scripts "f0.txt" to "f<levels>.txt" of the format, by name: each but the last includes the
// next in eight spellings and has four rows of its own; the last has one row. Without a limit
// the rows read from "f0.txt" would grow eightfold a level.
inline std::map<CString, std::string> IncludeFanOut(const ScriptFormat& format, int levels) {
    std::map<CString, std::string> files;
    for (int level = 0; level < levels; ++level) {
        std::string text = format.header;
        const std::string next = "f" + std::to_string(level + 1) + ".txt";
        const std::string upper = "F" + next.substr(1);
        for (const std::string& spelling : {next, ".\\" + next, ".\\.\\" + next, "./" + next, upper,
                                            ".\\" + upper, ".//" + next, "x\\..\\" + next})
            text += "INCLUDE\t" + spelling + "\n";
        for (int row = 0; row < 4; ++row)
            text += std::string(format.row) + "\n";
        files["f" + std::to_string(level) + ".txt"] = text;
    }
    files["f" + std::to_string(levels) + ".txt"] = std::string(format.header) + format.row;
    return files;
}
