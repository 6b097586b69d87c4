#pragma once
// The core as every test starts from it, for the GoogleTest fixture (CoreFixture.h) and the Qt Test
// programs alike: started once for the process (the message table and the cue table filled, the
// ellipsoid's constants computed), with the display settings at their start-up defaults, an empty new-fix
// template, no distance chain and no last route.

#include "coordtext/FixRecord.h"
#include "operations/Operations.h"
#include "operations/Routes.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

// Puts back what operations and options change between tests: the display settings, the new-fix
// template, the distance chain of "&Next Fix" and the last route.
inline void ResetCoreState() {
    ResetDisplaySettings();
    ClearFixRecord(NewFixTemplate);
    Chain = DistanceChain{};
    LastRoute.clear();
}

// Starts the core (once for the process; later calls only reset) and resets its state. A Qt Test program
// calls it from initTestCase() when that needs the started core, and from init() for every test.
inline void StartCoreAtDefaults() {
    StartCore();
    ResetCoreState();
}
