// Fuzzes the status-script reader: the input is the text of "fuzz.txt". It may include itself,
// "again.txt" (the same text under another name) and "common.txt" (a small script); every
// other include is missing.
#include "fighter/StatusScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const StatusScriptSource source = [&input](const CString& path, std::string& text) {
        if (path == "fuzz.txt" || path == "again.txt")
            text = input;
        else if (path == "common.txt")
            text = "BeginStatus\tST_COMMON\tMOT_COMMON\r\nRQ_BACK\tST_START\tREALTIME\t1\r\n";
        else
            return false;
        return true;
    };
    CStatusTable table;
    CInsertionLists insertions;
    std::vector<CString> problems;
    LoadStatusScript("fuzz.txt", table, insertions, problems, source);
    CheckStatusTable(table, problems);
    ResolveInsertions(table, insertions);
    return 0;
}
