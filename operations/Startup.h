#pragma once
// The core's start-up: every subsystem's start-up step in the fixed order that numbers the messages
// (0 "Undefined error" to 9 "Illegal azimuth value (>2pi)") and fills the cue table. The program calls
// it first of all; calling it again does nothing. It also makes a write past the file-size limit fail with
// an error ("I/O error 27") rather than end the program.

void StartCore();
