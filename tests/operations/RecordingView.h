#pragma once
// Test doubles of the window side: a log view that keeps what it was last told to paint, and a sound
// service that writes what it plays into the same event list, so the order of the two shows; and the
// fixture of the tests of the commands that log: a store, and a log shown in such a view.

#include <string>
#include <vector>

#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "operations/LogList.h"
#include "tests/support/CoreFixture.h"

class RecordingView : public LogView {
public:
    void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& lineText) override {
        Line1 = line1;
        Line2 = line2;
        Line3 = line3;
        LineText = lineText;
        Events.push_back("show " + lineText);
    }
    void EnableNextFix(bool enabled) override {
        NextFix = enabled;
        Events.push_back(enabled ? "next on" : "next off");
    }

    std::string Line1, Line2, Line3, LineText;
    bool NextFix = false;
    std::vector<std::string> Events;
};

class RecordingSound : public SoundService {
public:
    explicit RecordingSound(std::vector<std::string>& events) : events_(events) {}
    void Stop() override {}
    void PlayAsync(const std::string& fileName) override { events_.push_back("play " + fileName); }

private:
    std::vector<std::string>& events_;
};

// The started core at its defaults, a store, and a log shown in a RecordingView whose events also list
// the cues played.
class LoggingTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        log.SetView(&view);
        SetSoundService(&sound);
    }
    void TearDown() override {
        SetSoundService(nullptr);
        log.SetView(nullptr);
        CoreTest::TearDown();
    }

    // Adds the fix name at geocentric latitude lat and longitude lon (degrees); returns its position.
    int Add(const std::string& name, long double lat, long double lon) {
        FixRecord r;
        SetFix(VectorFromGeocentric(lat * Pi / 180, lon * Pi / 180), name, r);
        fixes.Add(r);
        return fixes.Count();
    }

    TFixDB fixes;
    RecordingView view;
    RecordingSound sound{view.Events};
    WinLogDB log;
};
