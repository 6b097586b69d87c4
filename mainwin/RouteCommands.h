#pragma once
// The Route menu of the main window: "&Rhumb Line", "Great Circle &Waypoints" and "&Vertex" ask for their
// operands in the operation input panel and run the route commands of the core (operations/Routes.h);
// the waypoints of a route are appended to the store, so the fix list shows them. "Write Route &File"
// writes the last route: it is enabled exactly while the core holds one (LastRoute not empty), and its
// trigger belongs to the route file's command (RouteFileCommand.h). A failure shows in the error box, and
// then nothing is logged or added; cancelling the panel does nothing.

#include <QObject>

class QAction;
class QMenu;
class WinFixDB;
class WinLogDB;

class TRouteCommands : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QMenu* mRoute;
        QAction* mRhumb;
        QAction* mWaypoints;
        QAction* mVertex;
        QAction* mRouteSave;
    };

    // Binds the commands to the items, which outlive them, and to the window's store and log.
    TRouteCommands(const Parts& parts, WinFixDB& fixes, WinLogDB& log);

    // Enables "Write Route &File" exactly when there is a last route; after each route command and
    // whenever the menu opens.
    void UpdateRouteSave();

private:
    void mRhumbClick();
    void mWaypointsClick();
    void mVertexClick();

    QAction* mRouteSave_;
    WinFixDB& fixDB_;
    WinLogDB& logDB_;
};
