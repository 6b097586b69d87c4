#pragma once
// TAlertBox, the question box: a yes/no or yes/no/cancel question of up to three lines, answered with
// the buttons, Enter (Yes) or Escape (Cancel, or No when there is no Cancel), or a notice with OK alone.
// Made once, when first needed, and reused; each question is shown modally and plays the box's cue when it
// appears.

#include <QDialog>
#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

class TAlertBox : public QDialog {
    Q_OBJECT

public:
    // The answers: the usual dialog result codes for yes (or OK), no and cancel.
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;
    static constexpr int ResultCancel = 2;

    static constexpr int TextLeft = 48; // left edge of the text lines
    static constexpr int IconLeft = 8;
    static constexpr int ButtonWidth = 72;
    static constexpr int ButtonHeight = 24;
    static constexpr int ButtonGap = 6;

    // Becomes the question box of the run (AlertBox) until it is destroyed.
    explicit TAlertBox(QWidget* parent = nullptr);
    ~TAlertBox() override;

    // The cue the question box plays when it appears: one setting for the run, which the main window makes
    // (cueQuestion) when it is created, before or after the box itself; 0 (the start) plays nothing.
    static void SetCue(int cue);
    static int Cue();

    // Ask_At(text, buttons, nullptr).
    int Ask(const std::string& text, int buttons);
    // Shows text (lines joined by the codes 1 and 2; 8-bit characters) with 1 ("&OK"), 2 ("&Yes", "&No")
    // or 3 ("&Yes", "&No", "&Cancel") buttons, centred over control, or over the active window when
    // control is null. A buttons value outside 1..3 is taken as the nearest of them. Waits for the answer
    // and returns ResultYes, ResultNo or ResultCancel. Closing the window by other means answers like
    // Escape. While a question is open a further one is not asked and gets the Escape answer.
    int Ask_At(const std::string& text, int buttons, QWidget* control);
    // A notice rather than a question: text as for Ask, with "&OK" alone and the information icon in
    // place of the question mark, over the active window. Waits until the user has closed it.
    void Inform(const std::string& text);

    // The answer that Escape and closing the window give for the question now shown.
    int EscapeResult() const;

    // Answers for the next questions, in order, given in place of the user's: such a question is arranged
    // and placed as for showing (its lines, buttons and place can be read afterwards), but the box is not
    // shown and plays no cue. For tests and for callers that must not wait for a person.
    static void AnswerNext(int result);
    // Drops the answers not yet used.
    static void ClearAnswers();

    QLabel* xText1;
    QLabel* xText2;
    QLabel* xText3;
    QLabel* xIcon;
    QPushButton* xYes;    // tag 0
    QPushButton* xNo;     // tag 1
    QPushButton* xCancel; // tag 2

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Choose(const QPushButton* button);
    void Arrange(const std::string& text, int buttons, bool notice);
    int Show(const std::string& text, int buttons, QWidget* control, bool notice);

    int buttons_ = 1;
};

// The question box of the run, or null until something has first needed it (TheAlertBox).
extern TAlertBox* AlertBox;

// The question box of the run, made on first use (owned by BoxOwner, with the cue cueQuestion unless
// one is set) and kept for the rest of the run.
TAlertBox& TheAlertBox();

// The question box's Ask and Ask_At, in TheAlertBox.
int Ask(const std::string& text, int buttons);
int Ask_At(const std::string& text, int buttons, QWidget* control);
// The question box's Inform, with the box made as for Ask.
void Inform(const std::string& text);
