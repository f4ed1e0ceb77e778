// Lets one process of a user run a program at a time: an exclusive lock (flock) on the file
// "<name>.lock" in $XDG_RUNTIME_DIR, or "<name>-<uid>.lock" in the temporary folder when that
// is not set. The system drops the lock when its process ends, however it ends, so a lock file
// left behind holds nothing. Programs started by the holder do not inherit the lock.
#pragma once

#include <string>

class CSingleInstanceLock {
public:
    // Takes the lock if no other process (or other lock object) holds it. When the lock file
    // cannot be made, a warning goes to standard error and the program may run.
    explicit CSingleInstanceLock(const char* name);
    // Releases the lock.
    ~CSingleInstanceLock();
    CSingleInstanceLock(const CSingleInstanceLock&) = delete;
    CSingleInstanceLock& operator=(const CSingleInstanceLock&) = delete;

    // Another holder has the lock: this program must not run.
    bool IsHeldElsewhere() const { return m_bHeldElsewhere; }
    // The lock file of a name.
    static std::string PathOf(const char* name);

private:
    int m_fd = -1;
    bool m_bHeldElsewhere = false;
};
