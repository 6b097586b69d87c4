#include "fixdb/TextFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#include "feedback/Exceptions.h"

namespace fs = std::filesystem;

namespace {

// The system's error number of the failure just seen, or EIO when the library left none.
int LastError() {
    return errno != 0 ? errno : EIO;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The program's temporary files are named ".~tlc" and ten hex digits.
constexpr std::string_view TemporaryPrefix = ".~tlc";
constexpr std::size_t TemporaryDigits = 10;

bool IsTemporaryName(std::string_view name) {
    if (name.size() != TemporaryPrefix.size() + TemporaryDigits || !name.starts_with(TemporaryPrefix))
        return false;
    return std::all_of(name.begin() + TemporaryPrefix.size(), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A new file in the target's folder that receives the content before it replaces the target. Its writer
// holds a lock on it for as long as it lives, so that a file of this kind that nobody holds is known to
// be left behind by a writer that was killed. The file is removed by the destructor unless it was
// renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& folder) {
        std::random_device seed;
        std::mt19937_64 random(seed());
        static constexpr char Digits[] = "0123456789abcdef";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name(TemporaryPrefix);
            for (uint64_t bits = random(), k = 0; k < TemporaryDigits; ++k, bits >>= 4)
                name += Digits[bits & 15];
            const fs::path candidate = folder / name;
            errno = 0;
            // O_EXCL: fails when the name exists, so no other file is ever overwritten.
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno != EEXIST)
                    throw InOutError(LastError());
                continue;
            }
            // Between the creation and the lock another writer may have taken the file for a stale one
            // and removed it: then the name no longer leads to this file, and another name is tried.
            struct stat opened {};
            struct stat named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                ::lstat(candidate.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
                opened.st_dev == named.st_dev) {
                path_ = candidate;
                fd_ = fd;
                return;
            }
            ::close(fd);
        }
        throw InOutError(EEXIST);
    }
    ~TemporaryFile() {
        if (!renamed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
        ::close(fd_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& Path() const { return path_; }

    // Replaces target with this file in one step.
    void RenameOver(const fs::path& target) {
        std::error_code ec;
        fs::rename(path_, target, ec);
        if (ec)
            throw InOutError(ec.value());
        renamed_ = true;
    }

private:
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Removes the temporary files of this program in folder that belong to this user and that no writer
// holds: the ones a killed save left behind. keep is the caller's own. Whatever cannot be removed stays.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& keep) {
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const fs::path& path = entry->path();
        if (!IsTemporaryName(path.filename().native()) || path == keep)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// The name that path finally stands for, with its symbolic links followed, also when the last one
// points to no file yet: writing there creates the file the link names.
fs::path FollowLinks(fs::path path) {
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec))
            return path;
        if (hops == 40)
            throw InOutError(ELOOP);
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            throw InOutError(ec.value());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

// Waits until the content of the file at path is on the disk, so that the rename over the target never
// leaves a file whose data was lost in a crash. Raises InOutError when the system reports a failure.
void SyncToDisk(const fs::path& path) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw InOutError(LastError());
    errno = 0;
    const bool synced = ::fsync(fd) == 0;
    const int code = LastError();
    ::close(fd);
    if (!synced)
        throw InOutError(code);
}

} // namespace

std::ifstream OpenForReading(const std::string& fileName) {
    // A folder opens like a file here and only fails on the first read: refuse it as the old platform did.
    if (IsFolder(fileName))
        throw InOutError(EACCES);
    errno = 0;
    std::ifstream in(fileName, std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw InOutError(LastError());
    return in;
}

bool ReadTextLine(std::istream& in, std::string& line, std::size_t keep) {
    using Traits = std::char_traits<char>;
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    const auto failed = [&in] {
        try {
            in.setstate(std::ios::badbit);
        } catch (...) {
            // A stream that throws on badbit: the false result says enough.
        }
        return false;
    };
    if (buffer == nullptr || in.bad() || (in.fail() && !in.eof()))
        return failed();
    try {
        if (in.eof() || Traits::eq_int_type(buffer->sgetc(), Traits::eof())) {
            in.setstate(std::ios::eofbit);
            return true;
        }
        // getline scans the stream's buffer for the line end. It gets room for one character beyond
        // `keep`, so that a CR ending a line of exactly `keep` characters is seen and dropped.
        line.resize(keep + 2);
        in.getline(line.data(), static_cast<std::streamsize>(line.size()), '\n');
        if (in.bad())
            return failed();
        const auto extracted = static_cast<std::size_t>(in.gcount());
        bool whole = true; // the whole line is in `line`
        std::size_t length = extracted;
        if (in.eof()) {
            in.clear(in.rdstate() & ~std::ios::failbit);
        } else if (in.fail()) {
            // Longer than the room: skip the rest of the line.
            whole = false;
            length = keep + 1;
            in.clear(in.rdstate() & ~std::ios::failbit);
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            if (in.bad())
                return failed();
        } else {
            --length; // the LF was extracted, not stored
        }
        line.resize(length);
        if (whole && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > keep)
            line.resize(keep);
        if (!in.eof() && Traits::eq_int_type(buffer->sgetc(), Traits::eof()))
            in.setstate(std::ios::eofbit);
    } catch (...) {
        // The file buffer reports read errors of the system by throwing.
        return failed();
    }
    return true;
}

void WriteTextLine(std::ostream& out, std::string_view text) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.write("\r\n", 2);
    if (!out)
        throw InOutError(LastError());
}

