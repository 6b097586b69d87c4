#pragma once
// TAboutBox, the about box: a small borderless window on top of the others with the program's picture,
// the platform it was built for and its version. At start-up it is the splash screen and closes itself
// 1500 ms after the main window has appeared; afterwards it answers "&About Tellarc", modally, and hides
// its two labels after 5000 ms. Any key, or a click on the picture or a label, closes it; its frame (a
// TDragBar) moves it. Closing only hides the box, which is kept for the whole run.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QTimer;
class TDragBar;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 207;
    static constexpr int ClientHeight = 236;
    static constexpr int SplashInterval = 1500; // ms from the main window's first showing
    static constexpr int LabelInterval = 5000;  // ms until the About answer hides its labels

    // Becomes the about box of the run (AboutBox) until it is destroyed.
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // The splash (without waiting, painted at once) while SplashFinished is false; afterwards the About
    // answer, which returns when the box is closed. Either way centred over the active window, or on the
    // screen when none is active, with both labels shown.
    void ShowAboutBox();
    // The main window calls this once it has been shown and its status loaded: the splash closes
    // SplashInterval ms later. Does nothing when the splash has already been closed.
    void StartSplashTimer();
    // False until the box is closed for the first time: until then it is the splash screen.
    bool SplashFinished() const { return splashFinished_; }

    // What xTimer runs when it fires (tests call it to fire the timer): closes the splash, or hides the
    // labels of the About answer.
    void xTimerTimer();

    // "Version " followed by this text; QCoreApplication::applicationVersion() when it is set, else the
    // program's version (TELLARC_VERSION, from CMake).
    static QString VersionText();

    // The labels keep their designed size: their font is the largest, up to LargestLabelPixelSize, in
    // which the longest text they show fits their width. LabelPixelSize knows the sizes for the labels'
    // texts in the program's own face; SearchedLabelPixelSize measures, each size tried loading a face.
    static constexpr int LargestLabelPixelSize = 11;
    static int LabelPixelSize(bool bold, const QString& longest, int width);
    static int SearchedLabelPixelSize(bool bold, const QString& longest, int width);

    TDragBar* DragBar1;
    QLabel* Image1;
    QLabel* xWindows;
    QLabel* xVersion;
    QTimer* xTimer;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseBox();

    bool splashFinished_ = false;
};

// The about box of the run, or null before start-up has made one.
extern TAboutBox* AboutBox;
