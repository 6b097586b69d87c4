/*
 * Runs work on a second thread while the calling thread waits in up to three stages: on a
 * condition variable, in an event loop without user input, and in that loop under a progress
 * dialog. Worker and caller meet in Shared, whose finished flag ends the waiting, and in
 * WorkProgress, which brings counts out and takes a cancel request in. The thread is joined before
 * its outcome is read; then the callbacks left with AfterLongWork are queued, and last a cancel or
 * the work's exception is raised. Running and AfterEnd have no lock, so the functions that use
 * them belong on one thread.
 */
#include "mainwin/LongWork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "settings/DisplaySettings.h"

namespace {

using namespace std::chrono_literals;

// How long the window's thread simply waits, and when the progress dialog appears.
constexpr auto QuietWait = 50ms;
constexpr int DialogDelayMs = 500;
// How often the dialog's bar follows the work.
constexpr int PollMs = 100;
constexpr int BarSteps = 1000;

bool Running = false;
// The QPointer turns null when its object is destroyed, and RunAfterEnd then drops the callback.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> AfterEnd;

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Keeps every input away from the main window and the windows it owns, except the progress dialog:
// what a window-modal dialog does for the input of the window system, also for input sent to a widget
// directly.
class InputBlocker final : public QObject {
public:
    explicit InputBlocker(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    void Allow(QWidget* dialog) { allowed_ = dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!window_ || !watched->isWidgetType() || !IsInput(event->type()))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (allowed_ && (widget == allowed_ || allowed_->isAncestorOf(widget)))
            return false;
        if (widget != window_ && !window_->isAncestorOf(widget))
            return false;
        // An accepted shortcut override keeps the window's shortcuts from firing.
        event->accept();
        return true;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> allowed_;
};

// The progress dialog. A save has no Cancel, and Escape does nothing there.
class TWorkDialog final : public QProgressDialog {
public:
    TWorkDialog(QWidget* parent, LongWorkKind kind, const QString& label, WorkProgress& progress)
        : QProgressDialog(parent), kind_(kind), progress_(progress), bar_(new QProgressBar(this)) {
        setObjectName("xProgress");
        setWindowTitle(QStringLiteral("Tellarc"));
        setWindowModality(Qt::WindowModal);
        setMinimumDuration(DialogDelayMs);
        // Left on, these two would reset and hide the dialog as soon as the bar is full, although
        // the work may still be running after its last count.
        setAutoReset(false);
        setAutoClose(false);
        setLabelText(label);
        setBar(bar_);
        if (kind == LongWorkKind::Load)
            setCancelButtonText(QStringLiteral("Cancel"));
        else
            setCancelButton(nullptr);
        connect(this, &QProgressDialog::canceled, this, [this] { progress_.RequestCancel(); });
        Follow();
    }

    // The bar from the progress's counters; a total not known shows a busy bar.
    void Follow() {
        const std::uint64_t total = progress_.Total();
        if (total == 0) {
            bar_->setRange(0, 0);
            return;
        }
        bar_->setRange(0, BarSteps);
        // The counters move between the two reads, so done is capped at total. Scaling to 1000
        // steps fits 64-bit counts into the bar's int range: 250 of 2000 gives step 125.
        const std::uint64_t done = std::min(progress_.Done(), total);
        bar_->setValue(static_cast<int>(done * BarSteps / total));
    }

    void reject() override {
        if (kind_ != LongWorkKind::Load)
            return;
        // Calling cancel() hides the dialog without emitting canceled, so the request is made here
        // directly. The work ends only when it heeds the request; until then RunLongWork goes on
        // waiting.
        progress_.RequestCancel();
        cancel();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (kind_ != LongWorkKind::Load) {
            event->ignore();
            return;
        }
        QProgressDialog::closeEvent(event);
    }

private:
    LongWorkKind kind_;
    WorkProgress& progress_;
    QProgressBar* bar_;
};

// What the worker and the window's thread share.
struct Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::atomic<bool> finished{false};
    // Written by the worker before it sets finished, and read only after the join.
    std::exception_ptr failure;
};

void RunAfterEnd() {
    // The list is emptied before anything is queued. The zero timers run the callbacks from the
    // event loop, not from here, and not at all if the context dies first.
    auto waiting = std::move(AfterEnd);
    AfterEnd.clear();
    for (auto& [context, then] : waiting)
        if (context)
            QTimer::singleShot(0, context.data(), then);
}

} // namespace

