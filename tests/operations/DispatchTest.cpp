// The core of the operation buttons: the table of tags, the checks of the two numbers of "Fix &At" at
// their limits in every unit, and the operands reaching each operation in the order they were asked for.
#include <gtest/gtest.h>

#include <string>

#include "coordtext/FixNames.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "operations/Dispatch.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Degrees.h"
#include "tests/support/Failures.h"

namespace {

// DisplaySettings is shared state that the conversions under test read. The latitude setting is
// fixed here, while tests that depend on the distance unit set it themselves before the call.
class Dispatch : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        DisplaySettings.EllipticLatitude = false;
    }
};

TEST_F(Dispatch, TagsPickPromptAndCaption) {
    struct Case {
        int tag;
        OperandPrompt prompt;
        std::string caption;
    };
    const Case cases[] = {
        {1, OperandPrompt::AskFixPair, "Distance from Fix to Fix"},
        {2, OperandPrompt::AskArcAndFix, "Distance from Arc to Fix"},
        {3, OperandPrompt::AskTwoArcs, "Distance between two Arcs"},
        {4, OperandPrompt::AskFixPair, "Midpoint between Fixes"},
        {5, OperandPrompt::AskFixPair, "Azimuth from Fix to Fix"},
        {6, OperandPrompt::AskFixAt, "Fix at Distance and Azimuth"},
        {7, OperandPrompt::AskArcAndFix, "Projection of Fix on Arc"},
        {8, OperandPrompt::AskTwoArcs, "Intersection of two Arcs"},
        {9, OperandPrompt::AskNextFix, "Accumulated distance"},
    };
    for (const Case& c : cases) {
        const OperationButton* button = OperationForTag(c.tag);
        ASSERT_NE(button, nullptr) << c.tag;
        EXPECT_EQ(button->Tag, c.tag);
        EXPECT_EQ(button->Prompt, c.prompt) << c.tag;
        EXPECT_EQ(button->Caption, c.caption);
    }
    // The nearest values on both sides of 1 to 9, a negative one and a large one. Each gives a
    // null pointer, so callers have to test the result.
    for (int tag : {-1, 0, 10, 255})
        EXPECT_EQ(OperationForTag(tag), nullptr) << tag;
}

TEST_F(Dispatch, FixAtDistanceBelowPiInEveryUnit) {
    // pi * 6367.4357 km = 20003.889... km = 12429.840... mi = 10801.236... nm.
    struct Case {
        const char* name;
        uint8_t unit;
        long double typed;
        bool passes;
    };
    // The check is strict above and not symmetric: 180 degrees is refused, -180 passes.
    const Case cases[] = {
        {"km just below the limit", 0, 20003.88L, true},
        {"km just above the limit", 0, 20003.89L, false},
        {"km negative, as far the other way", 0, -20003.88L, true},
        {"km zero", 0, 0, true},
        {"mi just below", 1, 12429.84L, true},
        {"mi just above", 1, 12429.85L, false},
        {"nm just below", 2, 10801.23L, true},
        {"nm just above", 2, 10801.24L, false},
        {"degrees 179.9", 3, 179.9L, true},
        {"degrees 180 is pi: not below it", 3, 180, false},
        {"degrees -180 passes", 3, -180, true},
        {"degrees far beyond", 3, 1e6L, false},
    };
    for (const Case& c : cases) {
        DisplaySettings.DistanceUnit = c.unit;
        // ErrorText gives a fixed text when nothing is thrown, so both outcomes can be compared as
        // strings.
        EXPECT_EQ(ErrorText([&] { FixAtDistance(c.typed); }),
                  c.passes ? "(no Error raised)" : "Distance too large (>pi)")
            << c.name;
    }
}

TEST_F(Dispatch, FixAtDistanceConvertsToRadians) {
    struct Case {
        uint8_t unit;
        long double typed;
        long double radians;
    };
    // The units are 0 for km, 1 for miles, 2 for nautical miles and 3 for degrees. 1000 miles are
    // 1609.344 km, about 0.2527 radians; -100 nautical miles keep their sign and give about
    // -0.0291.
    const Case cases[] = {
        {0, 6367.4357L, 1},
        {1, 1000, 1609.344L / 6367.4357L},
        {2, -100, -185.2L / 6367.4357L},
        {3, 90, Pi / 2},
    };
    for (const Case& c : cases) {
        DisplaySettings.DistanceUnit = c.unit;
        EXPECT_NEAR(double(FixAtDistance(c.typed)), double(c.radians), 1e-15) << int(c.unit);
    }
}

