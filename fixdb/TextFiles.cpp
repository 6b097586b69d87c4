#include "fixdb/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <random>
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

// Creates a new, empty file in folder whose name nobody else uses, and returns its path. The name is
// short and does not depend on the target's, so a target name of any legal length leaves room for it.
fs::path CreateTemporaryIn(const fs::path& folder) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    static constexpr char Digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".~tlc";
        for (uint64_t bits = random(), k = 0; k < 10; ++k, bits >>= 4)
            name += Digits[bits & 15];
        const fs::path candidate = folder / name;
        errno = 0;
        // O_EXCL: fails when the name exists, so no other file is ever overwritten.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            throw InOutError(LastError());
    }
    throw InOutError(EEXIST);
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

    fs::path temporary;
    try {
        temporary = CreateTemporaryIn(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    } catch (const InOutError& e) {
        // A folder that takes no new file: a file that may be written is written in place.
        if (!exists || !IsAccessDenied(e.Code()))
            throw;
        WriteAndSync(target, std::ios::out | std::ios::trunc, writeContent);
        return;
    }
    try {
        WriteAndSync(temporary, std::ios::out | std::ios::trunc, writeContent);
        if (exists)
            TakeOwnerAndMode(temporary, old);
        std::error_code ec;
        fs::rename(temporary, target, ec);
        if (ec)
            throw InOutError(ec.value());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}
