/*
 * Checks the text of each line of an attachment block against the field that its kind's table puts
 * there, and returns the problems as readable lines. BlockFieldProblems walks the kind's fields
 * through ForEachBlockField and hands each line's text to FieldProblem. FieldProblem splits the
 * text with TextWords and picks a check by the field's sort of value, relying on IsNumberWord and
 * IsIntegerWord for numbers. The helpers in the anonymous namespace only format messages and count
 * numbers.
 */
#include "tools/check/BlockFieldChecks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Joins the words with commas for messages: {"A", "B", "C"} gives "A, B, C", and an empty list
// gives an empty string.
std::string WordList(std::span<const char* const> words) {
    std::string list;
    for (const char* word : words)
        list += (list.empty() ? "" : ", ") + std::string(word);
    return list;
}

bool IsOneOf(const std::string& word, std::span<const char* const> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The count of numbers a field of that sort holds.
size_t NumberCount(BlockValue value) {
    switch (value) {
    case BlockValue::Number:
    case BlockValue::Angle:
        return 1;
    case BlockValue::Triple:
    case BlockValue::Colour:
    case BlockValue::Angles:
        return 3;
    default:
        return 0;
    }
}

} // namespace

std::vector<std::string> TextWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool IsNumberWord(const std::string& word) {
    // strtod would skip leading white space, so a word starting with it is refused here to keep
    // the whole word strict. The end test refuses trailing text, and isfinite refuses "inf" and
    // "nan".
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0])))
        return false;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

bool IsIntegerWord(const std::string& word) {
    // One leading sign is allowed: "+" or "-" alone fails the size test, and "12a" fails the digit
    // test.
    const size_t sign = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    if (word.size() <= sign || word.find_first_not_of("0123456789", sign) != std::string::npos)
        return false;
    // errno is cleared first so that a stale value is not taken for overflow. "2147483648" passes
    // the digit test but fails the range test.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    return errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

std::string FieldProblem(const BlockField& field, const std::string& text) {
    if (text.empty())
        return "";
    const std::vector<std::string> words = TextWords(text);
    switch (field.value) {
    case BlockValue::Word:
        // The whole text must match one listed word, so text of two words passes only if the list
        // holds them as one entry.
        if (!IsOneOf(text, field.words))
            return Quoted(text) + " is not one of " + WordList(field.words);
        return "";
    case BlockValue::Words:
        // An empty word list accepts any words.
        for (const std::string& word : words)
            if (!field.words.empty() && !IsOneOf(word, field.words))
                return Quoted(word) + " is not one of " + WordList(field.words);
        return "";
    case BlockValue::Integer:
        return IsIntegerWord(text) ? "" : Quoted(text) + " is not a whole number";
    case BlockValue::Flag:
        return text == "1" ? "" : Quoted(text) + " is not a flag (\"1\" or empty)";
    default:
        break;
    }
    const size_t count = NumberCount(field.value);
    if (count == 0)
        return "";
    // A Colour of "1 2" has two words where three are needed, so it reports "is not three
    // numbers".
    if (words.size() != count || !std::all_of(words.begin(), words.end(), IsNumberWord))
        return Quoted(text) + (count == 1 ? " is not a number" : " is not three numbers");
    return "";
}

std::vector<std::string> BlockFieldProblems(const AttachmentKindInfo& kind,
                                            const HGAttachmentBlock& block) {
    std::vector<std::string> problems;
    size_t lines = 0;
    ForEachBlockField(kind, [&](const BlockField& field) {
        lines = std::max(lines, field.line + 1);
        const std::string problem = FieldProblem(field, block.GetLine(field.line));
        if (!problem.empty())
            problems.push_back(std::string(field.name) + " (line " + std::to_string(field.line) +
                               "): " + problem);
    });
    if (block.m_vecLines.size() < lines)
        problems.push_back("the block has " + std::to_string(block.m_vecLines.size()) +
                           " lines; a " + kind.name + " block has " + std::to_string(lines));
    return problems;
}
