// The progress of long loads and saves: a read through ProgressInput gives the file's bytes and counts
// them, a cancel ends a load with WorkCancelled in every format, a save counts its fixes, and a status read
// apart from the window leaves the thread's settings as they were while its fixes are read under the
// file's latitude definition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "fixdb/WorkProgress.h"
#include "mainwin/StatusFile.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FixMaking.h"

namespace {

class WorkProgressTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tellarc-progress-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        CoreTest::TearDown();
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

void Fill(TFixDB& store, int count) {
    for (int i = 0; i < count; ++i)
        store.Add(MakeFix("F" + std::to_string(i), (i % 170) - 85 + 0.5, (i % 350) - 175 + 0.25));
}

TEST_F(WorkProgressTest, InputCountsEveryByteAndStopsOnCancel) {
    std::string text;
    for (int i = 0; i < 300000; ++i)
        text += char('a' + i % 26);
    std::istringstream source(text);
    WorkProgress progress;
    ProgressInput counted(*source.rdbuf(), progress);
    std::istream in(&counted);
    std::string first(1000, '\0');
    in.read(first.data(), 1000);
    EXPECT_EQ(first, text.substr(0, 1000));
    EXPECT_EQ(progress.Done(), ProgressInput::Block);
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first + rest, text);
    EXPECT_EQ(progress.Done(), text.size());

    std::istringstream again(text);
    WorkProgress cancelled;
    ProgressInput stopped(*again.rdbuf(), cancelled);
    std::istream in2(&stopped);
    in2.get();
    cancelled.RequestCancel();
    std::string after((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after.size(), ProgressInput::Block - 1); // the block read, then the end
}

TEST_F(WorkProgressTest, LoadsCountAndCancelInEveryFormat) {
    TFixDB source;
    Fill(source, 20000);
    for (const char* name : {"many.fix", "many.gpx", "many.csv"}) {
        SCOPED_TRACE(name);
        WorkProgress written;
        source.WriteToFile(Path(name), &written);
        EXPECT_EQ(written.Done(), 20000u);
        EXPECT_EQ(written.Total(), 20000u);

        TFixDB whole;
        WorkProgress read;
        whole.ReadFromFile(Path(name), &read);
        EXPECT_EQ(whole.Count(), 20000);
        EXPECT_EQ(read.Done(), read.Total());
        EXPECT_GT(read.Total(), 0u);

        TFixDB stopped;
        WorkProgress cancelled;
        cancelled.RequestCancel();
        EXPECT_THROW(stopped.ReadFromFile(Path(name), &cancelled), WorkCancelled);
    }
}

TEST_F(WorkProgressTest, StatusReadKeepsTheThreadsSettings) {
    TFixDB fixes;
    fixes.Add(MakeFix("N45", 45, 10));
    TLogList log;
    log.Add("one", "two", "three");
    DisplaySettingsRecord written;
    written.EllipticLatitude = false; // the file's latitudes are on the sphere
    written.AngleFormat = 0;
    {
        std::ofstream out(Path("tellarc.inf"), std::ios::binary);
        WriteStatus(out, written, fixes, log);
    }
    // What a load on the window's thread reads, under the file's definition.
    DisplaySettings.EllipticLatitude = false;
    TFixDB expected;
    expected.LoadFromFile(Path("tellarc.inf")); // a fix file's reading of the same lines
    ResetDisplaySettings();

    StatusRead read;
    std::thread([&] {
        DisplaySettings = DisplaySettingsRecord{};
        ReadStatusFile(Path("tellarc.inf"), read);
        EXPECT_TRUE(DisplaySettings.EllipticLatitude); // put back
    }).join();
    EXPECT_TRUE(DisplaySettings.EllipticLatitude);
    EXPECT_EQ(DisplaySettings.AngleFormat, 2);
    ASSERT_TRUE(read.Opened && read.SettingsRead);
    EXPECT_FALSE(read.Failure);
    EXPECT_EQ(read.Settings[2], 0);
    ASSERT_EQ(read.Fixes.Count(), 1);
    // Line 3 of the file is the fix's line.
    EXPECT_EQ(read.Fixes.At(1).Position, expected.At(3).Position);
    EXPECT_EQ(read.Log.Count(), 1);
}

} // namespace
