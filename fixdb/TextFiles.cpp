#include "fixdb/TextFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Creates a new, empty file beside target whose name nobody else uses, and returns its path.
fs::path CreateTemporaryBeside(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    static constexpr char Digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".~";
        for (uint64_t bits = random(), k = 0; k < 12; ++k, bits >>= 4)
            suffix += Digits[bits & 15];
        fs::path candidate = target;
        candidate += suffix;
        errno = 0;
        // "x": fails when the name exists, so no other file is ever overwritten.
        if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            if (std::fclose(file) != 0) {
                const int code = LastError();
                std::error_code ignored;
                fs::remove(candidate, ignored);
                throw InOutError(code);
            }
            return candidate;
        }
        if (errno != EEXIST)
            throw InOutError(LastError());
    }
    throw InOutError(EEXIST);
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

void WriteFileReplacing(const std::string& fileName, const std::function<void(std::ostream&)>& writeContent) {
    fs::path target(fileName);
    {
        std::error_code ec;
        if (fs::is_symlink(target, ec)) {
            const fs::path resolved = fs::canonical(target, ec);
            if (!ec)
                target = resolved;
        }
    }
    if (IsFolder(target))
        throw InOutError(EACCES);

    const fs::path temporary = CreateTemporaryBeside(target);
    try {
        errno = 0;
        std::ofstream out(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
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
        SyncToDisk(temporary);

        std::error_code ec;
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(temporary, old.permissions(), ec);
        fs::rename(temporary, target, ec);
        if (ec)
            throw InOutError(ec.value());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}