void RunLongWork(QWidget* window, LongWorkKind kind, const QString& label,
                 const std::function<void(WorkProgress&)>& work) {
    WorkProgress progress;
    // Work asked for while another waits (from a timer of the event loop) runs here and now.
    if (Running) {
        // A nested call has its own progress, which no dialog shows, and its exceptions go
        // straight to its caller. Running stays set for the outer call.
        work(progress);
        return;
    }
    Shared shared;
    QEventLoop loop;
    std::thread worker;
    try {
        worker = std::thread([&shared, &loop, &progress, &work, settings = DisplaySettings] {
            DisplaySettings = settings;
            try {
                work(progress);
            } catch (...) {
                shared.failure = std::current_exception();
            }
            {
                // The flag is atomic, yet it is set under the mutex: otherwise the notification
                // could fall between the waiter's test and its sleep, and the waiter would sleep
                // out the full 50 ms.
                const std::lock_guard lock(shared.mutex);
                shared.finished = true;
            }
            shared.ended.notify_all();
            // The loop must be left on its own thread, hence the queued call. If the work ends
            // between a test of finished and exec, the posted quit is still delivered inside exec,
            // so the end is not missed.
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work(progress); // no thread to be had: the work blocks the window as it always did
        return;
    }

    Running = true;
    {
        std::unique_lock lock(shared.mutex);
        shared.ended.wait_for(lock, QuietWait, [&] { return shared.finished.load(); });
    }
    if (!shared.finished) {
        InputBlocker blocker(window);
        QElapsedTimer clock;
        clock.start();
        QTimer dialogDue;
        dialogDue.setSingleShot(true);
        QObject::connect(&dialogDue, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The quiet wait counts towards the delay: 500 - 50 leaves 450 ms.
        dialogDue.start(std::max(0, DialogDelayMs - static_cast<int>(QuietWait.count())));
        // Both the timer and the worker quit the loop. A single-shot timer is inactive once it has
        // fired, which tells the two apart.
        while (!shared.finished && dialogDue.isActive())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!shared.finished) {
            TWorkDialog dialog(window, kind, label, progress);
            blocker.Allow(&dialog);
            dialog.show();
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog] { dialog.Follow(); });
            poll.start(PollMs);
            // User input is let in again so that Cancel can be clicked; the blocker still filters
            // the main window.
            while (!shared.finished)
                loop.exec();
        }
    }
    worker.join();
    // Cleared and followed by the callbacks before anything is thrown, so a failed or cancelled
    // work leaves the next call free to start.
    Running = false;
    RunAfterEnd();
    // Tested before failure: a cancelled load raises WorkCancelled even if the work failed or had
    // already finished.
    if (kind == LongWorkKind::Load && progress.CancelRequested())
        throw WorkCancelled();
    if (shared.failure)
        std::rethrow_exception(shared.failure);
}

bool LongWorkRunning() {
    return Running;
}

void AfterLongWork(QObject* context, std::function<void()> then) {
    // With nothing running the callback takes the same queued path, so it never runs inside this
    // call.
    AfterEnd.emplace_back(context, std::move(then));
    if (!Running)
        RunAfterEnd();
}

QString FixFileWorkLabel(LongWorkKind kind, const std::string& fileName) {
    const QString shown =
        QFileInfo(QString::fromLocal8Bit(fileName.data(), qsizetype(fileName.size()))).fileName();
    return (kind == LongWorkKind::Load ? QStringLiteral("Loading fixes from ")
                                       : QStringLiteral("Writing fixes to ")) +
           shown;
}

QString StatusWorkLabel(LongWorkKind kind, const QString& fileName) {
    const QString shown = QFileInfo(fileName).fileName();
    return (kind == LongWorkKind::Load ? QStringLiteral("Loading the status from ")
                                       : QStringLiteral("Saving the status to ")) +
           shown;
}
