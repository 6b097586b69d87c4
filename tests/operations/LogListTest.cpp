/*
 * Runs the operation log against a recording view and a recording sound service that write into
 * one shared event list, so tests can check what was shown, what was played and in which order.
 * Records and their lines are numbered from 1; position 0 means an empty display. The fixture's
 * helpers fill the log with numbered records and compare the view with the expected one, while
 * GetLine reads back what the log itself holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/Cues.h"
#include "feedback/Exceptions.h"
#include "operations/LogList.h"
#include "settings/DisplaySettings.h"
#include "tests/operations/RecordingView.h"
#include "tests/support/CoreFixture.h"

namespace {

using Events = std::vector<std::string>;

class Log : public CoreTest {
protected:
    // Attaching a view already reports a repaint and the next-fix state, so the event list is
    // emptied afterwards and a test starts with none.
    void SetUp() override {
        CoreTest::SetUp();
        log.SetView(&view);
        view.Events.clear();
        SetSoundService(&sound);
    }
    // The sound service is set globally and outlives the fixture, so the pointer to the member
    // recorder is withdrawn before that recorder is destroyed.
    void TearDown() override {
        SetSoundService(nullptr);
        log.SetView(nullptr);
        CoreTest::TearDown();
    }

    // Records "r1" .. "rN", with the number in every line so that a shifted record shows.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) {
            const std::string k = std::to_string(i);
            log.Add("r" + k, "second " + k, "third " + k);
        }
    }
    // Checks position and text on the view together. The number is cut from the record name, so
    // "r4" expects "second 4" and "third 4"; an empty name expects three empty lines.
    void ExpectShown(const std::string& record, int line) {
        EXPECT_EQ(log.CurLine(), line);
        EXPECT_EQ(view.LineText, "Line " + std::to_string(line));
        if (record.empty()) {
            EXPECT_EQ(view.Line1, "");
            EXPECT_EQ(view.Line2, "");
            EXPECT_EQ(view.Line3, "");
        } else {
            const std::string k = record.substr(1);
            EXPECT_EQ(view.Line1, record);
            EXPECT_EQ(view.Line2, "second " + k);
            EXPECT_EQ(view.Line3, "third " + k);
        }
    }

    // Declaration order matters: sound refers to view.Events, so view must be constructed before
    // it and destroyed after it.
    RecordingView view;
    RecordingSound sound{view.Events};
    WinLogDB log;
};

TEST_F(Log, StartsEmptyShowingLineZero) {
    WinLogDB fresh;
    RecordingView v;
    fresh.SetView(&v);
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_EQ(fresh.CurLine(), 0);
    EXPECT_EQ(v.LineText, "Line 0");
    EXPECT_EQ(v.Line1 + v.Line2 + v.Line3, "");
    EXPECT_FALSE(fresh.NextFixEnabled());
    EXPECT_EQ(v.Events, (Events{"show Line 0", "next off"}));
    // v is declared after fresh and so destroyed first; detaching keeps fresh from holding a
    // pointer to a dead view.
    fresh.SetView(nullptr);
}

TEST_F(Log, AddShowsTheNewestRecord) {
    Fill(3);
    ExpectShown("r3", 3);
    EXPECT_EQ(log.GetLine(2, 1), "r2");
    EXPECT_EQ(log.GetLine(2, 2), "second 2");
    EXPECT_EQ(log.GetLine(2, 3), "third 2");
}

TEST_F(Log, HundredTwentyNinthRecordDropsTheOldest) {
    Fill(LogCapacity);
    ASSERT_EQ(log.Count(), 128);
    EXPECT_EQ(log.GetLine(1, 1), "r1");
    log.Add("r129", "second 129", "third 129");
    EXPECT_EQ(log.Count(), 128);
    // With r1 gone the others move down one position: r2 is now at 1 and r128 at 127, which leaves
    // 128 for the new record.
    EXPECT_EQ(log.GetLine(1, 1), "r2");
    EXPECT_EQ(log.GetLine(127, 1), "r128");
    ExpectShown("r129", 128);
}

TEST_F(Log, LinesAreCutToFortyEightCharacters) {
    const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
    ASSERT_EQ(sixty.size(), 60u);
    const std::string first48 = sixty.substr(0, 48);
    log.Add(sixty, "", sixty.substr(0, 48));
    EXPECT_EQ(log.GetLine(1, 1), first48);
    EXPECT_EQ(view.Line1, first48);
    EXPECT_EQ(log.GetLine(1, 3), first48); // exactly 48 stays whole
    log.LogResult("", sixty, "");
    EXPECT_EQ(log.GetLine(2, 2), first48);
    EXPECT_EQ(view.Line2, first48);
}

TEST_F(Log, LogResultTidiesBlanksAndKeepsCase) {
    struct Case {
        const char* name;
        std::string text;
        std::string stored;
    };
    // The order of cutting and tidying decides the last two cases. The fifth text has 86
    // characters with b last; tidied first, it would shrink to 42 and keep the b. The sixth has
    // 73, tidied to 61, and the final cut leaves 27 of the d; cutting to 48 first would leave just
    // 15.
    const Case cases[] = {
        {"blanks at the ends and between words", "  Two   words ", "Two words"},
        {"a run inside a result", "(E) 12.5  (G) 12.4  (S) 12.0 km", "(E) 12.5 (G) 12.4 (S) 12.0 km"},
        {"only blanks", "     ", ""},
        {"nothing to tidy", "Midpoint from a to B/x", "Midpoint from a to B/x"},
        // The text is cut to 80 characters before it is tidied: the word after the long run of blanks
        // lies beyond the 80th character and is lost.
        {"cut to 80 before tidying", std::string(40, 'a') + std::string(45, ' ') + "b", std::string(40, 'a')},
        // Tidying first makes room, and the 48-character cut comes after it.
        {"tidied then cut to 48", std::string(10, ' ') + std::string(20, 'c') + "   " + std::string(40, 'd'),
         std::string(20, 'c') + " " + std::string(27, 'd')},
    };
    for (const Case& c : cases) {
        log.LogResult(c.text, c.text, c.text);
        const int n = log.Count();
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(log.GetLine(n, k), c.stored) << c.name << ", line " << k;
        EXPECT_EQ(view.Line3, c.stored) << c.name;
    }
}

TEST_F(Log, LogResultPlaysDoneBeforeTheRecordAppears) {
    log.LogResult("Azimuth from A to B", "", "(S) 90.000\\");
    // The cue precedes the two repaints that one result causes; with SoundOn off the repaints stay
    // and the cue is gone.
    EXPECT_EQ(view.Events, (Events{"play tlc_don.wav", "show Line 1", "show Line 1"}));
    DisplaySettings.SoundOn = false;
    view.Events.clear();
    log.LogResult("x", "", "y");
    EXPECT_EQ(view.Events, (Events{"show Line 2", "show Line 2"}));
}

TEST_F(Log, DeletingTheRecordOnDisplay) {
    struct Case {
        const char* name;
        int count;
        int shown;
        std::string expectRecord; // "" for three empty lines
        int expectLine;
    };
    const Case cases[] = {
        {"middle record: the next one moves into its place", 5, 3, "r4", 3},
        {"last record: the new last one", 5, 5, "r4", 4},
        {"first record", 5, 1, "r2", 1},
        {"only record: nothing", 1, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Fill(c.count);
        // Fill leaves the newest record on display, and DeleteShown takes no position, so the
        // record to delete must be shown first.
        log.ShowLogLine(c.shown);
        log.DeleteShown();
        EXPECT_EQ(log.Count(), c.count - 1);
        ExpectShown(c.expectRecord, c.expectLine);
    }
}

TEST_F(Log, DeletingOnAnEmptyLogDoesNothing) {
    view.Events.clear();
    log.DeleteShown();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_TRUE(view.Events.empty());
}

TEST_F(Log, SteppingStopsAtEitherEnd) {
    Fill(3);
    log.ShowNext(); // already at the last
    ExpectShown("r3", 3);
    log.ShowPrevious();
    log.ShowPrevious();
    ExpectShown("r1", 1);
    // Unchanged text alone could hide a repaint of the same record; an empty event list rules that
    // out.
    view.Events.clear();
    log.ShowPrevious(); // at the first
    EXPECT_TRUE(view.Events.empty());
    ExpectShown("r1", 1);
    log.ShowNext();
    ExpectShown("r2", 2);
    // Adding shows the newest, wherever the display was.
    log.Add("r4", "second 4", "third 4");
    ExpectShown("r4", 4);
}

TEST_F(Log, SteppingAnEmptyLogDoesNothing) {
    view.Events.clear();
    log.ShowNext();
    log.ShowPrevious();
    EXPECT_TRUE(view.Events.empty());
    EXPECT_EQ(log.CurLine(), 0);
}

TEST_F(Log, ClearShowsLineZeroAndDisablesNextFix) {
    Fill(4);
    // Switched on first, because a new log starts with it off and Clear would then have nothing to
    // change.
    log.SetNextFixEnabled(true);
    ASSERT_TRUE(view.NextFix);
    log.Clear();
    EXPECT_EQ(log.Count(), 0);
    ExpectShown("", 0);
    EXPECT_FALSE(log.NextFixEnabled());
    EXPECT_FALSE(view.NextFix);
    // The log works on after clearing.
    Fill(1);
    ExpectShown("r1", 1);
}

TEST_F(Log, BadPositionsRaiseAndChangeNothing) {
    Fill(3);
    // Position 2 of 3 is neither end, so a failed call that clamped or reset the display would be
    // noticed.
    log.ShowLogLine(2);
    view.Events.clear();
    EXPECT_THROW(log.Delete(0), ListIndexError);
    EXPECT_THROW(log.Delete(4), ListIndexError);
    EXPECT_THROW(log.ShowLogLine(4), ListIndexError);
    EXPECT_THROW(log.ShowLogLine(-1), ListIndexError);
    EXPECT_THROW((void)log.GetLine(0, 1), ListIndexError);
    EXPECT_THROW((void)log.GetLine(1, 0), ListIndexError);
    EXPECT_THROW((void)log.GetLine(1, 4), ListIndexError);
    EXPECT_TRUE(view.Events.empty());
    EXPECT_EQ(log.Count(), 3);
    EXPECT_EQ(log.CurLine(), 2);
    EXPECT_EQ(log.GetLine(3, 1), "r3");
}

TEST_F(Log, RestoringThroughTheBaseClassStillRepaints) {
    // The status file fills the log through whatever reference it holds; the display must follow.
    TLogList& base = log;
    // If WinLogDB merely hid a non-virtual Add or Clear, these calls would bypass its version and
    // could leave the view stale.
    base.Add("r1", "second 1", "third 1");
    base.Add("r2", "second 2", "third 2");
    ExpectShown("r2", 2);
    base.Clear();
    ExpectShown("", 0);
}

} // namespace
