#pragma once
// One running Tellarc per user. The first instance holds a lock file in the user's runtime folder for
// its whole run; a later start finds the lock held and ends. A lock left behind by an instance that
// crashed or was killed is taken over at once: the lock records its holder's process, and a lock whose
// holder no longer runs counts as stale.

#include <QLockFile>
#include <QString>
#include <memory>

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
    std::unique_ptr<QLockFile> lock_;
};
