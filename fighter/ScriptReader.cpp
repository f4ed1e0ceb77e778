/*
 * Reads scripts as text grids, passing each row to a callback and following INCLUDE rows into
 * other files depth first. A ScriptReader caches each file's grid, or its failure, under a
 * normalized path key, keeps a stack of open keys to catch files including themselves and nesting
 * that is too deep, and caps the rows read across all includes. Problems are gathered as capped
 * lines; ReportScriptProblems shows them in a message box when the script was not read, and
 * otherwise writes them to stderr.
 */
#include "fighter/ScriptReader.h"

#include "platform/classlib/AfxMessageBox.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char INCLUDE[] = "INCLUDE";

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

const ScriptWording CONTROLLER_SCRIPT_WORDING = {
    [](const CString& path, bool, const std::string& cause) -> CString {
        return "the script \"" + path + "\" " +
               (cause.empty() ? CString("is missing") : "cannot be read: " + cause);
    },
    [](const CString& path) -> CString {
        return "\"" + path + "\" includes itself; not read again";
    },
    [](const CString& path) -> CString {
        return "includes nested too deep; \"" + path + "\" is not read";
    },
};

// Splits on either slash, drops empty and "." parts, lets ".." cancel the real folder before it,
// then joins with backslashes in lower case: "Dat/Fighter/../x.txt" gives "dat\x.txt", and a
// leading ".." is kept.
CString ScriptFileKey(const CString& path) {
    std::vector<CString> folders;
    // The bound includes size() so the part after the last separator is taken; stepping to end + 1
    // past the end stops the loop.
    for (size_t at = 0; at <= path.size();) {
        size_t end = at;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const CString part = path.substr(at, end - at);
        if (part == ".." && !folders.empty() && folders.back() != "..")
            folders.pop_back();
        else if (!part.IsEmpty() && part != ".")
            folders.push_back(part);
        at = end + 1;
    }
    CString key;
    for (const CString& folder : folders)
        key += (key.IsEmpty() ? "" : "\\") + folder;
    return key.MakeLower();
}

CString ScriptRow::Cell(int32_t column) const {
    // A column past the grid reads as an empty cell.
    return column < m_Grid.GetColumnCount() ? m_Grid.GetCell(m_nRow, column) : CString();
}

CString ScriptRow::Where() const {
    CString where;
    where.Format("%s(%d)", m_strPath.c_str(), m_nRow + 1);
    return where;
}

// The first MAX_PROBLEMS problems are listed as they come; later ones share one trailing line,
// reserved at the first of them and rewritten each time, so two more read "... and 2 more
// problems".
void ScriptReader::Problem(const CString& where, const CString& what) {
    if (m_nListed < MAX_PROBLEMS) {
        m_Problems.push_back(where + ": " + what);
        ++m_nListed;
        return;
    }
    if (m_nUnlisted++ == 0) {
        m_nUnlistedLine = m_Problems.size();
        m_Problems.emplace_back();
    }
    m_Problems[m_nUnlistedLine] =
        "... and " + std::to_string(m_nUnlisted) + " more problem" + (m_nUnlisted > 1 ? "s" : "");
}

void ReportScriptProblems(const CString& path, bool read, const std::vector<CString>& problems) {
    if (problems.empty())
        return;
    CString text = "The script " + path + " has problems:";
    for (const CString& problem : problems)
        text += "\n" + problem;
    if (!read) {
        AfxMessageBox(text.c_str());
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

bool ScriptReader::Read(const CString& path, const std::function<void(const ScriptRow&)>& onRow) {
    return ReadFile(path, CString(), onRow);
}

bool ScriptReader::ReadFile(const CString& path, const CString& includedFrom,
                            const std::function<void(const ScriptRow&)>& onRow) {
    const bool included = !includedFrom.IsEmpty();
    const CString where = included ? includedFrom : path;
    const CString key = ScriptFileKey(path);
    // An open key means the file includes itself, directly or through others; it is reported and
    // skipped so reading cannot recurse, and the include counts as read.
    if (std::find(m_vecOpen.begin(), m_vecOpen.end(), key) != m_vecOpen.end()) {
        Problem(where, m_Wording.cycle(path));
        return true;
    }
    if (m_vecOpen.size() >= MAX_OPEN_SCRIPTS) {
        Problem(where, m_Wording.tooDeep(path));
        return true;
    }
    // The source reads each file at most once per reader; a failure is cached as a null grid with
    // its error text, so later includes report the same cause.
    auto script = m_Scripts.find(key);
    if (script == m_Scripts.end()) {
        std::string text;
        // Cleared first, so a source that fails without setting error text gives an empty cause.
        SetLastErrorText({});
        const bool read = m_Source(path, text);
        script =
            m_Scripts.emplace(key, read ? std::make_shared<const HGTextGrid>(text) : nullptr).first;
        if (!read)
            m_Causes[key] = GetLastErrorText();
    }
    if (!script->second) {
        Problem(where, m_Wording.missing(path, included, m_Causes[key]));
        return false;
    }
    ReadGrid(*script->second, key, path, onRow);
    return true;
}

void ScriptReader::ReadText(const std::string& text, const CString& path,
                            const std::function<void(const ScriptRow&)>& onRow) {
    ReadGrid(HGTextGrid(text), ScriptFileKey(path), path, onRow);
}

void ScriptReader::ReadGrid(const HGTextGrid& grid, const CString& key, const CString& path,
                            const std::function<void(const ScriptRow&)>& onRow) {
    const int32_t fileIndex = m_nFiles++;
    m_vecOpen.push_back(key);
    for (int32_t row = 0; row < grid.GetRowCount(); ++row) {
        // The cap counts rows of all files together, blank and comment rows included; its problem
        // is listed once, and each later grid stops at its first row.
        if (m_nRows == MAX_ROWS) {
            if (!m_bCut)
                Problem(path, "the scripts pass " + std::to_string(MAX_ROWS) +
                                  " rows with their includes; the rest is not read");
            m_bCut = true;
            break;
        }
        ++m_nRows;
        const ScriptRow line(grid, row, fileIndex, path);
        const CString first = line.Cell(0);
        if (first.IsEmpty() || first[0] == '#')
            continue;
        // The included path is cell 1, and its problems are placed at the including row.
        if (first == INCLUDE)
            ReadFile(line.Cell(1), line.Where(), onRow);
        else
            onRow(line);
    }
    // The key is popped only after every row, so it stays open while nested includes run.
    m_vecOpen.pop_back();
}

std::vector<CString> SplitWords(const CString& cell) {
    std::vector<CString> words;
    for (size_t at = 0; at < cell.size();) {
        while (at < cell.size() && IsBlank(cell[at]))
            ++at;
        const size_t start = at;
        while (at < cell.size() && !IsBlank(cell[at]))
            ++at;
        if (at > start)
            words.push_back(cell.substr(start, at - start));
    }
    return words;
}

bool IsIntegerWord(const CString& word) {
    const char* text = word.c_str();
    if (*text == '-' || *text == '+')
        ++text;
    // Takes one optional sign followed by at least one digit; "-" alone and "" are not integers.
    return *text && std::all_of(text, word.c_str() + word.size(),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsNumberWord(const CString& word) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    // strtod must consume the whole word; a leading blank is refused, since strtod would skip it.
    return !word.IsEmpty() && !IsBlank(word[0]) && *end == '\0';
}

float WordToFloat(const CString& word) {
    // strtof gives the infinities (and 0 for what is no number) where converting atof's
    // double could leave the float range.
    return std::strtof(word.c_str(), nullptr);
}
