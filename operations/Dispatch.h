#pragma once
// The core side of the operation buttons: the messages of the operand checks.

#include <cstdint>

extern int16_t msgDistTooLarge;   // "Distance too large (>pi)"
extern int16_t msgIllegalAzimuth; // "Illegal azimuth value (>2pi)"

// The dispatch's start-up step: adds its two messages.
void InitDispatch();
