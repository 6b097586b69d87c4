/*
 * Runs the route menu's commands: each asks for its operands, calls the core's routine with the
 * store and the log, and leaves failures to Guarded. The waypoints command also adds its results
 * to the store and updates the item that writes the route, whose state follows LastRoute.
 */
#include "mainwin/RouteCommands.h"

#include <QAction>
#include <QMenu>

#include "feedback/D_Erdisp.h"
#include "mainwin/WinFixDB.h"
#include "operations/OperationButtons.h"
#include "operations/Routes.h"

namespace {

// Asks command's operands and, once confirmed, runs run with them; failures go to the error box.
template <class Run> void AskAndRun(const RouteCommand& command, const WinFixDB& fixes, Run run) {
    Guarded([&] {
        Operands operands;
        if (AskOperands(command.Prompt, command.Caption, fixes, operands))
            run(operands);
    });
}

} // namespace

TRouteCommands::TRouteCommands(const Parts& parts, WinFixDB& fixes, WinLogDB& log)
    : mRouteSave_(parts.mRouteSave), fixDB_(fixes), logDB_(log) {
    connect(parts.mRhumb, &QAction::triggered, this, [this] { mRhumbClick(); });
    connect(parts.mWaypoints, &QAction::triggered, this, [this] { mWaypointsClick(); });
    connect(parts.mVertex, &QAction::triggered, this, [this] { mVertexClick(); });
    // Checked again at each opening, so the item is right even when LastRoute has changed outside
    // these commands.
    connect(parts.mRoute, &QMenu::aboutToShow, this, [this] { UpdateRouteSave(); });
    UpdateRouteSave();
}

void TRouteCommands::UpdateRouteSave() {
    mRouteSave_->setEnabled(!LastRoute.empty());
}

void TRouteCommands::mRhumbClick() {
    AskAndRun(RhumbCommand, fixDB_,
              [this](const Operands& o) { DoRhumb(fixDB_, logDB_, o.Fix[0], o.Fix[1]); });
}

void TRouteCommands::mWaypointsClick() {
    AskAndRun(WaypointsCommand, fixDB_, [this](const Operands& o) {
        const std::vector<FixRecord> waypoints =
            DoWaypoints(fixDB_, logDB_, o.Fix[0], o.Fix[1], SpacingOf(o));
        // Comes before the early return, so the item matches LastRoute even when no waypoints came
        // back.
        UpdateRouteSave();
        if (waypoints.empty())
            return;
        // Appended with the list's line-by-line updates off, then the list rebuilt once with the last
        // waypoint selected: a route may have thousands of points.
        fixDB_.ListUpdatesEnabled = false;
        try {
            for (const FixRecord& waypoint : waypoints)
                fixDB_.Add(waypoint);
        } catch (...) {
            // Waypoints added before the failure stay in the store, so the list is rebuilt to show
            // them before the exception goes on to Guarded.
            fixDB_.ListUpdatesEnabled = true;
            fixDB_.RefreshFixList(fixDB_.Count());
            throw;
        }
        fixDB_.ListUpdatesEnabled = true;
        fixDB_.RefreshFixList(fixDB_.Count());
    });
}

void TRouteCommands::mVertexClick() {
    AskAndRun(VertexCommand, fixDB_,
              [this](const Operands& o) { DoVertex(fixDB_, logDB_, o.Fix[0], o.Fix[1]); });
}
