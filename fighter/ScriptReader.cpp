#include "fighter/ScriptReader.h"

#include "platform/classlib/AfxMessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr char INCLUDE[] = "INCLUDE";

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Paths that name one file alike: separators as backslashes, no leading ".\", letters in
// lower case (the file layer finds names without regard to case).
CString FileKey(const CString& path) {
    CString key = path;
    std::replace(key.begin(), key.end(), '/', '\\');
    while (key.compare(0, 2, ".\\") == 0)
        key.erase(0, 2);
    return key.MakeLower();
}

} // namespace

const ScriptWording CONTROLLER_SCRIPT_WORDING = {
    [](const CString& path, bool) -> CString { return "the script \"" + path + "\" is missing"; },
    [](const CString& path) -> CString {
        return "\"" + path + "\" includes itself; not read again";
    },
    [](const CString& path) -> CString {
        return "includes nested too deep; \"" + path + "\" is not read";
    },
};

CString ScriptRow::Cell(int32_t column) const {
    return column < m_Grid.GetColumnCount() ? m_Grid.GetCell(m_nRow, column) : CString();
}

CString ScriptRow::Where() const {
    CString where;
    where.Format("%s(%d)", m_strPath.c_str(), m_nRow + 1);
    return where;
}

void ScriptReader::Problem(const CString& where, const CString& what) {
    m_Problems.push_back(where + ": " + what);
}

void ShowScriptProblems(const CString& path, const std::vector<CString>& problems) {
    if (problems.empty())
        return;
    CString text = "The script " + path + " has problems:";
    for (const CString& problem : problems)
        text += "\n" + problem;
    AfxMessageBox(text.c_str());
}

void ScriptReader::Read(const CString& path, const std::function<void(const ScriptRow&)>& onRow) {
    ReadFile(path, CString(), onRow);
}

void ScriptReader::ReadFile(const CString& path, const CString& includedFrom,
                            const std::function<void(const ScriptRow&)>& onRow) {
    const bool included = !includedFrom.IsEmpty();
    const CString where = included ? includedFrom : path;
    if (std::find(m_vecOpen.begin(), m_vecOpen.end(), FileKey(path)) != m_vecOpen.end()) {
        Problem(where, m_Wording.cycle(path));
        return;
    }
    if (m_vecOpen.size() >= MAX_OPEN_SCRIPTS) {
        Problem(where, m_Wording.tooDeep(path));
        return;
    }
    std::string text;
    if (!m_Source(path, text)) {
        Problem(where, m_Wording.missing(path, included));
        return;
    }
    ReadText(text, path, onRow);
}

void ScriptReader::ReadText(const std::string& text, const CString& path,
                            const std::function<void(const ScriptRow&)>& onRow) {
    const HGTextGrid grid(text);
    const int32_t fileIndex = m_nFiles++;
    m_vecOpen.push_back(FileKey(path));
    for (int32_t row = 0; row < grid.GetRowCount(); ++row) {
        const ScriptRow line(grid, row, fileIndex, path);
        const CString first = line.Cell(0);
        if (first.IsEmpty() || first[0] == '#')
            continue;
        if (first == INCLUDE)
            ReadFile(line.Cell(1), line.Where(), onRow);
        else
            onRow(line);
    }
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
    return *text && std::all_of(text, word.c_str() + word.size(),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsNumberWord(const CString& word) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return !word.IsEmpty() && !IsBlank(word[0]) && *end == '\0';
}

float WordToFloat(const CString& word) {
    // strtof gives the infinities (and 0 for what is no number) where converting atof's
    // double could leave the float range.
    return std::strtof(word.c_str(), nullptr);
}
