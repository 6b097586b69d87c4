/*
 * Runs a modal dialog in which one fix is typed as name, latitude and longitude, with a form
 * object deciding about texts, keys and validity. Execute opens the form on the store, copies its
 * texts into the edits and waits; the event filter sees the keys of each edit before the edit
 * does. Both buttons lead to done, which lets the dialog close only if FormCloseQuery agrees.
 * OKPressed carries the outcome: it is still true after exec only when the checks have passed, and
 * only then does Execute store the fix.
 */
#include "mainwin/Tc_FixIn.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "feedback/FirstUse.h"
#include "feedback/Latin1Text.h"
#include "feedback/ProgramFonts.h"
#include "feedback/WindowRoutines.h"
#include "fixdb/FixDB.h"

TFixInp* FixInp = nullptr;

namespace {

// Layout of the client area, in pixels.
constexpr int Margin = 4;
constexpr int BevelHeight = 88;
constexpr int LabelLeft = 6;
constexpr int LabelWidth = 62;
// 6 + 62 + 6 = 74. With an inner width of 203 the edits are 203 - 74 - 6 = 123 pixels wide.
constexpr int EditLeft = LabelLeft + LabelWidth + 6;
constexpr int EditHeight = 22;
constexpr int EditTop = 6;
// The rows start at 6, 33 and 60, so the last ends at 82, inside the bevel's 88.
constexpr int EditStep = 27;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 27;

// The glyph of a dialog button: a green tick for OK, a red cross for Cancel.
QPixmap Glyph(bool ok) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (ok) {
        painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        painter.setPen(QPen(QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return pixmap;
}

// The tag is what xOKClick reads to tell the buttons apart. Without a focus policy a click leaves
// the focus in the edit being typed in.
QToolButton* DialogButton(QWidget* parent, const char* name, const char* caption, int tag, bool ok,
                          int left) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setProperty("tag", tag);
    button->setIcon(QIcon(Glyph(ok)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, 3, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

TFixInp::TFixInp(QWidget* parent) : QDialog(parent), flash_(this) {
    setObjectName("FixInp");
    setWindowTitle("Fix Input");
    // A dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(PropFamily);
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(DesignClientWidth, DesignClientHeight);

    const int inner = DesignClientWidth - 2 * Margin;
    xBevel = new QFrame(this);
    xBevel->setObjectName("xBevel");
    xBevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xBevel->setGeometry(Margin, Margin, inner, BevelHeight);

    QFont editFont(ThickFamily);
    editFont.setPixelSize(15);
    editFont.setBold(true);
    const char* labelNames[] = {"xlName", "xlLat", "xlLon"};
    const char* labelTexts[] = {"Fix Name:", "Latitude:", "Longitude:"};
    const char* editNames[] = {"xEName", "xELat", "xELon"};
    QLabel* labels[3];
    QLineEdit* edits[3];
    for (int k = 0; k < 3; ++k) {
        const int top = EditTop + k * EditStep;
        labels[k] = new QLabel(labelTexts[k], xBevel);
        labels[k]->setObjectName(labelNames[k]);
        labels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels[k]->setGeometry(LabelLeft, top, LabelWidth, EditHeight);
        edits[k] = new QLineEdit(xBevel);
        edits[k]->setObjectName(editNames[k]);
        edits[k]->setFont(editFont);
        edits[k]->setMaxLength(static_cast<int>(FixNameLength));
        edits[k]->setGeometry(EditLeft, top, inner - EditLeft - 6, EditHeight);
        SetEditColours(edits[k]);
        // The filter must sit on each edit, since a focused edit receives its keys before the
        // dialog does.
        edits[k]->installEventFilter(this);
    }
    xlName = labels[0];
    xlLat = labels[1];
    xlLon = labels[2];
    xEName = edits[0];
    xELat = edits[1];
    xELon = edits[2];
    setTabOrder(xEName, xELat);
    setTabOrder(xELat, xELon);

    xButPan = new QFrame(this);
    xButPan->setObjectName("xButPan");
    xButPan->setFrameStyle(QFrame::NoFrame);
    const int panelTop = Margin + BevelHeight + 2;
    xButPan->setGeometry(Margin, panelTop, inner, DesignClientHeight - panelTop - 2);
    // The two buttons leave three equal gaps: (203 - 160) / 3 = 14, so OK starts at 14 and Cancel
    // at 108.
    const int gap = (inner - 2 * ButtonWidth) / 3;
    xOK = DialogButton(xButPan, "xOK", "&OK", 1, true, gap);
    xCancel = DialogButton(xButPan, "xCancel", "&Cancel", 0, false, 2 * gap + ButtonWidth);
    connect(xOK, &QToolButton::clicked, this, [this] { xOKClick(xOK); });
    connect(xCancel, &QToolButton::clicked, this, [this] { xOKClick(xCancel); });

    xTim = flash_.Timer();

    FormCreate();
    FixInp = this;
}

TFixInp::~TFixInp() {
    if (FixInp == this)
        FixInp = nullptr;
}

void TFixInp::FormCreate() {
    // The order must match the form's field numbers: field k of the form is Fields[k - 1]
    // throughout.
    Fields = {xEName, xELat, xELon};
}

void TFixInp::Execute(int index, bool isNew) {
    if (!store_)
        return;
    form_.Open(*store_, index, isNew);
    for (int k = 1; k <= TFixForm::FieldCount; ++k)
        Fields[k - 1]->setText(FromLatin1(form_.Text(k)));
    // The dialog is reused, so a true left by the last accepted fix must go; otherwise closing by
    // other means than the buttons would be treated as OK.
    OKPressed = false;

    PlayCue(cueInput);
    exec();
    // Reached with OKPressed true only after Check refused nothing, so the form holds accepted
    // input here. An exception from the store passes to the caller, with the dialog already
    // closed.
    if (OKPressed)
        form_.Store(*store_);
}

void TFixInp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring the window,
    // and must not move the focus or change the selection while the user is typing.
    if (!event->spontaneous())
        FormShow();
}

void TFixInp::FormShow() {
    xEName->setFocus(Qt::OtherFocusReason);
    xEName->selectAll();
}

void TFixInp::xOKClick(QToolButton* sender) {
    // Set before done, because FormCloseQuery reads it to choose between checking the fields and
    // closing at once.
    OKPressed = sender->property("tag").toInt() == 1;
    done(OKPressed ? Accepted : Rejected);
}

void TFixInp::done(int result) {
    // Returning without calling QDialog::done keeps the dialog visible and the exec in Execute
    // waiting.
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TFixInp::FormCloseQuery() {
    if (!OKPressed)
        return true;
    // A flash still running ends now, so that no field stays red once its check passes.
    flash_.End();
    bool canClose = true;
    try {
        for (int k = 1; k <= TFixForm::FieldCount; ++k)
            form_.SetText(k, ToLatin1(Fields[k - 1]->text()));
        static const TFixDB noFixes;
        const std::vector<int> refused = form_.Check(store_ ? *store_ : noFixes);
        if (!refused.empty()) {
            // The focus moves first, because its events recolour the edits in eventFilter; the red
            // marks then go on top. If fields 2 and 3 are refused, latitude gets the focus and
            // both flash.
            Fields[refused.front() - 1]->setFocus(Qt::OtherFocusReason);
            for (int k : refused)
                flash_.Mark(Fields[k - 1]);
            canClose = false;
        }
    } catch (const std::exception& failure) {
        canClose = false;
        DisplayError(failure);
    }
    if (!canClose)
        OKPressed = false;
    return canClose;
}

void TFixInp::xTimTimer() {
    flash_.End();
}

bool TFixInp::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus may arrive twice (on showing and on the window's activation): the colour remembered is
        // the one from before the first.
        if (edit->palette().color(QPalette::Base) != QColor(Qt::white))
            FocusColour(edit);
        break;
    case QEvent::FocusOut:
        NormalColour(edit);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter, Escape and shortcuts are tried before the character filter. True from either
        // keeps the key from the edit; false lets the edit handle it as usual.
        return FormKeyDown(edit, key) || FormKeyPress(edit, key);
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFixInp::keyPressEvent(QKeyEvent* event) {
    // Handled first so that QDialog does not apply its own Enter and Escape. With no edit given,
    // Escape is a Cancel at once.
    if (!FormKeyDown(nullptr, event))
        QDialog::keyPressEvent(event);
}

bool TFixInp::FormKeyDown(QLineEdit* focused, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (focused && !focused->text().isEmpty())
            focused->clear();
        else
            xCancel->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        xOK->click();
        return true;
    default:
        return CharShortcut(event->key(), event->modifiers());
    }
}

bool TFixInp::FormKeyPress(QLineEdit* focused, QKeyEvent* event) {
    const QString text = event->text();
    // Keys without text, such as the arrows, and control characters, such as Backspace (8) or
    // Delete (127), are left to the edit.
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return false; // control keys pass
    // Alt or Meta with a key that no button answers (Alt+O and Alt+C never come here) is a chord, not a
    // character; Ctrl and Alt together are the AltGr of some keyboards and type as a character does.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Alt alone is dropped and Ctrl+Alt goes on to the filter, but Ctrl+Alt+Meta is dropped too,
    // as it is not exactly the AltGr pair.
    if ((held & (Qt::AltModifier | Qt::MetaModifier)) && held != (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const FieldKey key = TFixForm::Key(FieldOf(focused), text.at(0).unicode());
    if (key.What == FieldKey::Pass)
        return false;
    if (key.What == FieldKey::Enter)
        focused->insert(QString(QChar::fromLatin1(key.Entered)));
    return true;
}

int TFixInp::FieldOf(const QLineEdit* edit) const {
    for (int k = 1; k <= TFixForm::FieldCount; ++k)
        if (Fields[k - 1] == edit)
            return k;
    return TFixForm::LongitudeField;
}

TFixInp& FixInputDialog(QWidget* owner) {
    // Deleting the owner deletes the dialog as its child, and the destructor then clears FixInp,
    // so no dangling pointer remains.
    return MadeOnFirstUse(FixInp, [owner] { return new TFixInp(owner); });
}
