#include "mainwin/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

QString SingleInstance::LockPath() {
    // Without XDG_RUNTIME_DIR Qt would invent a folder and warn about it on the console.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty() && QDir().mkpath(runtime))
            return QDir(runtime).filePath(QStringLiteral("tellarc.lock"));
    }
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return QDir(temp).filePath(QStringLiteral("tellarc-%1.lock").arg(static_cast<qulonglong>(getuid())));
}

bool SingleInstance::TryAcquire() {
    if (Held())
        return true;
    lock_ = std::make_unique<QLockFile>(LockPath());
    // Age alone never makes a lock stale: only a holder that no longer runs does.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    lock_.reset();
    return false;
}

bool SingleInstance::Held() const { return lock_ && lock_->isLocked(); }
