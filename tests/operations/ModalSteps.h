#pragma once
// Drives a sequence of modal boxes: armed before the command that opens them, it waits for each expected
// box (by object name) to be the active modal window and runs that step's action on it, which answers
// or closes the box with real key events. A watchdog rejects every modal box still open after the time
// limit, so that a failed step never leaves a modal loop waiting, and records that it had to.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <deque>
#include <functional>

class ModalSteps : public QObject {
public:
    using Action = std::function<void(QWidget* box)>;

    explicit ModalSteps(int limitMs = 10000) {
        poller_.setInterval(2);
        connect(&poller_, &QTimer::timeout, this, &ModalSteps::Poll);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, &ModalSteps::Bite);
        poller_.start();
        watchdog_.start(limitMs);
    }

    // The next box expected: the modal widget with this object name, once it is active.
    ModalSteps& Then(const QString& name, Action action) {
        steps_.push_back({name, std::move(action)});
        return *this;
    }

    bool Done() const { return steps_.empty(); }
    bool Bitten() const { return bitten_; }
    int Taken() const { return taken_; }

private:
    struct Step {
        QString name;
        Action action;
    };

    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        if (steps_.empty() || !box || !box->isVisible() || !box->isActiveWindow() ||
            box->objectName() != steps_.front().name)
            return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        ++taken_;
        step.action(box);
    }

    void Bite() {
        poller_.stop();
        for (int i = 0; i < 10; ++i) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                break;
            bitten_ = true;
            dialog->reject();
        }
    }

    QTimer poller_;
    QTimer watchdog_;
    std::deque<Step> steps_;
    int taken_ = 0;
    bool bitten_ = false;
};
