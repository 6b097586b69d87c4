#pragma once
// Long loads and saves run on a thread of their own, so that the window keeps painting and its timers
// keep running. The caller's view stays that of a call: RunLongWork returns when the work has ended.
//
//   0 to 50 ms      the window's thread waits for the work, as it would for the work itself: a small file
//                   loads or saves without a single event of the window in between;
//   50 to 500 ms    the window's events run, user input waiting;
//   from 500 ms     a window-modal progress dialog ("xProgress") shows how far the work is, with Cancel
//                   for a load; the window's own input stays blocked.
// Throughout, no key, click or shortcut reaches the main window or its dialogs (other than the progress
// dialog), so no command changes the store while a save reads it or a load waits to be applied. The work
// must touch nothing of Qt: it gets a copy of the window's DisplaySettings and a progress to report to.

#include <QString>
#include <functional>
#include <string>

#include "fixdb/WorkProgress.h"

class QObject;
class QWidget;

// What the work is, for a load or a save: "Loading the status from tellarc.inf".
enum class LongWorkKind { Load, Save };

// Runs work on a worker thread and returns when it has ended, raising what it raised. A load offers
// Cancel: once the user cancels, RunLongWork raises WorkCancelled whatever the work's result, and the
// caller applies nothing. window is the main window the dialog belongs to; label says what is done.
void RunLongWork(QWidget* window, LongWorkKind kind, const QString& label,
                 const std::function<void(WorkProgress&)>& work);

// True while a long work runs (its caller waits in RunLongWork).
bool LongWorkRunning();

// Calls then once the long work running now has ended and its caller has gone on (queued on the event
// loop, with context alive), or soon when none runs. The window's close waits for a save this way.
void AfterLongWork(QObject* context, std::function<void()> then);

// The label of a load or save of the file fileName (only its last part is shown): "Loading fixes from
// places.gpx", "Writing fixes to places.fix", "Loading the status from tellarc.inf".
QString FixFileWorkLabel(LongWorkKind kind, const std::string& fileName);
QString StatusWorkLabel(LongWorkKind kind, const QString& fileName);
