#pragma once
// Files for the tests of the readers and writers: a fixture with a fresh folder of its own for each test,
// and a file buffer that breaks part way.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/CoreFixture.h"

// The core at its defaults, with a fresh folder of the test's own, removed afterwards.
class FolderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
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
        CoreTest::TearDown();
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
