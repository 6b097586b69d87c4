#pragma once
// Shared helpers of the fix database tests, besides the fixes of tests/FixMaking.h: angles in degrees,
// failures and their messages, files in a fresh temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ios>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"
#include "tests/FixMaking.h"

inline long double RadiansOf(long double degrees) {
    return degrees * RadiansPerDegree;
}
inline long double DegreesOf(long double radians) {
    return radians * DegreesPerRadian;
}

// The names of fixes 1 to Count, in order.
inline std::vector<std::string> NamesOf(const TFixDB& store) {
    std::vector<std::string> names;
    for (int i = 1; i <= store.Count(); ++i)
        names.push_back(store.At(i).Name);
    return names;
}

// The message of the Exception that call raises, or a note that it raised none.
template <typename Call> std::string FailureText(Call&& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// The message of what call raises while a file may grow to at most `bytes`: writes beyond fail part
// way, as on a full disk.
template <typename Call> std::string FailureTextWithFileLimit(rlim_t bytes, Call&& call) {
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return "(no file size limit)";
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    std::string message = setrlimit(RLIMIT_FSIZE, &limited) == 0 ? FailureText(call) : "(no file size limit)";
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return message;
}

// Every test starts from the start-up defaults with the message table filled.
class FixdbTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCore();
        ResetDisplaySettings();
    }
    void TearDown() override { ResetDisplaySettings(); }
};

// The same with a fresh folder of its own, removed afterwards.
class FixFolderTest : public FixdbTest {
protected:
    void SetUp() override {
        FixdbTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the same test in other builds, at the same time, apart.
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("tellarc-fixdb-") + std::to_string(getpid()) + "-" + info->test_suite_name() +
                   "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        FixdbTest::TearDown();
    }

    std::string PathOf(std::string_view name) const { return (folder_ / name).string(); }

    void WriteBytes(std::string_view name, std::string_view bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadBytes(std::string_view name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names of the entries of the folder, to see that no temporary file was left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

// A file buffer that hands out its text and then fails as a broken disk does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};