TEST_F(Dispatch, FixAtAzimuthBelowTwoPiEitherWay) {
    struct Case {
        long double degrees;
        bool passes;
    };
    // A full turn is refused in either direction, unlike the distance, where the negative limit
    // itself passes.
    const Case cases[] = {{0, true},     {359.9999L, true}, {360, false}, {-359, true},
                          {-360, false}, {720, false},      {-90, true},  {180, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ErrorText([&] { FixAtAzimuth(c.degrees); }),
                  c.passes ? "(no Error raised)" : "Illegal azimuth value (>2pi)")
            << double(c.degrees);
    // The sign is kept: -90 is not turned into 270. The tolerance is smaller than the spacing of
    // doubles near 1.57, so in effect both sides must round to the same double.
    EXPECT_NEAR(double(FixAtAzimuth(-90)), double(-Pi / 2), 1e-18);
}

class DispatchRun : public Dispatch {
protected:
    void SetUp() override {
        Dispatch::SetUp();
        const struct {
            const char* name;
            int lat, lon;
        } table[] = {{"A", 0, 0}, {"B", 0, 10}, {"C", 0, 20}, {"D", 0, 30}, {"P", 10, 10}, {"M", -10, 10}};
        // The order of the table matters: the fixes are added one by one, and the tests address
        // them by position, counted from 1.
        for (const auto& f : table) {
            FixRecord r;
            SetFix(VectorFromGeocentric(Rad(f.lat), Rad(f.lon)), f.name, r);
            fixes.Add(r);
        }
    }
    TFixDB fixes;
    WinLogDB log;
};

TEST_F(DispatchRun, OperandsReachTheOperationInTheOrderAsked) {
    // Has to follow the order of the table in SetUp, starting at 1 for A.
    enum { A = 1, B, C, D, P, M };
    struct Case {
        int tag;
        // The list holds fix numbers. Only tag 6 uses the two values after it, distance and then
        // azimuth.
        Operands operands;
        std::string line1, line2;
    };
    // Tag 1 has to run before tag 9, which continues its chain. For tags 2 and 7 the arc's two
    // ends come first and the single fix last, even where the log names the fix first.
    const Case cases[] = {
        {1, {{A, C}}, "Distance from A to C", ""},
        {2, {{A, C, P}}, "Distance from A-C", "to P"},
        {3, {{A, B, C, D}}, "Distance from A-B", "to C-D"},
        {4, {{B, D}}, "Midpoint from B to D", ""},
        {5, {{D, A}}, "Azimuth from D to A", ""},
        {6, {{B}, 90, -45}, "Fix at distance 90.000 km", "and azimuth -45.000\\ from B"},
        {7, {{A, C, P}}, "Projection of P", "on A-C"},
        {8, {{A, C, M, P}}, "Intersection of A-C", "and M-P"},
        {9, {{D}}, "Accumulated distance from A", "to D"},
    };
    for (const Case& c : cases) {
        const int before = log.Count();
        RunOperation(c.tag, c.operands, fixes, log);
        // Exactly one new entry for each operation. Entries count from 1, so Count() is the number
        // of the newest one, read below.
        ASSERT_EQ(log.Count(), before + 1) << c.tag;
        EXPECT_EQ(log.GetLine(log.Count(), 1), c.line1) << c.tag;
        EXPECT_EQ(log.GetLine(log.Count(), 2), c.line2) << c.tag;
    }
    // The chain of tag 1 (A to C) continued by tag 9 to D: 20 + 10 degrees of the equator (the fixes'
    // positions are stored rounded, to about 1e-12).
    EXPECT_NEAR(double(Chain.AccS), double(Rad(30)), 1e-12);
}

TEST_F(DispatchRun, RefusedFixAtComputesNothing) {
    // In degrees the limit is a round number, so 180 hits it exactly.
    DisplaySettings.DistanceUnit = 3;
    RunOperation(4, {{1, 3}}, fixes, log); // the midpoint of A and C is offered
    // A copy taken before the refused calls, to show that the template still offers the midpoint
    // afterwards.
    const FixRecord offered = NewFixTemplate;
    // One wrong value at a time: first the distance with a valid azimuth, then the azimuth with a
    // valid distance of 10.
    for (Operands operands : {Operands{{1}, 180, 0}, Operands{{1}, 10, 360}}) {
        EXPECT_THROW(RunOperation(6, operands, fixes, log), Error);
        // Still only the midpoint's entry, so both numbers are checked before anything is logged.
        EXPECT_EQ(log.Count(), 1);
        EXPECT_EQ(NewFixTemplate, offered);
    }
    // Any other tag does nothing.
    for (int tag : {0, 10})
        RunOperation(tag, {{1, 2, 3, 4}}, fixes, log);
    EXPECT_EQ(log.Count(), 1);
}

} // namespace
