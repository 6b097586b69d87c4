#pragma once
// Helpers of the Qt tests of the windows.
//
// ModalAnswer answers a modal box: armed before the call that opens the box, it polls for the modal
// widget and runs its action on it once it is visible. A watchdog rejects whatever modal box is still
// open when the time limit runs out, so that a failed check inside the action never leaves exec()
// blocked; Expired() then tells the test.
//
// SoundRecorder stands in for the platform's sound service and keeps the names of the files played.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "feedback/Cues.h"

class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act, int limitMs = 5000) : act_(std::move(act)) {
        poller_.setInterval(5);
        QObject::connect(&poller_, &QTimer::timeout, &poller_, [this] { Poll(); });
        poller_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] { Expire(); });
        watchdog_.start(limitMs);
    }

    bool Acted() const { return acted_; }
    bool Expired() const { return expired_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poller_.stop();
        acted_ = true;
        act_(modal);
    }

    void Expire() {
        poller_.stop();
        expired_ = true;
        for (int open = 0; open < 4; ++open) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                break;
            dialog->reject();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer poller_;
    QTimer watchdog_;
    bool acted_ = false;
    bool expired_ = false;
};

class SoundRecorder : public SoundService {
public:
    void Stop() override {}
    void PlayAsync(const std::string& fileName) override { played.push_back(fileName); }
    std::vector<std::string> played;
};
