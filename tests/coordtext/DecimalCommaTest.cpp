// The texts of numbers, angles and distances stay the same when the C library and the C++ global
// locale use a decimal comma, as they do once a Qt application has set them from the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "coordtext/AngleText.h"
#include "coordtext/FixRecord.h"
#include "coordtext/NumberText.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"

namespace {

// Every text the coordinate code writes, and what its readers make of a few texts, as one list.
std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    const long double angle = 52.229676L * RadiansPerDegree;
    for (uint8_t format = 0; format <= 3; ++format) {
        DisplaySettings.AngleFormat = format;
        texts.push_back(FormatAngle(angle, false));
        texts.push_back(FormatAngle(angle, true));
    }
    for (const bool high : {false, true}) {
        DisplaySettings.HighAccuracy = high;
        texts.push_back(FormatAzimuth(-1));
        for (uint8_t unit = 0; unit <= 3; ++unit) {
            DisplaySettings.DistanceUnit = unit;
            texts.push_back(FormatDistance(0.1L, true));
        }
    }
    texts.push_back(FixedText(1234567.125L, 12, 3));
    texts.push_back(FixedText(0x1p70L + 0x1p10L, 0, 2));
    for (const char* text : {"52.5", "2.5e-2", "52,5", "1E3"}) {
        long double value = -1;
        const bool ok = ReadReal(text, value);
        texts.push_back(std::string(text) + (ok ? " -> " + FixedText(value, 0, 6) : " rejected"));
    }
    for (const char* text : {"52\\30.5'", "52.5N", "52,5N"}) {
        const auto value = ParseAngle(text, false);
        texts.push_back(std::string(text) + (value ? " -> " + FixedText(*value, 0, 12) : " rejected"));
    }
    FixRecord record;
    const bool ok = ParseLatLon("52.229676N 21.012229E", record);
    texts.push_back(ok ? FixedText(record.Position.x, 0, 15) + FixedText(record.Position.z, 0, 15)
                       : "failed");
    ResetDisplaySettings();
    return texts;
}

// A folder of this process for a compiled locale; removed when the program ends.
const std::filesystem::path& LocaleFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tellarc-comma-locale-" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Switches the C library and the C++ global locale to an installed locale with a decimal comma. When the
// system has none, a German locale is compiled from the system's locale sources into a temporary folder
// and found through LOCPATH. Returns false when neither is possible.
bool UseDecimalCommaLocale() {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
            std::locale::global(std::locale(name));
            return true;
        }
    }
    const std::filesystem::path& dir = LocaleFolder();
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1)
        return false;
    setenv("LOCPATH", dir.c_str(), 1);
    // Only the C library's locale, as a Qt application sets it: glibc's newlocale, under the C++ locale,
    // leaks its search path when LOCPATH is set, which the leak checker of the sanitizer build reports.
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr && *std::localeconv()->decimal_point == ',';
}

class DecimalComma : public CoreTest {};

TEST_F(DecimalComma, TextsAreTheSameUnderACommaLocale) {
    std::setlocale(LC_ALL, "C");
    const std::vector<std::string> plain = AllTexts();

    if (!UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef could not make one";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5") << "the comma locale is not in effect";

    const std::vector<std::string> comma = AllTexts();
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    ASSERT_EQ(plain.size(), comma.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(comma[i], plain[i]);
    for (const std::string expected : {" 52\\13.78'", "5.73\\", "636.744 km", "-57.296\\",
                                       "52.5 -> 52.500000", "52,5 rejected", " 1234567.125"}) {
        EXPECT_NE(std::find(plain.begin(), plain.end(), expected), plain.end()) << expected;
    }
}

} // namespace
