// Fuzzes the command script and motive script readers: the input is read as both kinds of
// script, and it is also the text of every script it includes (so includes nest into
// cycles). The commands are then sorted and compared as the matcher compares them, and the
// motive tables merged and their ranges evaluated.
#include "fighter/AiMotiveScript.h"
#include "fighter/CommandScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ScriptSource source = [&input](const CString&, std::string& text) {
        text = input;
        return true;
    };
    std::vector<CString> problems;

    std::vector<CommandRecord> commands;
    LoadCommandScript("fuzz.txt", commands, problems, source);
    SortCommands(commands);
    for (size_t i = 0; i + 1 < commands.size(); ++i)
        ReplacesPendingCommand(commands[i], commands[i + 1]);

    AiMotiveTables tables;
    AiMotiveMerges merges;
    LoadAiMotiveScript("fuzz.txt", tables, merges, problems, source);
    ResolveAiMotiveMerges(tables, merges);
    for (const auto& [status, table] : tables)
        for (const auto& [label, motive] : table)
            SelectRangeValue(motive.distance, 1.0f, motive.distanceTerms);
    return 0;
}
