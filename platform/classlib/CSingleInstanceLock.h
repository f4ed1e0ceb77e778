// Lets one process of a user run a program at a time: an exclusive lock (flock) on the file
// "<name>.lock" in $XDG_RUNTIME_DIR, or "<name>-<uid>.lock" in the temporary folder when that
// is not set. The system drops the lock when its process ends, however it ends, so a lock file
// left behind holds nothing. Programs started by the holder do not inherit the lock.
//
// A program that finds the lock held can ask the holder to show itself: the holder listens on
// a named pipe beside the lock file ("<name>.show"), which it makes when it takes the lock and
// removes when it lets it go.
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
    // Asks the holder of the lock, when another holds it, to show itself. False when this
    // object holds the lock or the holder does not listen.
    bool AskHolderToShow() const;
    // The holder: whether another program has asked it to show itself since the last call.
    bool TakeShowRequest();
    // The lock file of a name.
    static std::string PathOf(const char* name);

private:
    int m_fd = -1;
    bool m_bHeldElsewhere = false;
    // The named pipe of the requests to show; the holder reads it.
    std::string m_requestPath;
    int m_requestFd = -1;
};
