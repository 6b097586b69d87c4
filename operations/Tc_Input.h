#pragma once
// TInPan, the operation input panel: the small modal dialog in which every operation asks for its
// operands. Six label-and-edit pairs in three rows and two columns; each question shows only the pairs
// it needs and the panel shrinks to them:
//
//   field 1 row 1 left, name     field 2 row 1 right, name
//   field 3 row 2 left, name     field 4 row 2 right, name
//   field 5 row 2 left, number (in the place of field 3)
//   field 6 row 3 left, number
//
// Names are typed in upper case and completed from the fix store with the blank key; OK checks every
// shown field (a name must be exactly the whole name of a stored fix, a number a whole decimal text), and
// refused fields flash red for 200 ms while the panel stays open. What a question last confirmed is
// offered again the next time the same question is asked; questions asked by several operations share
// it. Made once, when first needed, and reused; hidden between uses.
//
// The panel is the view over a TOperandForm (operations/OperandForm.h), which holds the questions, the
// texts and their memory, the key filters, the completion and the checks; the panel lays the fields
// out, moves texts between its edits and the form, and shows what the form decides.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <set>
#include <string>

#include "feedback/FieldFlash.h"
#include "operations/Dispatch.h"
#include "operations/OperandForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TFixDB;

class TInPan : public QDialog {
    Q_OBJECT

public:
    static constexpr int FieldCount = TOperandForm::FieldCount;
    static constexpr int FieldLength =
        static_cast<int>(TOperandForm::FieldLength);     // characters an edit takes
    static constexpr int RowPitch = 26;                  // pixels from one row of fields to the next
    static constexpr int AreaMargin = 6;                 // pixels around the fields inside the field area
    static constexpr int FlashMs = TFieldFlash::FlashMs; // how long refused fields stay red
    static constexpr int OKTag = 1;
    static constexpr int CancelTag = 0;

    // Becomes the operation input panel of the run (InPan) until it is destroyed.
    explicit TInPan(QWidget* parent = nullptr);
    ~TInPan() override;

    // The control over which the panel centres itself (the main window's fix list panel); without one,
    // over the active window. One setting for the run, made by the main window when it is created.
    static void SetPlaceControl(QWidget* control);

    // Asks the question with the panel caption (one blank is put before it) and looks names up in fixes.
    // Returns true and fills operands when the user confirms with OK; false, leaving operands and the
    // question's memory as they were, when the user cancels.
    bool Ask(OperandPrompt prompt, const std::string& caption, const TFixDB& fixes, Operands& operands);

    // The fields shown for the current question, by number (1..6).
    const std::set<int>& FieldMask() const { return form_.Mask(); }
    // The panel's height as designed, with two rows of fields.
    int DesignHeight() const { return designHeight_; }

    // Edit and label of field i (1..6).
    QLineEdit* Field(int i) const { return fields_[static_cast<std::size_t>(i - 1)]; }
    QLabel* Label(int i) const { return labels_[static_cast<std::size_t>(i - 1)]; }

    QFrame* xBevel;
    QLineEdit* xEd1;
    QLineEdit* xEd2;
    QLineEdit* xEd3;
    QLineEdit* xEd4;
    QLineEdit* xEd5;
    QLineEdit* xEd6;
    QLabel* xLa1;
    QLabel* xLa2;
    QLabel* xLa3;
    QLabel* xLa4;
    QLabel* xLa5;
    QLabel* xLa6;
    QFrame* xButPan;
    QPushButton* xOK;     // tag 1
    QPushButton* xCancel; // tag 0
    // Ends the red flash of refused fields; off except during it.
    QTimer* xTim;

    // The logic behind the fields.
    const TOperandForm& Form() const { return form_; }

    // The background of an edit that is neither focused nor refused.
    static QColor NormalEditColour();

    // Ends the red flash now, as the timer does after FlashMs (tests need not wait).
    void xTimTimer();

public slots:
    // Closing the panel by any other way than its buttons cancels it.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the fields of fieldMask_, shapes and places the panel, plays cueInput and waits until it
    // closes.
    void ShowPanel(const std::string& caption);
    // Centred over the place control (or the active window) and kept on the screen.
    void Place();
    void FormShow();
    // Keys seen before the focused edit; true when the key is used up here.
    bool FormKeyDown(QLineEdit* edit, int key);
    bool FormKeyPress(QLineEdit* edit, QChar typed);
    void Complete(int field);
    void xOKClick(int tag);
    bool FormCloseQuery();
    void MarkRejected(int field);
    void xEdEnter(QLineEdit* edit);
    void FocusField(int field);
    int FieldOf(const QObject* object) const;

    std::array<QLineEdit*, FieldCount> fields_{};
    std::array<QLabel*, FieldCount> labels_{};
    TOperandForm form_;
    TFieldFlash flash_;
    bool okPressed_ = false;
    int designHeight_ = 0;
    // The edit painted in the focus colour, if any.
    QLineEdit* coloured_ = nullptr;
    const TFixDB* fixes_ = nullptr;
};

// The operation input panel of the run, or null until something has first needed it (TheInputPanel).
extern TInPan* InPan;
