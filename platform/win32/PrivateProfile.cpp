#include "platform/win32/PrivateProfile.h"

#include "platform/win32/AtomicFile.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/ProfileText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger files are no settings of ours: they are not read.
constexpr off_t kMaxFileSize = 1 << 20;

// The text of each file read, kept while the file stays as it was, so that reading key after
// key reads the file once.
struct ReadText {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    std::string text;
};

std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, ReadText>& Cache() {
    static std::map<std::string, ReadText> cache;
    return cache;
}

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the text kept of a file stands for it now: the same file, its size and time stamp
// unchanged. Only files last changed well before they were read are kept, so that a change
// since cannot share the time stamp (time stamps are coarser than the time a write takes).
bool StillValid(const ReadText& kept, const struct stat& now) {
    return kept.device == now.st_dev && kept.inode == now.st_ino && kept.size == now.st_size &&
           Same(kept.modified, now.st_mtim);
}

// The rest of the file, up to one byte more than kMaxFileSize; nothing when reading fails.
std::optional<std::string> ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    while (text.size() <= size_t(kMaxFileSize)) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        text.append(buffer, size_t(got));
    }
    return text;
}

void ReportTooLarge(const std::string& hostPath) {
    std::fprintf(stderr, "%s: larger than %ld bytes; its settings are not read\n", hostPath.c_str(),
                 long(kMaxFileSize));
}

// The whole file; "" for a file that does not exist; nothing when it exists but cannot be read
// (no regular file, too large, unreadable). A named pipe is never waited on.
std::optional<std::string> ReadWholeFile(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            return std::nullopt;
        RemoveStaleReplacements(hostPath);
        return "";
    }
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > kMaxFileSize) {
            ReportTooLarge(hostPath);
        } else {
            const std::lock_guard<std::mutex> lock(CacheLock());
            const auto kept = Cache().find(hostPath);
            if (kept != Cache().end() && StillValid(kept->second, status)) {
                text = kept->second.text;
            } else {
                // Whenever the file is read (at the program's start, and after changes): what
                // an earlier program left of a replacement that never finished goes.
                RemoveStaleReplacements(hostPath);
                text = ReadAll(fd);
                if (text && text->size() > size_t(kMaxFileSize)) {
                    ReportTooLarge(hostPath);
                    text.reset();
                }
                timespec readAt{};
                ::clock_gettime(CLOCK_REALTIME, &readAt);
                if (text && status.st_mtim.tv_sec + 2 < readAt.tv_sec)
                    Cache()[hostPath] = {status.st_dev, status.st_ino, status.st_size,
                                         status.st_mtim, *text};
                else
                    Cache().erase(hostPath);
            }
        }
    }
    ::close(fd);
    return text;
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
    if (!text) {
        std::fprintf(stderr,
                     "WritePrivateProfileStringA: %s cannot be read (no regular file, or too "
                     "large), so it is not written\n",
                     fileName);
        return FALSE;
    }
    const auto changed = SetProfileValue(*text, section, key, value);
    if (!changed)
        return FALSE;
    if (!ReplaceFileContents(hostPath, *changed)) {
        std::fprintf(stderr, "WritePrivateProfileStringA: %s cannot be written: %s\n", fileName,
                     std::strerror(errno));
        return FALSE;
    }
    return TRUE;
}
