#pragma once
// One way of making an object of the run on first use: the question box, the error box, the operation
// input panel, the fix input dialog and the map window are each held in a slot that stays empty until
// something first needs the object, which is then made and kept.

#include <QApplication>
#include <QPointer>
#include <QWidget>

// The object in slot, made by make (which returns it) when the slot is still empty. Objects that enter
// themselves in their slot as they are made (a dialog of the run) return themselves all the same.
template <class T, class Make> T& MadeOnFirstUse(T*& slot, Make&& make) {
    if (!slot)
        slot = make();
    return *slot;
}

// The window that owns the boxes of the run made on first use, so that they come up in its stack of
// windows: the main window once the program has set it; until then, and after it is gone, the window
// active when the box is made.
inline QPointer<QWidget>& BoxOwnerSlot() {
    static QPointer<QWidget> owner;
    return owner;
}
inline void SetBoxOwner(QWidget* owner) {
    BoxOwnerSlot() = owner;
}
inline QWidget* BoxOwner() {
    QWidget* owner = BoxOwnerSlot();
    return owner ? owner : QApplication::activeWindow();
}
