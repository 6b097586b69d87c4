#pragma once
// The help window: the program's help file, an HTML text named after the program file with the
// extension ".HLP", shown in a browser window of its own and opened at a topic, an anchor of the file
// ("Welcome" at the beginning, "Main_Panel" for the main window). The window is not modal: the user
// keeps working beside it.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The two topics the program opens: the beginning of the help ("&Help") and the main window (F1).
inline constexpr char WelcomeTopic[] = "Welcome";
inline constexpr char MainPanelTopic[] = "Main_Panel";

// The help file of the program file programFile: the same path with its extension, the text after the
// last "." of the file name, replaced by ".HLP"; a name without an extension gets ".HLP" appended.
// "/opt/tellarc/bin/tellarc" gives "/opt/tellarc/bin/tellarc.HLP", "C:/TC/TELLARC.EXE" "C:/TC/TELLARC.HLP".
QString HelpFileFor(const QString& programFile);

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window, hidden until a topic is shown. With a parent it is destroyed with it. Its
    // browser and buttons are made when it is first shown: most runs never open the help, and the
    // program's start does not wait for them.
    explicit THelpWindow(QWidget* parent = nullptr);

    void SetHelpFile(const QString& path);
    const QString& HelpFile() const { return helpFile_; }

    // Shows the help file scrolled to topic and brings the window to the front; an empty topic or one
    // the file does not hold shows the beginning. Throws Exception with "Help file not found: <path>"
    // when the file does not exist (without a path when none was set), or "Help file cannot be read:
    // <path>" when it cannot be opened; the window then stays as it was (hidden, or showing what it
    // showed). The caller shows the message in the error box.
    void ShowTopic(const QString& topic);

    // The end of the program's use of the help file: hides the window and forgets the way back; the
    // next ShowTopic reads the file anew.
    void CloseHelp();

    // The topic last opened with ShowTopic ("" once closed).
    const QString& Topic() const { return topic_; }
    // The browser, made by the first ShowTopic that found the file; null before.
    QTextBrowser* Browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void xContentsClick();

    QString helpFile_;
    QString topic_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* xContents = nullptr;
    QPushButton* xBack = nullptr;
    QPushButton* xClose = nullptr;
    bool reread_ = false;
    bool placed_ = false;
};
