#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "feedback/Cues.h"
#include "feedback/Exceptions.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "fixdb/RouteFile.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "geodesy/Vector.h"
#include "operations/Dispatch.h"
#include "operations/Startup.h"
#include "tests/support/FixMaking.h"

namespace {

TEST(Startup, NumbersTheTenMessagesThenTheRoutesAndTheRouteFilesAndFillsTheCues) {
    StartCore();
    StartCore(); // a second call adds nothing
    struct Entry {
        const int16_t& id;
        int number;
        std::string text;
    };
    const Entry entries[] = {
        {msgUndefined, 0, "Undefined error"},
        {msgNullVector, 1, "Cannot normalize a null vector"},
        {msgSameOrOpposing, 2, "Same or opposing fixes"},
        {msgPoles, 3, "Poles not allowed here"},
        {msgIllegalName, 4, "Illegal fix name"},
        {msgFixFileRead, 5, "Error reading fix file"},
        {msgFixFileWrite, 6, "Error writing fix file"},
        {msgNameUsed, 7, "This fix name is already used"},
        {msgDistTooLarge, 8, "Distance too large (>pi)"},
        {msgIllegalAzimuth, 9, "Illegal azimuth value (>2pi)"},
        {msgIllegalSpacing, 10, "Illegal spacing (<=0 or >10000 points)"},
        {msgIllegalMeridianStep, 11, "Illegal meridian step (<=0 or >10000)"},
        {msgRhumbPastPole, 12, "Rhumb line cannot pass a pole"},
        {msgEmptyRoute, 13, "The route has no points"},
    };
    EXPECT_EQ(MessageCount(), 14);
    for (const Entry& e : entries) {
        EXPECT_EQ(e.id, e.number) << e.text;
        EXPECT_EQ(MessageText(e.number), e.text);
    }
    EXPECT_EQ(CueCount(), 4); // their order and files: CuesTest
}

// Saves a store larger than the file-size limit into file and ends the process: with 0 when the save
// failed with the system's "File too large", with 1 when it failed otherwise or did not fail.
[[noreturn]] void SavePastTheFileSizeLimit(const std::string& file) {
    StartCore();
    TFixDB store;
    for (int i = 0; i < 1000; ++i)
        store.Add(MakeFix("NAME", 1, 2));
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string message;
    try {
        store.SaveToFile(file);
    } catch (const Exception& e) {
        message = e.Message();
    }
    std::filesystem::remove(file);
    std::exit(message == "I/O error 27" ? 0 : 1);
}

// A save past the file-size limit fails with the system's error and the program goes on; without the
// core's start-up the system ends the process at the first write past the limit.
TEST(StartupDeathTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("tellarc-limit-" + std::to_string(getpid()) + ".fix"))
            .string();
    EXPECT_EXIT(SavePastTheFileSizeLimit(file), ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(file);
}

} // namespace
