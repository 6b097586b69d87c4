#include "fixdb/TextFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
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
    if (buffer == nullptr || in.bad()) {
        in.setstate(std::ios::badbit);
        return false;
    }
    bool failed = false;
    try {
        // One character beyond `keep` is collected, so that a CR ending a line of exactly `keep`
        // characters is seen and dropped.
        std::size_t length = 0;
        bool lastWasCR = false;
        bool atEnd = false;
        for (;;) {
            const Traits::int_type c = buffer->sbumpc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                atEnd = true;
                break;
            }
            if (c == '\n')
                break;
            ++length;
            lastWasCR = c == '\r';
            if (line.size() <= keep)
                line.push_back(Traits::to_char_type(c));
        }
        if (lastWasCR && line.size() == length)
            line.pop_back();
        if (line.size() > keep)
            line.resize(keep);
        if (!atEnd)
            atEnd = Traits::eq_int_type(buffer->sgetc(), Traits::eof());
        if (atEnd)
            in.setstate(std::ios::eofbit);
    } catch (...) {
        // The file buffer reports read errors of the system by throwing.
        failed = true;
    }
    if (failed) {
        try {
            in.setstate(std::ios::badbit);
        } catch (...) {
            // A stream that throws on badbit: the false result says enough.
        }
        return false;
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
