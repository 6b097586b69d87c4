#pragma once
// One running Tellarc per user. The first instance holds an exclusive lock on a file in the user's
// runtime folder for its whole run; a later start finds the lock held and ends. The system drops the
// lock with its holder, however the holder ends, so an instance that crashed or was killed leaves
// nothing that keeps the next one from starting. The file names its holder's process for the curious.

#include <QString>

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (it is the only instance); false when another running
    // instance holds it or the lock cannot be made. Never waits.
    bool TryAcquire();
    bool Held() const;

    // The lock file: "tellarc.lock" in the per-user runtime folder, or in the temporary folder under a
    // name carrying the user's id when the system has no runtime folder.
    static QString LockPath();

private:
    int fd_ = -1; // the locked file while held
};
