#pragma once
// TFieldFlash: the red flash of a dialog's rejected edit fields. A marked field turns red at once; when
// the flash ends (FlashMs after the first mark, or at once by End) every marked field gets its look
// back: the one with the dialog's focus turns white with its whole text selected, the others take their
// remembered normal colour (WindowRoutines: NormalColour). A mark during a running flash joins it and
// does not restart the timer.
//
// The timer is a child of the dialog, named "xTim", single-shot and off except during a flash.

#include <QPointer>
#include <vector>

class QLineEdit;
class QTimer;
class QWidget;

class TFieldFlash {
public:
    static constexpr int FlashMs = 200;

    explicit TFieldFlash(QWidget* dialog);
    TFieldFlash(const TFieldFlash&) = delete;
    TFieldFlash& operator=(const TFieldFlash&) = delete;

    // The timer that ends the flash (owned by the dialog).
    QTimer* Timer() const { return timer_; }
    // Paints edit red and starts the flash unless one is running.
    void Mark(QLineEdit* edit);
    // Ends the flash now: the marked fields get their look back and are forgotten; the timer stops.
    void End();

private:
    QWidget* dialog_;
    QTimer* timer_;
    std::vector<QPointer<QLineEdit>> marked_;
};
