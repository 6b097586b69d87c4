#include "mainwin/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
    // The file stays: removing it could let a start that has just opened it lock a file nobody else sees.
    if (fd_ >= 0)
        ::close(fd_);
}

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
    const QByteArray path = QFile::encodeName(LockPath());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const std::string holder = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, holder.data(), holder.size(), 0) < 0) {
        // The name of the holder is a courtesy: the lock holds without it.
    }
    fd_ = fd;
    return true;
}

bool SingleInstance::Held() const {
    return fd_ >= 0;
}
