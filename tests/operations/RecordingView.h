#pragma once
// Test doubles of the window side: a log view that keeps what it was last told to paint, and a sound
// service that writes what it plays into the same event list, so the order of the two shows.

#include <string>
#include <vector>

#include "feedback/Cues.h"
#include "operations/LogList.h"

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
