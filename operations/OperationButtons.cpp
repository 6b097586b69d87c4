/*
 * Takes a click from button to logged result: the sender's tag selects an operation, its prompt
 * goes to the one shared panel, and only confirmed operands reach RunOperation.
 */
#include "operations/OperationButtons.h"

#include <QVariant>
#include <exception>

#include "feedback/D_Erdisp.h"
#include "feedback/FirstUse.h"
#include "operations/Dispatch.h"
#include "operations/Tc_Input.h"

TInPan& TheInputPanel() {
    return MadeOnFirstUse(InPan, [] { return new TInPan(BoxOwner()); });
}

bool AskOperands(OperandPrompt prompt, const char* caption, const TFixDB& fixes, Operands& operands) {
    return TheInputPanel().Ask(prompt, caption, fixes, operands);
}

void xOpClick(const QObject* sender, const TFixDB& fixes, WinLogDB& log) {
    // A null sender or a missing property gives tag 0, outside the range of the buttons.
    const OperationButton* button = OperationForTag(sender ? sender->property("tag").toInt() : 0);
    if (!button)
        return;
    Guarded([&] {
        Operands operands;
        if (AskOperands(button->Prompt, button->Caption, fixes, operands))
            RunOperation(button->Tag, operands, fixes, log);
    });
}
