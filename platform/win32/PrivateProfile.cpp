#include "platform/win32/PrivateProfile.h"

#include "platform/win32/AtomicFile.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/ProfileText.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace {

// The whole file; "" for a file that does not exist; nothing when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0)
        return std::string();
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return contents.str();
}

std::optional<std::string> LookUp(LPCSTR section, LPCSTR key, LPCSTR fileName) {
    if (!section || !key || !fileName)
        return std::nullopt;
    const auto text = ReadWholeFile(HostPath(fileName));
    if (!text)
        return std::nullopt;
    return FindProfileValue(*text, section, key);
}

// Reads like a C-runtime integer conversion but in 32-bit unsigned arithmetic, so that
// overlong numbers wrap instead of overflowing.
UINT ParseProfileInt(const char* p) {
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    UINT base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    UINT value = 0;
    for (;; ++p) {
        UINT digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<UINT>(*p - '0');
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = static_cast<UINT>(*p - 'a' + 10);
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = static_cast<UINT>(*p - 'A' + 10);
        else
            break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName) {
    if (!buffer || size == 0)
        return 0;
    std::string value;
    if (section && key) {
        if (const auto found = LookUp(section, key, fileName)) {
            value = *found;
        } else {
            value = defaultValue ? defaultValue : "";
            value.erase(value.find_last_not_of(' ') + 1);
        }
    }
    // The caller receives a C string: it ends at the first zero byte.
    const size_t length = std::min<size_t>(std::strlen(value.c_str()), size - 1);
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    const auto value = LookUp(section, key, fileName);
    if (!value || value->empty())
        return static_cast<UINT>(defaultValue);
    return ParseProfileInt(value->c_str());
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !key || !value || !fileName)
        return FALSE;
    const std::string hostPath = HostPath(fileName);
    const auto text = ReadWholeFile(hostPath);
    if (!text)
        return FALSE;
    const auto changed = SetProfileValue(*text, section, key, value);
    if (!changed)
        return FALSE;
    return ReplaceFileContents(hostPath, *changed) ? TRUE : FALSE;
}
