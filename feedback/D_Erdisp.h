#pragma once
// TErrBox, the error box: a borderless black box that stays on top, with a red message beside an icon.
// Any key or a mouse button pressed anywhere on it closes it. Made once, when first needed, and reused; each
// message is shown modally and plays the box's cue when it appears.

#include <QDialog>
#include <exception>
#include <functional>
#include <string>

class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QShowEvent;

class TErrBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignHeight = 57;
    static constexpr int TextLeft = 61;    // left edge of Txt
    static constexpr int RightMargin = 18; // beyond Txt's right edge
    static constexpr int IconLeft = 16;
    static constexpr int IconTop = 12;

    // Becomes the error box of the run (ErrBox) until it is destroyed.
    explicit TErrBox(QWidget* parent = nullptr);
    ~TErrBox() override;

    // The cue the error box plays when it appears: one setting for the run, which the main window makes
    // (cueError) when it is created, before or after the box itself; 0 (the start) plays nothing.
    static void SetCue(int cue);
    static int Cue();

    // Shows the exception's message; the silent abort (SilentAbort) shows nothing. Puts the mouse
    // cursor back to the normal arrow first in either case.
    void Display(const std::exception& exception);
    // Shows text (8-bit characters) and waits until a key or a mouse button closes the box. The box is
    // as wide as the text plus the icon area; a text too wide for the screen is wrapped into lines and
    // the box grows in height instead. While a message is open the box only takes the new text.
    void Show_Text(const std::string& text);
    // Shows message n of the message table ("Undefined error" for a number it does not hold).
    void Number(int n);

    // While a hook is set, Show_Text arranges and places the box as for showing, hands the text to the
    // hook and returns at once: the box is not shown and plays no cue. For tests and for callers that
    // must not wait for a person; an empty hook restores the box.
    using TextHook = std::function<void(const std::string& text)>;
    static void SetShowHook(TextHook hook);

    QFrame* xBevel;
    QLabel* xIcon;
    QLabel* Txt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Arrange(const std::string& text);
};

// The error box of the run, or null until something has first needed it (TheErrBox).
extern TErrBox* ErrBox;

// The error box of the run, made on first use (owned by BoxOwner, in the family "Q Prop", with the cue
// cueError unless one is set) and kept for the rest of the run.
TErrBox& TheErrBox();

// Shows the exception in the error box of the run (TheErrBox).
void DisplayError(const std::exception& exception);

// Runs command; a failure is shown in the error box.
template <class Command> void Guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        DisplayError(failure);
    }
}
