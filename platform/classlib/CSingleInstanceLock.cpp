#include "platform/classlib/CSingleInstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

CSingleInstanceLock::CSingleInstanceLock(const char* name) {
    const std::string path = PathOf(name);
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
    }
}

CSingleInstanceLock::~CSingleInstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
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
