#pragma once
// TFixInp, the fix input dialog: the one place where a fix is typed by hand, its name, latitude and
// longitude. "&Edit Fix", "&Insert Fix" and "&Append Fix" open it (the caller sets the caption and the
// place first); it filters what each field takes, checks the three fields on OK, keeps itself open and
// flashes the rejected fields red for 200 ms, and on success stores the fix through the store's Put,
// Insert or Add, which the fix list follows.
//
// Keys: Enter is OK; Escape empties the field that has the focus, or, in an empty field, is Cancel;
// Ctrl+D types the degree mark "\" (and the other character shortcuts of CharShortcut). The name field
// takes "/", digits and letters (typed lower case, entered upper case); the latitude field digits,
// "+ - . ' \"", the degree mark and N, S; the longitude field the same with E, W. In the coordinate
// fields a typed degree sign and a "D" enter the degree mark. Control keys (Tab, Backspace, the editing
// shortcuts) pass.
//
// Created once and shown modally for each fix. Between showings only the fix store it edits and
// NewFixTemplate (operations/Operations.h) are kept.
//
// The dialog is the view over a TFixForm (mainwin/FixForm.h), which gives the starting texts, filters
// the keys, checks OK and stores the fix; the dialog moves texts between its edits and the form, and
// shows what the form decides.

#include <QDialog>
#include <array>

#include "feedback/FieldFlash.h"
#include "mainwin/FixForm.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QShowEvent;
class QTimer;
class QToolButton;
class TFixDB;

class TFixInp : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 211;
    static constexpr int DesignClientHeight = 131;
    static constexpr int FlashMs = TFieldFlash::FlashMs;

    // Becomes the fix input dialog of the run (FixInp) until it is destroyed.
    explicit TFixInp(QWidget* parent = nullptr);
    ~TFixInp() override;

    // The store the dialog edits and looks names up in; the caller keeps ownership. Without one, Execute
    // does nothing.
    void SetFixDB(TFixDB* store) { store_ = store; }
    TFixDB* FixDB() const { return store_; }

    // Shows the dialog for fix index (1..Count + 1) and waits. A new fix (isNew, or any index above Count)
    // starts from NewFixTemplate, an edit from the fix itself. On OK the fix is stored: index above Count
    // appends with Add (the template stays), a new fix is inserted at index with Insert (and the template
    // is cleared), an edit overwrites fix index with Put. Coordinate fields left as they were shown keep
    // the exact position of the fix or the template. Failures of the store are raised to the caller.
    void Execute(int index, bool isNew);

    // The fields 1 (name), 2 (latitude), 3 (longitude).
    QFrame* xBevel;
    QLabel* xlName;
    QLabel* xlLat;
    QLabel* xlLon;
    QLineEdit* xEName;
    QLineEdit* xELat;
    QLineEdit* xELon;
    QFrame* xButPan;
    QToolButton* xOK;     // tag 1
    QToolButton* xCancel; // tag 0
    QTimer* xTim;         // the end of the red flash

    std::array<QLineEdit*, 3> Fields{};
    bool OKPressed = false;
    // The logic behind the fields: the fix being edited (EditIndex) and the checked input (Entered).
    const TFixForm& Form() const { return form_; }

    // 200 ms after a rejected OK: the marked fields get their colour back; the focused one turns white
    // with its whole text selected.
    void xTimTimer();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // OK (xOK) or Cancel (xCancel): closes the dialog, which runs FormCloseQuery.
    void xOKClick(QToolButton* sender);
    // True when the dialog may close; with OKPressed, only when all three fields are accepted.
    bool FormCloseQuery();
    // Enter, Escape and the character shortcuts; true when the key was taken.
    bool FormKeyDown(QLineEdit* focused, QKeyEvent* event);
    // The field filters; true when the key is dropped (or entered in its upper-case form).
    bool FormKeyPress(QLineEdit* focused, QKeyEvent* event);

    // Field 1..3 of an edit; 3 for any other control (it filters as the longitude field does).
    int FieldOf(const QLineEdit* edit) const;

    TFixDB* store_ = nullptr;
    TFixForm form_;
    TFieldFlash flash_;
};

// The fix input dialog of the run, or null until something has first needed it.
extern TFixInp* FixInp;

// The fix input dialog of the run, made on first use as a child of owner, living as long as owner.
TFixInp& FixInputDialog(QWidget* owner);
