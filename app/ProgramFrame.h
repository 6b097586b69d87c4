#pragma once
// The run of the program once the core has started and this is the only instance: the title and the
// version, the fonts, the help file, the sound cues, the splash and the main window, made in that order,
// then the message loop until the main window has closed. The boxes of the run (error box, operation
// input panel, fix input dialog, question box) are made when first needed, owned by the main window.
// Ending the frame, however it ends, closes the help window, frees the windows and removes the fonts.

#include <QIcon>
#include <QString>
#include <memory>

class CanberraSoundService;
class TAboutBox;
class TAlertBox;
class TErrBox;
class TFixInp;
class TInPan;
class THelpWindow;
class TMain;

// The program's icon in the sizes the build rendered for windows; the frame gives it to the application, so
// that every window shows it.
QIcon ProgramIcon();

class ProgramFrame {
public:
    // Starts the program whose files (fonts, sounds, help, status) lie in folder, a path ending in a
    // separator, with the help file helpFile. Needs the QApplication and the core's start-up. The splash
    // is on screen when it returns; the main window is made but not shown.
    ProgramFrame(const QString& folder, const QString& helpFile);
    // The end of the program: the help window is told to close its file, the windows are freed and the
    // fonts removed.
    ~ProgramFrame();
    ProgramFrame(const ProgramFrame&) = delete;
    ProgramFrame& operator=(const ProgramFrame&) = delete;

    // Shows the main window and runs the message loop until the main window has closed; returns the
    // loop's exit code. The sound system starts with the first cue.
    int Run();

    TMain& Main() const { return *main_; }
    TAboutBox& About() const { return *about_; }
    // The boxes of the run, made now if nothing has needed them yet.
    TErrBox& ErrorBox() const;
    TAlertBox& QuestionBox() const;
    TInPan& InputPanel() const;
    TFixInp& FixInput() const;
    THelpWindow& Help() const { return *help_; }
    CanberraSoundService& Sound() const { return *sound_; }

private:
    std::unique_ptr<CanberraSoundService> sound_;
    std::unique_ptr<THelpWindow> help_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TMain> main_;
};
