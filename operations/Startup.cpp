#include "operations/Startup.h"

#include <csignal>

#include "feedback/Cues.h"
#include "feedback/Messages.h"
#include "fixdb/FixFile.h"
#include "fixdb/RouteFile.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "geodesy/Vector.h"
#include "operations/Dispatch.h"

void StartCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    InitMessages();     // 0
    InitVectors();      // 1
    InitGreatCircles(); // 2 to 4
    InitFixFiles();     // 5 to 7
    InitCues();
    InitDispatch();   // 8, 9
    InitRoutes();     // 10 to 12
    InitRouteFiles(); // 13
    // A file that reaches the size limit fails its write, which the writers report, instead of ending
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
}
