#include "platform/win32/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

RenameFunction& RenameHook() {
    static RenameFunction hook;
    return hook;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here changes nothing that readers see.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void SetAtomicRenameHook(RenameFunction hook) {
    RenameHook() = std::move(hook);
}

bool ReplaceFileContents(const std::string& hostPath, std::string_view contents) {
    if (hostPath.empty())
        return false;
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(hostPath.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || ::access(hostPath.c_str(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }

    std::string pattern = hostPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    const auto rename = RenameHook() ? RenameHook() : RenameFunction(std::rename);
    if (!written || !closed || rename(name.data(), hostPath.c_str()) != 0) {
        ::unlink(name.data());
        return false;
    }
    SyncFolderOf(hostPath);
    return true;
}
