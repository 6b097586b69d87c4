#pragma once
// Answers the modal boxes that a test opens, with real key events. Arm it before the command that opens
// the boxes: a poller waits for each expected box to be the active modal widget, lets the test look at it,
// and types the key into it. A watchdog closes any modal box still open after a few seconds, so that a
// failed check never leaves a modal loop waiting, and records that it had to.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

class ModalKeys : public QObject {
public:
    using Look = std::function<void(QWidget* box)>;

    explicit ModalKeys(int watchdogMs = 10000) {
        poller_.setInterval(5);
        connect(&poller_, &QTimer::timeout, this, &ModalKeys::Poll);
        watchdog_.setSingleShot(true);
        connect(&watchdog_, &QTimer::timeout, this, &ModalKeys::Bite);
        poller_.start();
        watchdog_.start(watchdogMs);
    }

    // The next box expected: the modal widget with this object name; look (if any) sees it first, then
    // key (unless 0: look answers the box itself) is typed into it.
    void Expect(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Look look = {}) {
        steps_.push_back({name, key, modifiers, std::move(look)});
    }

    // The names of the boxes answered, in order.
    const QStringList& Answered() const { return answered_; }
    // True when the watchdog had to close a box.
    bool Bitten() const { return bitten_; }
    bool Done() const { return steps_.empty(); }
    // Waits until every expected box has come and been answered and no modal box is left open; true when
    // that happened without the watchdog.
    bool Settled(int waitMs = 5000) const {
        const bool done = QTest::qWaitFor([this] { return Done(); }, waitMs);
        const bool closed = QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, waitMs);
        return done && closed && !bitten_;
    }

private:
    struct Step {
        QString name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Look look;
    };

    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        // Active, so that its fields have had their focus events (a Tab into a field selects its text).
        if (steps_.empty() || !box || !box->isVisible() || !box->isActiveWindow() ||
            box->objectName() != steps_.front().name)
            return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        answered_ << step.name;
        if (step.look)
            step.look(box);
        if (step.key)
            QTest::keyClick(box, static_cast<Qt::Key>(step.key), step.modifiers);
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
    QStringList answered_;
    bool bitten_ = false;
};
