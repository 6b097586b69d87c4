// The status-file reader on any file: no crash, and what it read (all of it, or what it had read when it
// failed) is written as a status that reads back without a failure to the same settings, fixes and
// log, the second write byte for byte the first.

#include <memory>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "feedback/Exceptions.h"
#include "fixdb/FixDB.h"
#include "mainwin/StatusFile.h"
#include "operations/LogList.h"

namespace {

// A window without windows: the setters store the settings, the list calls do nothing.
class BareWindow : public StatusWindow {
public:
    TFixDB& StatusFixes() override { return fixes; }
    TLogList& StatusLog() override { return log; }
    void SetAngleFormat(uint8_t code) override { DisplaySettings.AngleFormat = code; }
    void SetHighAccuracy(bool on) override { DisplaySettings.HighAccuracy = on; }
    void SetDistanceUnit(uint8_t code) override { DisplaySettings.DistanceUnit = code; }
    void SetSound(bool on) override { DisplaySettings.SoundOn = on; }
    void SetBalloonHints(bool on) override { DisplaySettings.BalloonHints = on; }
    void SetPlusQuadrant(uint8_t code) override { DisplaySettings.PlusQuadrant = code; }
    void ShowStoredIndicators() override {}
    void SetListUpdatesEnabled(bool) override {}
    void RefreshFixList(int) override {}
    void ShowLoadFailure(const std::exception&) override {}

    TFixDB fixes;
    TLogList log;
};

std::string Written(const BareWindow& window) {
    std::ostringstream out;
    WriteStatus(out, DisplaySettings, window.fixes, window.log);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the settings in force before the file's own settings line is read; they
    // stay where that line cannot be read.
    if (size < 1)
        return 0;
    SettingsFrom(data[0]);
    const std::string file(TextOf(data, size));

    BareWindow first;
    try {
        std::istringstream in(file);
        ReadStatus(in, first);
    } catch (const Exception&) {
        // What was read before the failure stays, and is what is written below.
    }
    const std::string saved = Written(first);

    ResetDisplaySettings();
    BareWindow second;
    try {
        std::istringstream in(saved);
        ReadStatus(in, second);
    } catch (const Exception&) {
        Check(false, "a written status reads back without a failure");
    }
    Check(Written(second) == saved, "the second write of a status is byte for byte the first");
    Check(second.fixes.Count() == first.fixes.Count(), "a written status reads back as many fixes");
    Check(second.log.Count() == first.log.Count(), "a written status reads back as many log records");
    for (int n = 1; n <= first.log.Count(); ++n)
        for (int k = 1; k <= 3; ++k)
            Check(second.log.GetLine(n, k) == first.log.GetLine(n, k), "a log line reads back as it was");
    return 0;
}
