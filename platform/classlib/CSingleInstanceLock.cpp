#include "platform/classlib/CSingleInstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "<name>.show" beside "<name>.lock" (or "<name>-<uid>.show" beside "<name>-<uid>.lock").
std::string RequestPathOf(const std::string& lockPath) {
    return lockPath.substr(0, lockPath.size() - std::strlen(".lock")) + ".show";
}

} // namespace

CSingleInstanceLock::CSingleInstanceLock(const char* name) {
    const std::string path = PathOf(name);
    m_requestPath = RequestPathOf(path);
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        std::fprintf(stderr, "The lock file %s cannot be made (%s); another copy may start.\n",
                     path.c_str(), std::strerror(errno));
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_bHeldElsewhere = errno == EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // A pipe left by a holder that did not end cleanly is made anew. Without one the program
    // runs all the same; it only cannot be asked to show itself.
    ::unlink(m_requestPath.c_str());
    if (::mkfifo(m_requestPath.c_str(), 0600) == 0)
        m_requestFd = ::open(m_requestPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

CSingleInstanceLock::~CSingleInstanceLock() {
    if (m_requestFd >= 0) {
        ::close(m_requestFd);
        ::unlink(m_requestPath.c_str());
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CSingleInstanceLock::AskHolderToShow() const {
    if (!m_bHeldElsewhere)
        return false;
    // Opening a pipe to write without waiting fails while nobody reads it.
    const int fd = ::open(m_requestPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat file {};
    const char request = 1;
    const bool asked =
        ::fstat(fd, &file) == 0 && S_ISFIFO(file.st_mode) && ::write(fd, &request, 1) == 1;
    ::close(fd);
    return asked;
}

bool CSingleInstanceLock::TakeShowRequest() {
    if (m_requestFd < 0)
        return false;
    bool asked = false;
    char requests[64];
    while (::read(m_requestFd, requests, sizeof requests) > 0)
        asked = true;
    return asked;
}

std::string CSingleInstanceLock::PathOf(const char* name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return (std::filesystem::path(runtime) / (std::string(name) + ".lock")).string();
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    return (folder / (std::string(name) + "-" + std::to_string(::getuid()) + ".lock")).string();
}
