#pragma once
// The core side of the nine operation buttons: which operands each button asks for and under which
// caption, the conversion and the checks of the two numbers of "Fix &At", the run of the operation with
// the operands the user gave, and the messages of those checks.
//
// A button is known by its tag, 1 to 9:
//   1 "Fi&x - Fix"   2 "A&rc - Fix"  3 "Ar&c - Arc"  4 "&Midpoint"  5 "A&zimuth"
//   6 "Fix &At"      7 "&Project"    8 "&Intersect"  9 "&Next Fix"

#include <cstdint>
#include <optional>

#include "fixdb/FixDB.h"
#include "operations/LogList.h"

extern int16_t msgDistTooLarge;   // "Distance too large (>pi)"
extern int16_t msgIllegalAzimuth; // "Illegal azimuth value (>2pi)"

// The dispatch's start-up step: adds its two messages.
void InitDispatch();

// The questions of the operation input panel. Every name it returns is the 1-based position of an
// existing fix; the numbers are plain decimals as typed.
enum class OperandPrompt : uint8_t {
    AskNextFix,   // the next fix of the chain
    AskFixPair,   // a first and a second fix
    AskFixAt,     // a fix, a distance in the current DistanceUnit and an azimuth in degrees
    AskArcAndFix, // the two ends of an arc, then a fix
    AskTwoArcs,   // the two ends of a first arc, then of a second arc
    AskWaypoints, // the two ends of a route, then either a spacing in the current DistanceUnit or a
                  // longitude step in degrees
};

struct OperationButton {
    int Tag;
    OperandPrompt Prompt;
    const char* Caption; // the panel's caption
};

// The operation of button tag (1..9), or nullptr for any other tag.
const OperationButton* OperationForTag(int tag);

// What the panel returns: the fixes in the order they were asked for, for AskFixAt the two numbers, for
// AskWaypoints the spacing (Distance) or the longitude step, whichever was given.
struct Operands {
    int Fix[4] = {0, 0, 0, 0};
    long double Distance = 0; // in the current DistanceUnit
    long double Azimuth = 0;  // in degrees
    // AskWaypoints: the longitude step in degrees when it was given; empty when the spacing was.
    std::optional<long double> Step = std::nullopt;
};

// The distance of "Fix &At" typed in the current DistanceUnit, as a central angle in radians. Raises
// Error(msgDistTooLarge) unless it is below pi (3.141592653589793; exactly pi fails). Negative distances
// pass: they lead the other way.
long double FixAtDistance(long double typed);
// The azimuth of "Fix &At" typed in degrees, in radians. Raises Error(msgIllegalAzimuth) unless its
// magnitude is below 2 pi (6.283185307179586); negative azimuths pass.
long double FixAtAzimuth(long double degrees);

// Runs the operation of button tag with the operands (for tag 6 the numbers are converted and checked
// first, before anything is computed). Raises what the operation raises; nothing happens for a tag
// outside 1..9.
void RunOperation(int tag, const Operands& operands, const TFixDB& fixes, WinLogDB& log);
