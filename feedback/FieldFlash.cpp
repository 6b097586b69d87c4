/*
 * Mark collects rejected fields in marked_ under one shared timer, and End, run by the timeout or
 * called directly, repaints them and empties the list.
 */
#include "feedback/FieldFlash.h"

#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "feedback/WindowRoutines.h"

TFieldFlash::TFieldFlash(QWidget* dialog) : dialog_(dialog), timer_(new QTimer(dialog)) {
    timer_->setObjectName(QStringLiteral("xTim"));
    timer_->setInterval(FlashMs);
    timer_->setSingleShot(true);
    // The lambda holds this, so the flash object must outlive any running timer.
    QObject::connect(timer_, &QTimer::timeout, dialog, [this] { End(); });
}

void TFieldFlash::Mark(QLineEdit* edit) {
    SetEditBase(edit, RejectedEditColour);
    if (std::find(marked_.begin(), marked_.end(), edit) == marked_.end())
        marked_.emplace_back(edit);
    if (!timer_->isActive())
        timer_->start();
}

void TFieldFlash::End() {
    for (const QPointer<QLineEdit>& edit : marked_) {
        // A field deleted during the flash has left a null QPointer here.
        if (!edit)
            continue;
        if (edit == dialog_->focusWidget()) {
            // White without remembering it: the normal colour stays the one from before the focus.
            SetEditBase(edit, Qt::white);
            edit->selectAll();
        } else {
            NormalColour(edit);
        }
    }
    marked_.clear();
    timer_->stop();
}
