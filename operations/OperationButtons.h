#pragma once
// xOpClick, the click handler that the nine operation buttons of the main window share, and AskOperands,
// the way every command of the window asks the operation input panel for its operands.

#include "operations/Dispatch.h"

class QObject;
class TFixDB;
class TInPan;
class WinLogDB;

// The operation input panel of the run, made on first use (owned by BoxOwner, feedback/FirstUse.h) and
// kept for the rest of the run.
TInPan& TheInputPanel();

// Asks prompt in the operation input panel of the run under caption, looking names up in fixes; true
// with operands filled when the user confirms, false when the user cancels.
bool AskOperands(OperandPrompt prompt, const char* caption, const TFixDB& fixes, Operands& operands);

// Reads the sender's "tag" property (1 to 9, operations/Dispatch.h; any other tag does nothing), asks for
// the operands in the operation input panel of the run under the button's caption, and runs the
// operation on fixes, which ends with the record on log's display. This is the one place where an
// operation's failures are caught: the error box shows any of them (and plays its cue), and nothing is
// logged. Cancelling the panel does nothing at all.
void xOpClick(const QObject* sender, const TFixDB& fixes, WinLogDB& log);
