// Splits the body of a text .x file into tokens: names, numbers, quoted strings, GUIDs, the
// punctuation { } ; , [ ] and the "..." of an open template's restriction. Comments (// and #)
// and white space are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class XTokenKind {
    End,
    Name,
    Number,
    String,
    Guid,
    OpenBrace,
    CloseBrace,
    Separator,
    Bracket,
    Ellipsis
};

struct XToken {
    XTokenKind kind = XTokenKind::End;
    std::string_view text; // a string's text without its quotes
    double number = 0;
    int line = 0;
};

class XFileTokenizer {
public:
    explicit XFileTokenizer(std::string_view text, int firstLine = 1);

    // The next token; false with a message when the text holds something that is no token.
    bool Next(XToken& token, std::string& error);

private:
    bool SkipSpaceAndComments();
    char Peek(size_t ahead = 0) const;

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line;
};
