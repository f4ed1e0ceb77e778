/*
 * Parses and edits initialization-file text as string views, keeping no state between calls.
 * SplitLines cuts the text into lines with their absolute offsets. Locate walks those lines once
 * and finds either the key in a matching section or the last non-blank line of the first matching
 * section. FindProfileValue only reads from that result. SetProfileValue builds a copy of the text
 * with one line rewritten or inserted at an offset taken from Locate, so every other byte is
 * copied unchanged.
 */
#include "platform/win32/ProfileText.h"

#include <vector>

namespace {

bool IsBlank(char c) {
    // '\r' counts as blank because lines are split at '\n' only, so a line of a "\r\n" text loses
    // its carriage return when trimmed.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    // Only ASCII letters fold; every other byte must match exactly, whatever the locale.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// One line of the text without its line break, and where it starts.
struct Line {
    std::string_view text;
    size_t start;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines of the text; a UTF-8 byte order mark before the first is no part of it (and stays
// where it is when the text is changed).
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    // Offsets start after the mark, so the mark is never part of the first line's text, while
    // every line keeps its offset into the whole `text`.
    size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back({text.substr(start, end - start), start});
        // A text ending in '\n' yields no empty last line, because start then equals text.size();
        // for "a\nb" the lines are "a" at 0 and "b" at 2.
        start = end + 1;
    }
    return lines;
}

// "[name]" (the closing bracket may be missing) gives the trimmed name.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // When there is no ']', find gives npos and substr keeps the rest of the line, so "[Video"
    // names "Video"; anything after ']' is ignored.
    return Trim(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key, value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    line = Trim(line);
    // A line starting with '[' is never a key, even one holding '='.
    if (line.empty() || line.front() == ';' || line.front() == '[')
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Only the first '=' splits, so "a=b=c" has key "a" and value "b=c".
    return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    // A lone quote, or quotes that differ such as 'x", is kept as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Where a key is, or where a new one would go.
struct Location {
    std::optional<size_t> keyLine;     // the line of the key
    std::optional<size_t> sectionLast; // the last non-blank line of the first matching section
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    bool inFirstSection = false;
    // Later sections with the same name are searched as well, but sectionLast only ever points
    // into the first of them, so a new key always goes into the first occurrence.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].text)) {
            inSection = SameName(*name, section);
            // Once sectionLast is set, no later header can open inFirstSection. Setting it to the
            // header line gives an empty section a place for its first key.
            inFirstSection = inSection && !where.sectionLast;
            if (inFirstSection)
                where.sectionLast = i;
            continue;
        }
        if (!inSection)
            continue;
        // Blank lines do not move sectionLast, so a new key follows the section's last entry and
        // stays before any blank lines that precede the next header.
        if (inFirstSection && !Trim(lines[i].text).empty())
            where.sectionLast = i;
        const auto entry = ParseKeyLine(lines[i].text);
        if (entry && SameName(entry->key, key)) {
            where.keyLine = i;
            return where;
        }
    }
    return where;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    const std::vector<Line> lines = SplitLines(text);
    // The caller's names are trimmed here because SameName compares exactly, and the file's names
    // come already trimmed from the parsers.
    const Location where = Locate(lines, Trim(section), Trim(key));
    if (!where.keyLine)
        return std::nullopt;
    // ParseKeyLine cannot fail here, since Locate only records a line it parsed as a key.
    return std::string(Unquote(ParseKeyLine(lines[*where.keyLine].text)->value));
}

std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // A line break would split the entry, ']' would end the section name early, and '=' would move
    // where the key ends. The value may hold '=' because only the first one splits.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return std::nullopt;

    // A single "\r\n" anywhere in the text makes every added line use it.
    const std::string_view newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::vector<Line> lines = SplitLines(text);
    const Location where = Locate(lines, section, key);

    std::string result;
    if (where.keyLine) {
        // Keep the key as it is spelt in the file; replace the rest of the line.
        const Line& line = lines[*where.keyLine];
        const std::string_view spelt = ParseKeyLine(line.text)->key;
        const size_t end = line.start + line.text.size();
        // The '\r' of a "\r\n" line belongs to line.text. It is written back so that the line
        // ending is kept, while the old value and its trailing blanks are dropped.
        const bool hadReturn = !line.text.empty() && line.text.back() == '\r';
        result.append(text.substr(0, line.start));
        result.append(spelt).append("=").append(value);
        if (hadReturn)
            result.append("\r");
        result.append(text.substr(end));
        return result;
    }

    std::string entry = std::string(key) + "=" + std::string(value) + std::string(newline);
    if (where.sectionLast) {
        const Line& line = lines[*where.sectionLast];
        const size_t end = line.start + line.text.size();
        // For example, in "[A]\nx=1" the line "x=1" ends at 7, the text's size, so "\n" and then
        // "y=2\n" are appended.
        if (end == text.size()) {
            // The section's last line is the text's last line, without a line break.
            result.assign(text).append(newline).append(entry);
        } else {
            // Otherwise `end` is the position of that line's '\n', and the entry is inserted just
            // after it.
            result.assign(text.substr(0, end + 1)).append(entry).append(text.substr(end + 1));
        }
        return result;
    }

    result.assign(text);
    // A text that is only the byte order mark counts as empty, so the new section follows the mark
    // directly.
    if (!result.empty() && result.back() != '\n' && result != kByteOrderMark)
        result.append(newline);
    result.append("[").append(section).append("]").append(newline).append(entry);
    return result;
}
