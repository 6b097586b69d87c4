/*
 * Checks what PlayCue does to the windows and to the sound service, and in which order. The
 * fixture installs a recording sound service and a paint hook that write into one list of strings,
 * so a test plays cues and compares the whole list. Both are taken out again when a test ends. The
 * tests cover the table of file names, one cue cutting off another, the cases that stay silent,
 * and playing without a service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/Cues.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"

namespace {

// Records every call in one event list, together with the window hook, so that the order of painting,
// stopping and starting shows. It also keeps track of what is sounding, the way the platform would:
// Stop silences, PlayAsync starts a file.
class RecordingSound : public SoundService {
public:
    explicit RecordingSound(std::vector<std::string>& events) : events_(events) {}
    void Stop() override {
        events_.push_back("stop");
        sounding_.clear();
    }
    void PlayAsync(const std::string& fileName) override {
        // A start with no stop before it leaves an extra entry, so a comparison of the whole list
        // fails.
        if (!sounding_.empty())
            events_.push_back("overlap " + sounding_);
        events_.push_back("play " + fileName);
        sounding_ = fileName;
    }
    const std::string& Sounding() const { return sounding_; }

private:
    std::vector<std::string>& events_;
    std::string sounding_;
};

class Cues : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SetSoundService(&sound);
        SetProcessMessagesHook([this] { events.push_back("paint"); });
    }
    void TearDown() override {
        // The service and the hook both refer to this fixture, so they are taken out before its
        // members are destroyed.
        SetSoundService(nullptr);
        SetProcessMessagesHook({});
        CoreTest::TearDown();
    }

    // Declared before sound, which keeps a reference to it.
    std::vector<std::string> events;
    RecordingSound sound{events};
};

using Events = std::vector<std::string>;

TEST_F(Cues, TableHoldsTheFourCuesInTheirFixedOrder) {
    EXPECT_EQ(CueCount(), 4);
    EXPECT_EQ(cueError, 1);
    EXPECT_EQ(cueInput, 2);
    EXPECT_EQ(cueQuestion, 3);
    EXPECT_EQ(cueDone, 4);
    EXPECT_EQ(CueFileName(cueError), "tlc_err.wav");
    EXPECT_EQ(CueFileName(cueInput), "tlc_inp.wav");
    EXPECT_EQ(CueFileName(cueQuestion), "tlc_que.wav");
    EXPECT_EQ(CueFileName(cueDone), "tlc_don.wav");
    // The numbers just outside 1 to 4 give an empty name.
    EXPECT_EQ(CueFileName(0), "");
    EXPECT_EQ(CueFileName(5), "");
}

TEST_F(Cues, WindowsPaintBeforeTheSoundStops) {
    PlayCue(cueDone);
    EXPECT_EQ(events, (Events{"paint", "stop", "play tlc_don.wav"}));
}

TEST_F(Cues, NewCueCutsOffTheOneStillSounding) {
    PlayCue(cueInput);
    ASSERT_EQ(sound.Sounding(), "tlc_inp.wav");
    PlayCue(cueError);
    // Repeating the same cue is not skipped: it stops and starts the file anew, which gives the
    // third group of three events.
    PlayCue(cueError);
    EXPECT_EQ(events, (Events{"paint", "stop", "play tlc_inp.wav", "paint", "stop", "play tlc_err.wav",
                              "paint", "stop", "play tlc_err.wav"}));
    EXPECT_EQ(sound.Sounding(), "tlc_err.wav");
}

TEST_F(Cues, SilentCasesTouchNeitherSoundNorWindows) {
    struct Case {
        const char* name;
        bool soundOn;
        int cue;
    };
    const Case cases[] = {
        {"cue 0", true, 0},
        {"cue past the table", true, 5},
        {"negative cue", true, -1},
        {"sound off, error cue", false, 1},
        {"sound off, done cue", false, 4},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that an entry is blamed on the case that made it.
        events.clear();
        DisplaySettings.SoundOn = c.soundOn;
        PlayCue(c.cue);
        EXPECT_TRUE(events.empty()) << c.name;
    }
    // Switching the sound on again plays the next cue as usual.
    DisplaySettings.SoundOn = true;
    PlayCue(cueQuestion);
    EXPECT_EQ(events, (Events{"paint", "stop", "play tlc_que.wav"}));
}

TEST_F(Cues, WithoutSoundServiceOnlyTheWindowsPaint) {
    SetSoundService(nullptr);
    PlayCue(cueDone);
    EXPECT_EQ(events, (Events{"paint"}));
}

} // namespace
