/*
 * Replaces whole files by writing a mkstemp file beside the target, syncing it, renaming it over
 * the target, and then syncing the folder. Old unfinished temporary files are swept before each
 * replacement. The rename step goes through a hook kept in a function-local static, which tests
 * may set.
 */
#include "platform/win32/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

RenameFunction& RenameHook() {
    // Empty until SetAtomicRenameHook sets it; empty means std::rename is used.
    static RenameFunction hook;
    return hook;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        // Interrupted writes are retried, and short writes continue with the rest.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so ENOSPC is given for the caller to see.
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here changes nothing that readers see.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The trailing slash is kept: "a/b" gives "a/", and "/x" gives "/".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void RemoveStaleReplacements(const std::string& hostPath) {
    namespace fs = std::filesystem;
    const fs::path target(hostPath);
    const std::string prefix = target.filename().string() + ".";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Files last written more than a minute ago count as abandoned.
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    // Any error reading the folder ends the sweep silently.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Matches the mkstemp names: for "save.dat", "save.dat." followed by exactly six letters
        // or digits.
        const bool temporary =
            name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + long(prefix.size()), name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        std::error_code ignored;
        if (temporary && it->is_regular_file(ignored) && it->last_write_time(ignored) < stale)
            fs::remove(it->path(), ignored);
    }
}

void SetAtomicRenameHook(RenameFunction hook) {
    RenameHook() = std::move(hook);
}

bool ReplaceFileContents(const std::string& hostPath, std::string_view contents) {
    if (hostPath.empty()) {
        errno = ENOENT;
        return false;
    }
    mode_t mode = 0644;
    struct stat old {};
    // A new file gets mode 0644; an existing one must be a writable regular file and keeps its
    // permission bits.
    if (::stat(hostPath.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        if (::access(hostPath.c_str(), W_OK) != 0)
            return false;
        mode = old.st_mode & 07777;
    }
    RemoveStaleReplacements(hostPath);

    std::string pattern = hostPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file with mode 0600, so the kept mode is applied before the sync.
    const bool written = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // The first errno is captured before close can overwrite it.
    int failure = written ? 0 : errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    const auto rename = RenameHook() ? RenameHook() : RenameFunction(std::rename);
    // Cleared so that a hook returning failure without setting errno is reported as EIO.
    errno = 0;
    if (!failure && rename(name.data(), hostPath.c_str()) != 0)
        failure = errno ? errno : EIO;
    if (failure) {
        ::unlink(name.data());
        errno = failure;
        return false;
    }
    // Its result is ignored, since the rename has already happened.
    SyncFolderOf(hostPath);
    return true;
}
