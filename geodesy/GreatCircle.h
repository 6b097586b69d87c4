#pragma once
// Great-circle computations on unit vectors.

#include <cstdint>

#include "geodesy/Vector.h"

extern int16_t msgSameOrOpposing; // "Same or opposing fixes"
extern int16_t msgPoles;          // "Poles not allowed here"
extern int16_t msgIllegalName;    // "Illegal fix name" (only added)

// The great-circle code's start-up step: adds its three messages.
void InitGreatCircles();
