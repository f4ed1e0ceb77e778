// Reading the fighters' tab-grid scripts (the command script, the motive script, the status
// scripts): each file is read whole through the file layer and split into rows and cells by
// the text grid. A row whose first cell is empty or begins with "#" is ignored; "INCLUDE" in
// the first cell reads the script its second cell names at once, in its place. Every other
// row goes to the reader of the format.
#pragma once

#include "engine/core/HGTextGrid.h"
#include "fighter/StatusScript.h"
#include "platform/classlib/CString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Gives the text of the script at a game path; false when there is no such file. The game's
// scripts come through its file layer (ReadGameFile).
using ScriptSource = StatusScriptSource;

// One row handed to a format's reader.
class ScriptRow {
public:
    ScriptRow(const HGTextGrid& grid, int32_t row, int32_t file, const CString& path)
        : m_Grid(grid), m_nRow(row), m_nFile(file), m_strPath(path) {}

    // The cell's text; cells past the widest row of the file read as empty (the grid
    // itself would wrap round to the first cells of the row).
    CString Cell(int32_t column) const;
    // The file the row stands in: 0 for the first file read, counting up as included files
    // are opened, so that a reader can keep what holds only within one file.
    int32_t File() const { return m_nFile; }
    // "<path>(<line>)", for problems.
    CString Where() const;

private:
    const HGTextGrid& m_Grid;
    int32_t m_nRow;
    int32_t m_nFile;
    const CString& m_strPath;
};

// How a format words the problems of opening its scripts, each given the path concerned:
// a script that cannot be opened (included: an include row named it), an include of a script
// being read already, an include past the nesting limit.
struct ScriptWording {
    CString (*missing)(const CString& path, bool included);
    CString (*cycle)(const CString& path);
    CString (*tooDeep)(const CString& path);
};

// The wording of the controllers' scripts (the command script, the motive script).
extern const ScriptWording CONTROLLER_SCRIPT_WORDING;

// A script with its includes: the problems of the whole read (each "<path>: <what>" or
// "<path>(<line>): <what>") are appended to problems.
class ScriptReader {
public:
    // No more scripts than this are open at once: an include that would open one more is
    // not read. Includes of a script being read are refused by name already; the limit also
    // ends chains of different spellings of one file.
    static constexpr size_t MAX_OPEN_SCRIPTS = 16;

    ScriptReader(ScriptSource source, std::vector<CString>& problems,
                 const ScriptWording& wording = CONTROLLER_SCRIPT_WORDING)
        : m_Source(std::move(source)), m_Problems(problems), m_Wording(wording) {}

    // Reads the script at path and hands every row that is neither ignored nor an include
    // to onRow, in file order. A file that cannot be opened, and an include of a file that
    // is being read already (a cycle), are reported and skipped.
    void Read(const CString& path, const std::function<void(const ScriptRow&)>& onRow);
    // The same for the text of the script at path.
    void ReadText(const std::string& text, const CString& path,
                  const std::function<void(const ScriptRow&)>& onRow);

    void Problem(const CString& where, const CString& what);

private:
    void ReadFile(const CString& path, const CString& includedFrom,
                  const std::function<void(const ScriptRow&)>& onRow);

    ScriptSource m_Source;
    std::vector<CString>& m_Problems;
    const ScriptWording& m_Wording;
    // The files being read, outermost first, by the key that names a file the same way
    // whatever letter case and separators the path uses.
    std::vector<CString> m_vecOpen;
    int32_t m_nFiles = 0;
};

// Shows the problems met reading the script at path in one message box; nothing when there
// are none.
void ShowScriptProblems(const CString& path, const std::vector<CString>& problems);

// The blank-separated words of a cell.
std::vector<CString> SplitWords(const CString& cell);
// Whether the word is a whole decimal integer ("-12"), or a whole number as the C library
// reads one ("1.5", "-3e2").
bool IsIntegerWord(const CString& word);
bool IsNumberWord(const CString& word);
// The number as atof reads it; values beyond the float range read as infinite.
float WordToFloat(const CString& word);
