/*
 * Turns a button's tag into its prompt and caption, and later into a call of the matching engine
 * routine with the fixes, the log and the operands. Only tag 6 carries typed numbers, which pass
 * through the two checks on the way. Those checks raise message numbers that stay 0 until the
 * start-up step has run, so it must come first.
 */
#include "operations/Dispatch.h"

#include <array>
#include <string_view>

#include "coordtext/AngleText.h"
#include "feedback/Messages.h"
#include "operations/Operations.h"

int16_t msgDistTooLarge = 0;
int16_t msgIllegalAzimuth = 0;

void InitDispatch() {
    static constexpr std::string_view kDistTooLarge = "Distance too large (>pi)";
    static constexpr std::string_view kIllegalAzimuth = "Illegal azimuth value (>2pi)";
    msgDistTooLarge = AddMessage(kDistTooLarge);
    msgIllegalAzimuth = AddMessage(kIllegalAzimuth);
}

namespace {

// The limits as the checks state them, as decimal literals (each a hair below the true value).
constexpr long double PiLimit = 3.141592653589793L;
constexpr long double TwoPiLimit = 6.283185307179586L;

// The lookup goes by position and does not read Tag, so the entry for tag n must stay at index n -
// 1: tag 6 takes Buttons[5].
constexpr std::array<OperationButton, 9> Buttons = {{
    {1, OperandPrompt::AskFixPair, "Distance from Fix to Fix"},
    {2, OperandPrompt::AskArcAndFix, "Distance from Arc to Fix"},
    {3, OperandPrompt::AskTwoArcs, "Distance between two Arcs"},
    {4, OperandPrompt::AskFixPair, "Midpoint between Fixes"},
    {5, OperandPrompt::AskFixPair, "Azimuth from Fix to Fix"},
    {6, OperandPrompt::AskFixAt, "Fix at Distance and Azimuth"},
    {7, OperandPrompt::AskArcAndFix, "Projection of Fix on Arc"},
    {8, OperandPrompt::AskTwoArcs, "Intersection of two Arcs"},
    {9, OperandPrompt::AskNextFix, "Accumulated distance"},
}};

} // namespace

const OperationButton* OperationForTag(int tag) {
    if (tag < 1 || tag > static_cast<int>(Buttons.size()))
        return nullptr;
    return &Buttons[static_cast<std::size_t>(tag - 1)];
}

long double FixAtDistance(long double typed) {
    const long double distance = DistanceInRadians(typed);
    // The negated comparison also refuses a NaN, which distance >= PiLimit would let through.
    if (!(distance < PiLimit))
        throw Error(msgDistTooLarge);
    return distance;
}

long double FixAtAzimuth(long double degrees) {
    const long double azimuth = degrees * RadiansPerDegree;
    // 359 degrees is about 6.266 and passes, as does -359; 360 raises.
    if (!(azimuth < TwoPiLimit && azimuth > -TwoPiLimit))
        throw Error(msgIllegalAzimuth);
    return azimuth;
}

void RunOperation(int tag, const Operands& operands, const TFixDB& fixes, WinLogDB& log) {
    const int* f = operands.Fix;
    switch (tag) {
    case 1:
        DoFFDist(fixes, log, f[0], f[1]);
        break;
    case 2:
        DoAFDist(fixes, log, f[0], f[1], f[2]);
        break;
    case 3:
        DoAADist(fixes, log, f[0], f[1], f[2], f[3]);
        break;
    case 4:
        DoMidp(fixes, log, f[0], f[1]);
        break;
    case 5:
        DoAzim(fixes, log, f[0], f[1]);
        break;
    case 6: {
        // Separate locals fix the order of the checks: when both numbers are out of range, the
        // distance error is raised.
        const long double distance = FixAtDistance(operands.Distance);
        const long double azimuth = FixAtAzimuth(operands.Azimuth);
        DoFixAt(fixes, log, f[0], distance, azimuth);
        break;
    }
    case 7:
        DoProj(fixes, log, f[0], f[1], f[2]);
        break;
    case 8:
        DoInters(fixes, log, f[0], f[1], f[2], f[3]);
        break;
    case 9:
        // Positions start at 1, so 0 names no fix; the one fix asked for goes second.
        DoFFDist(fixes, log, 0, f[0]);
        break;
    default:
        break;
    }
}