namespace {

// Writes the whole content into the file at path, opened with mode, and waits until it is on the disk
// (for a plain file: a device or pipe has no disk to wait for).
void WriteAndSync(const fs::path& path, std::ios::openmode mode,
                  const std::function<void(std::ostream&)>& writeContent, bool plainFile = true) {
    errno = 0;
    std::ofstream out(path, mode | std::ios::binary);
    if (!out.is_open())
        throw InOutError(LastError());
    writeContent(out);
    errno = 0;
    out.flush();
    if (!out)
        throw InOutError(LastError());
    errno = 0;
    out.close();
    if (out.fail())
        throw InOutError(LastError());
    if (plainFile)
        SyncToDisk(path);
}

// Gives the new file the owner, group and permissions of the old one, as far as the process may: a
// process that may not give a file away still keeps the group when it belongs to it.
void TakeOwnerAndMode(const fs::path& file, const struct stat& old) {
    if (::chown(file.c_str(), old.st_uid, old.st_gid) != 0 &&
        ::chown(file.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither: the new file keeps the process's owner and group.
    }
    // After chown, which clears the set-id bits. A failure leaves the new file's default permissions.
    if (::chmod(file.c_str(), old.st_mode & 07777) != 0) {
    }
}

bool IsAccessDenied(int code) {
    return code == EACCES || code == EPERM || code == EROFS;
}

// Writes size bytes of data at offset of the file fd, however many calls it takes. Returns false with
// errno set when the system refuses.
bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

// Reads the whole file fd of size bytes. Returns false when it cannot be read.
bool ReadAll(int fd, std::string& content, std::size_t size) {
    content.resize(size);
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(fd, content.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Overwrites the plain file at target with the new content where no new file can be made beside it, so
// that a failure leaves the old content in place: the whole new content is made before the file is
// touched, the room it needs is reserved before a byte of it is written, and if a write fails all the
// same, the old content, read beforehand, is written back. Only a process killed during the write itself
// can leave a file of old and new parts.
void WriteInPlace(const fs::path& target, const std::function<void(std::ostream&)>& writeContent) {
    std::ostringstream made(std::ios::out | std::ios::binary);
    writeContent(made);
    const std::string content = std::move(made).str();

    errno = 0;
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    const bool readable = fd >= 0;
    if (!readable)
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw InOutError(LastError());
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw InOutError(LastError());
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    // A file the user may write but not read cannot be put back: it still gets the reserved room.
    std::string old;
    const bool restorable = readable && ReadAll(fd, old, oldSize);

    if (content.size() > oldSize) {
        // Reserving changes no byte of the old content; a refusal leaves the file at its old length.
        const int refused = ::posix_fallocate(fd, 0, static_cast<off_t>(content.size()));
        if (refused != 0) {
            if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
                // The file keeps the old content followed by reserved zeros.
            }
            throw InOutError(refused);
        }
    }
    errno = 0;
    if (WriteAllAt(fd, content.data(), content.size(), 0) &&
        ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0)
        return;
    const int code = LastError();
    if (restorable && WriteAllAt(fd, old.data(), old.size(), 0) &&
        ::ftruncate(fd, static_cast<off_t>(oldSize)) == 0)
        ::fsync(fd);
    throw InOutError(code);
}

} // namespace

void WriteFileReplacing(const std::string& fileName, const std::function<void(std::ostream&)>& writeContent) {
    const fs::path target = FollowLinks(fileName);

    struct stat old {};
    errno = 0;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw InOutError(LastError());
    if (exists) {
        if (S_ISDIR(old.st_mode))
            throw InOutError(EACCES);
        // Refused as opening it for writing would be: a file the user may not write stays as it is.
        errno = 0;
        const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw InOutError(LastError());
        ::close(fd);
        // A device or a pipe is written to, never replaced by a plain file.
        if (!S_ISREG(old.st_mode)) {
            WriteAndSync(target, std::ios::out, writeContent, false);
            return;
        }
    }

    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::optional<TemporaryFile> temporary;
    try {
        temporary.emplace(folder);
    } catch (const InOutError& e) {
        // A folder that takes no new file: a file that may be written is written in place.
        if (!exists || !IsAccessDenied(e.Code()))
            throw;
        WriteInPlace(target, writeContent);
        return;
    }
    RemoveStaleTemporaries(folder, temporary->Path());
    WriteAndSync(temporary->Path(), std::ios::out | std::ios::trunc, writeContent);
    if (exists)
        TakeOwnerAndMode(temporary->Path(), old);
    temporary->RenameOver(target);
}
