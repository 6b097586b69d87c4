#pragma once
// The core's start-up: every subsystem's start-up step in the fixed order that numbers the messages
// (0 "Undefined error" to 9 "Illegal azimuth value (>2pi)") and fills the cue table. The program calls
// it first of all; calling it again does nothing.

void StartCore();
