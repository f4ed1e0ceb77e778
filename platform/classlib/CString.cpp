/*
 * Implements CString's clamped substrings, searches, case changes, trims, replacement and
 * printf-style formatting on top of std::string. Index and count arguments go through Clamp, so
 * out-of-range values give shorter or empty results. CompareNoCase steps through code page 932
 * characters rather than single bytes.
 */
#include "platform/classlib/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// A negative value becomes 0, and a value above the limit becomes the limit.
size_t Clamp(int value, size_t limit) {
    if (value < 0)
        return 0;
    return std::min(static_cast<size_t>(value), limit);
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A lead byte of a double-byte character in the Japanese code page (932).
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

int FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

CString CString::Left(int count) const {
    return CString(substr(0, Clamp(count, size())));
}

CString CString::Right(int count) const {
    const size_t n = Clamp(count, size());
    // Right(-1) gives an empty string; Right(99) on a shorter string gives all of it.
    return CString(substr(size() - n));
}

CString CString::Mid(int first) const {
    return CString(substr(Clamp(first, size())));
}

CString CString::Mid(int first, int count) const {
    const size_t start = Clamp(first, size());
    // Mid(2, 100) on "hello" starts at 2 and takes the 3 bytes left, giving "llo".
    return CString(substr(start, Clamp(count, size() - start)));
}

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is allowed, and there only an empty sub matches.
    if (!sub || start < 0 || static_cast<size_t>(start) > size())
        return -1;
    const size_t at = find(sub, static_cast<size_t>(start));
    return at == npos ? -1 : static_cast<int>(at);
}

int CString::Find(char c, int start) const {
    if (start < 0 || static_cast<size_t>(start) > size())
        return -1;
    const size_t at = find(c, static_cast<size_t>(start));
    return at == npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
    const size_t at = rfind(c);
    return at == npos ? -1 : static_cast<int>(at);
}

int CString::CompareNoCase(const char* other) const {
    // Walks both strings by characters: a double-byte character is compared as it is, a
    // single byte with ASCII letters folded to lower case.
    const auto* a = reinterpret_cast<const unsigned char*>(c_str());
    const auto* b = reinterpret_cast<const unsigned char*>(other ? other : "");
    for (;;) {
        // A pair needs a lead byte with a non-zero trail byte on both sides. Otherwise each side
        // moves one byte, so a lone lead byte before the terminator is compared as a single byte.
        const bool pair = IsLeadByte(*a) && a[1] != 0 && IsLeadByte(*b) && b[1] != 0;
        const int width = pair ? 2 : 1;
        for (int i = 0; i < width; ++i) {
            // The bytes of a pair are not folded, since code page 932 trail bytes can fall in the
            // ASCII letter range.
            const int x = pair ? a[i] : FoldAscii(a[i]);
            const int y = pair ? b[i] : FoldAscii(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        // Reaching here means the bytes so far matched, so a terminator on one side is one on the
        // other too: "ABC" and "abc" give 0.
        if (*a == 0)
            return 0;
        a += width;
        b += width;
    }
}

CString& CString::MakeUpper() {
    // Works byte by byte in the C library's current locale.
    for (char& c : *this)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : *this)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    erase(begin(), std::find_if(begin(), end(), [](char c) { return !IsBlank(c); }));
    return *this;
}

CString& CString::TrimRight() {
    // The reverse search's base is one past the last non-blank, and everything after it is erased.
    // An all-blank string becomes empty.
    erase(std::find_if(rbegin(), rend(), [](char c) { return !IsBlank(c); }).base(), end());
    return *this;
}

int CString::Replace(const char* from, const char* to) {
    const size_t fromLength = from ? std::strlen(from) : 0;
    // An empty or null pattern replaces nothing and returns 0.
    if (fromLength == 0)
        return 0;
    const std::string replacement = to ? to : "";
    int count = 0;
    // The search resumes after the inserted text, so matches inside the replacement are not
    // replaced again: replacing "a" with "ab" in "aa" gives "abab" and returns 2.
    for (size_t at = find(from); at != npos; at = find(from, at + replacement.size())) {
        replace(at, fromLength, replacement);
        ++count;
    }
    return count;
}

void CString::FormatV(const char* format, va_list args) {
    va_list copy;
    // The size is measured on a copy, because vsnprintf uses up the list and args is needed again.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error empties the string.
    if (length < 0) {
        clear();
        return;
    }
    // One extra byte holds the terminator vsnprintf writes; it is cut off afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    assign(std::move(text));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    // Formatted into a separate string, because FormatV replaces its target's contents.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    append(tail);
}
