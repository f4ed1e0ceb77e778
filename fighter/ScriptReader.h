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
#include <map>
#include <memory>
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
// a script that cannot be opened (included: an include row named it; cause: why, as the file
// layer says it, or "" when the source did not say), an include of a script being read
// already, an include past the nesting limit.
struct ScriptWording {
    CString (*missing)(const CString& path, bool included, const std::string& cause);
    CString (*cycle)(const CString& path);
    CString (*tooDeep)(const CString& path);
};

// The wording of the controllers' scripts (the command script, the motive script).
extern const ScriptWording CONTROLLER_SCRIPT_WORDING;

// A script with its includes: the problems of the whole read (each "<path>: <what>" or
// "<path>(<line>): <what>") are appended to problems, at most MAX_PROBLEMS of them and then
// one line that counts the rest.
class ScriptReader {
public:
    // No more scripts than this are open at once: an include that would open one more is
    // not read. Includes of a script being read are refused whatever the path's spelling;
    // the limit ends chains of includes through different files.
    static constexpr size_t MAX_OPEN_SCRIPTS = 16;
    // Rows read in all, the script's own and those of every script it includes, however
    // often: a read stops here, so that includes repeating one another cannot multiply the
    // work without end.
    static constexpr size_t MAX_ROWS = 100000;
    static constexpr size_t MAX_PROBLEMS = 100;

    ScriptReader(ScriptSource source, std::vector<CString>& problems,
                 const ScriptWording& wording = CONTROLLER_SCRIPT_WORDING)
        : m_Source(std::move(source)), m_Problems(problems), m_Wording(wording) {}

    // Reads the script at path and hands every row that is neither ignored nor an include
    // to onRow, in file order. A file that cannot be opened, and an include of a file that
    // is being read already (a cycle), are reported and skipped. False when the script at
    // path itself cannot be read.
    bool Read(const CString& path, const std::function<void(const ScriptRow&)>& onRow);
    // The same for the text of the script at path.
    void ReadText(const std::string& text, const CString& path,
                  const std::function<void(const ScriptRow&)>& onRow);

    void Problem(const CString& where, const CString& what);
    // Rows read so far, counted against MAX_ROWS.
    size_t GetRowCount() const { return m_nRows; }

private:
    bool ReadFile(const CString& path, const CString& includedFrom,
                  const std::function<void(const ScriptRow&)>& onRow);
    void ReadGrid(const HGTextGrid& grid, const CString& key, const CString& path,
                  const std::function<void(const ScriptRow&)>& onRow);

    ScriptSource m_Source;
    std::vector<CString>& m_Problems;
    const ScriptWording& m_Wording;
    // The files being read, outermost first, by the key that names a file the same way
    // whatever letter case, separators and "." folders the path uses.
    std::vector<CString> m_vecOpen;
    // Every file read once, by its key (none when it cannot be read), so that a file
    // included again is not read from disk again.
    std::map<CString, std::shared_ptr<const HGTextGrid>> m_Scripts;
    // Why each file that cannot be read cannot, as the source said.
    std::map<CString, std::string> m_Causes;
    int32_t m_nFiles = 0;
    size_t m_nRows = 0;
    // Whether the read has stopped at MAX_ROWS.
    bool m_bCut = false;
    size_t m_nListed = 0;
    size_t m_nUnlisted = 0;
    // Where the line counting the unlisted problems stands in m_Problems.
    size_t m_nUnlistedLine = 0;
};

// The key under which the reader tells files apart: separators as backslashes, no empty or
// "." folders, ".." taking back the folder before it, letters in lower case (the file layer
// finds names without regard to case).
CString ScriptFileKey(const CString& path);

// The problems met reading the script at path: when the script itself could not be read
// (read false), in a message box; else written to standard error only, for whoever runs the
// game from a terminal (the data checker reports them to the data's author). Nothing when
// there are none.
void ReportScriptProblems(const CString& path, bool read, const std::vector<CString>& problems);

// The blank-separated words of a cell.
std::vector<CString> SplitWords(const CString& cell);
// Whether the word is a whole decimal integer ("-12"), or a whole number as the C library
// reads one ("1.5", "-3e2").
bool IsIntegerWord(const CString& word);
bool IsNumberWord(const CString& word);
// The number as atof reads it; values beyond the float range read as infinite.
float WordToFloat(const CString& word);
