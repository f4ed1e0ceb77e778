// The tokens of the text .x format.
#include "platform/d3dx9/XFileTokenizer.h"

#include <charconv>
#include <cstdio>

namespace {

// A name begins with an ASCII letter or an underscore, never with a digit, so "1a" goes to the
// number branch instead.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// After the first character, digits, '-' and '.' also continue a name, so "Frame-1.a" is one
// token.
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

XFileTokenizer::XFileTokenizer(std::string_view text, int firstLine)
    : m_text(text), m_line(firstLine) {}

// Returns '\0' past the end, so lookahead can be compared without a bounds check.
char XFileTokenizer::Peek(size_t ahead) const {
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
}

// True with m_pos on a token's first character; false once the text is used up. Every '\n' passes
// through the first branch, including the one that ends a comment, so m_line stays exact.
bool XFileTokenizer::SkipSpaceAndComments() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++m_pos;
        } else if (c == '#' || (c == '/' && Peek(1) == '/')) {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                ++m_pos;
            }
        } else {
            return true;
        }
    }
    return false;
}

bool XFileTokenizer::Next(XToken& token, std::string& error) {
    // Reset so that a previous token's text or number never carries over; at the end of the text
    // the token is left as End.
    token = XToken{};
    if (!SkipSpaceAndComments()) {
        token.line = m_line;
        return true;
    }
    token.line = m_line;
    const size_t start = m_pos;
    const char c = m_text[m_pos];
    // For the one-character tokens: the text is that character and the position moves past it.
    auto single = [&](XTokenKind kind) {
        token.kind = kind;
        token.text = m_text.substr(start, 1);
        ++m_pos;
        return true;
    };
    switch (c) {
    case '{':
        return single(XTokenKind::OpenBrace);
    case '}':
        return single(XTokenKind::CloseBrace);
    case ';':
    case ',':
        return single(XTokenKind::Separator);
    case '[':
    case ']':
        return single(XTokenKind::Bracket);
    case '"': {
        // There are no escapes: the next '"' closes the string, which may span lines.
        const size_t close = m_text.find('"', start + 1);
        if (close == std::string_view::npos) {
            error = "line " + std::to_string(token.line) + ": unterminated string";
            return false;
        }
        token.kind = XTokenKind::String;
        token.text = m_text.substr(start + 1, close - start - 1);
        // Counts the newlines inside the string so that later tokens still get the right line.
        for (char s : token.text) {
            m_line += s == '\n';
        }
        m_pos = close + 1;
        return true;
    }
    case '<': {
        const size_t close = m_text.find('>', start + 1);
        // A GUID must close on the line where it opened.
        if (close == std::string_view::npos ||
            m_text.substr(start, close - start).find('\n') != std::string_view::npos) {
            error = "line " + std::to_string(token.line) + ": unterminated GUID";
            return false;
        }
        token.kind = XTokenKind::Guid;
        token.text = m_text.substr(start + 1, close - start - 1);
        m_pos = close + 1;
        return true;
    }
    default:
        break;
    }
    // Checked before numbers because a '.' followed by '.' would otherwise pass the number test
    // below.
    if (m_text.substr(start, 3) == "...") {
        token.kind = XTokenKind::Ellipsis;
        token.text = m_text.substr(start, 3);
        m_pos += 3;
        return true;
    }
    if (IsNameStart(c)) {
        while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) {
            ++m_pos;
        }
        token.kind = XTokenKind::Name;
        token.text = m_text.substr(start, m_pos - start);
        return true;
    }
    // A number starts with a digit, or with '-', '+' or '.' followed by a digit or '.', as in
    // "-.5" or "+3".
    if (IsDigit(c) ||
        ((c == '-' || c == '+' || c == '.') && (IsDigit(Peek(1)) || Peek(1) == '.'))) {
        // from_chars takes no leading '+'.
        const size_t numberStart = c == '+' ? start + 1 : start;
        const char* first = m_text.data() + numberStart;
        const char* last = m_text.data() + m_text.size();
        // Parses a double from there to the end of the text. For "1.5e3;" the value is 1500 and
        // end stops at ';'.
        const auto [end, ec] = std::from_chars(first, last, token.number);
        // A number that runs into name characters is refused. For "1.0.2", from_chars stops at the
        // second '.'.
        if (ec != std::errc() || (end < last && IsNameChar(*end))) {
            error = "line " + std::to_string(token.line) + ": malformed number";
            return false;
        }
        token.kind = XTokenKind::Number;
        m_pos = static_cast<size_t>(end - m_text.data());
        // The text includes a leading '+' even though it was skipped for from_chars.
        token.text = m_text.substr(start, m_pos - start);
        return true;
    }
    // Printable ASCII is shown quoted and anything else as hex; the buffer holds either form.
    char shown[16];
    if (c >= 0x21 && c < 0x7F) {
        std::snprintf(shown, sizeof shown, "'%c'", c);
    } else {
        std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(c));
    }
    error = "line " + std::to_string(token.line) + ": unexpected character " + shown;
    return false;
}
