#pragma once
// The Help menu of the main window: "&Help" opens the help window at its welcome topic (F1 at the main
// panel's, through ShowHelp), "&About Tellarc" shows the about box of the run.

#include <QObject>

class QAction;
class THelpWindow;

class THelpCommands : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QAction* mHelp;
        QAction* mAbout;
    };

    // Binds the two commands; the items outlive them.
    explicit THelpCommands(const Parts& parts);

    // The help window that "&Help" and F1 open; the caller keeps ownership. Without one, help does nothing.
    void SetHelpWindow(THelpWindow* help) { help_ = help; }

    // Opens the help window at topic; a missing help file is reported in the error box.
    void ShowHelp(const char* topic);

private:
    THelpWindow* help_ = nullptr;
};
