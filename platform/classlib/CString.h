// The class library's counted string: a byte string with the operations the game uses.
// Comparisons are byte by byte and case-sensitive, as std::string's.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

class CString : public std::string {
public:
    CString() = default;
    CString(const char* text) : std::string(text ? text : "") {}
    CString(const char* text, size_t length) : std::string(text, length) {}
    CString(const std::string& text) : std::string(text) {}
    CString(std::string&& text) : std::string(std::move(text)) {}
    CString(std::string_view text) : std::string(text) {}
    CString(char c, int count) : std::string(count > 0 ? size_t(count) : 0, c) {}

    int GetLength() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }
    void Empty() { clear(); }
    const char* GetString() const { return c_str(); }

    // Out-of-range indices and counts are clamped, as the class library does.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    // Index of the first occurrence at or after start, or -1.
    int Find(const char* sub, int start = 0) const;
    int Find(char c, int start = 0) const;
    int ReverseFind(char c) const;
    // Case-insensitive for ASCII letters; double-byte characters of the Japanese code page
    // are compared as units, as the class library does in a multibyte build.
    int CompareNoCase(const char* other) const;
    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(const char* from, const char* to);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
};
