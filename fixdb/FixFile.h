#pragma once
// Fix files: text, one fix per line.

#include <cstdint>

extern int16_t msgFixFileRead;  // "Error reading fix file"
extern int16_t msgFixFileWrite; // "Error writing fix file" (only added)
extern int16_t msgNameUsed;     // "This fix name is already used"

// The fix database's start-up step: adds its three messages.
void InitFixFiles();
