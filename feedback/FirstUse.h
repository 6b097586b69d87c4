#pragma once
// One way of making an object of the run on first use: the question box, the error box, the operation
// input panel, the fix input dialog and the map window are each held in a slot that stays empty until
// something first needs the object, which is then made and kept.

// The object in slot, made by make (which returns it) when the slot is still empty. Objects that enter
// themselves in their slot as they are made (a dialog of the run) return themselves all the same.
template <class T, class Make> T& MadeOnFirstUse(T*& slot, Make&& make) {
    if (!slot)
        slot = make();
    return *slot;
}
