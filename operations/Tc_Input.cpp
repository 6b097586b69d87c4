#include "operations/Tc_Input.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "feedback/Cues.h"
#include "feedback/Latin1Text.h"
#include "feedback/ProgramFonts.h"
#include "feedback/WindowRoutines.h"
#include "fixdb/FixDB.h"

TInPan* InPan = nullptr;

namespace {

QPointer<QWidget> PlaceControl;

// The column (right or left) and the row (0 to 2) of a field's place.
bool RightColumn(int field) {
    return TOperandForm::PlaceOf(field).Right;
}
int RowOf(int field) {
    return TOperandForm::PlaceOf(field).Row;
}

// Geometry of the field area and the buttons, in pixels.
constexpr int AreaLeft = 6;
constexpr int AreaTop = 6;
constexpr int EditHeight = 22;
constexpr int LabelGap = 4;   // between a label and its edit
constexpr int ColumnGap = 10; // between the left edit and the right label
constexpr int ButtonWidth = 72;
constexpr int ButtonHeight = 24;
constexpr int ButtonMargin = 3;
constexpr int ButtonGap = 6;
constexpr int ButtonPanelWidth = 2 * ButtonMargin + 2 * ButtonWidth + ButtonGap;
constexpr int ButtonPanelHeight = 2 * ButtonMargin + ButtonHeight;
constexpr int BelowArea = 6; // from the field area to the buttons, and below the buttons

int RowTop(int row) {
    return AreaTop + TInPan::AreaMargin + row * TInPan::RowPitch;
}

// The client height for fields down to row lastRow.
int HeightForRows(int lastRow) {
    const int areaBottom = RowTop(lastRow) + EditHeight + TInPan::AreaMargin;
    return areaBottom + BelowArea + ButtonPanelHeight + BelowArea;
}

QFont PanelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

std::string FieldText(const QLineEdit* edit) {
    return ToLatin1(edit->text().left(TInPan::FieldLength));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int tag, int left) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("tag", tag);
    // Speed buttons: they answer their letters and clicks but never take the focus from the fields.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(left, ButtonMargin, ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

QColor TInPan::NormalEditColour() {
    return ::NormalEditColour;
}

void TInPan::SetPlaceControl(QWidget* control) {
    PlaceControl = control;
}

TInPan::TInPan(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      flash_(this) {
    setObjectName(QStringLiteral("InPan"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(PanelFont(PropFamily, 11));

    xBevel = new QFrame(this);
    xBevel->setObjectName(QStringLiteral("xBevel"));
    xBevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    const QFont labelFont = PanelFont(PropFamily, 11);
    const QFont editFont = PanelFont(ThickFamily, 15);
    // Each column's labels are as wide as the widest text they ever show.
    int labelWidth[2] = {0, 0};
    const QFontMetrics labelMetrics(labelFont);
    for (const PromptShape& shape : TOperandForm::PromptShapes())
        for (const PromptField& field : shape.Fields)
            labelWidth[RightColumn(field.Field)] =
                std::max(labelWidth[RightColumn(field.Field)],
                         labelMetrics.horizontalAdvance(QString::fromLatin1(field.Label)));
    const int editWidth =
        QFontMetrics(editFont).horizontalAdvance(QString(FieldLength, QLatin1Char('W'))) + 12;
    const int leftLabel = AreaLeft + AreaMargin;
    const int leftEdit = leftLabel + labelWidth[0] + LabelGap;
    const int rightLabel = leftEdit + editWidth + ColumnGap;
    const int rightEdit = rightLabel + labelWidth[1] + LabelGap;

    for (int i = 1; i <= FieldCount; ++i) {
        const int top = RowTop(RowOf(i));
        const bool right = RightColumn(i);
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("xLa%1").arg(i));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(right ? rightLabel : leftLabel, top, labelWidth[right], EditHeight);

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("xEd%1").arg(i));
        edit->setFont(editFont);
        edit->setMaxLength(FieldLength);
        edit->setGeometry(right ? rightEdit : leftEdit, top, editWidth, EditHeight);
        SetEditColours(edit);
        edit->installEventFilter(this);

        labels_[static_cast<std::size_t>(i - 1)] = label;
        fields_[static_cast<std::size_t>(i - 1)] = edit;
    }
    xEd1 = fields_[0], xEd2 = fields_[1], xEd3 = fields_[2];
    xEd4 = fields_[3], xEd5 = fields_[4], xEd6 = fields_[5];
    xLa1 = labels_[0], xLa2 = labels_[1], xLa3 = labels_[2];
    xLa4 = labels_[3], xLa5 = labels_[4], xLa6 = labels_[5];
    // Tab moves through the shown fields in field order.
    for (int i = 1; i < FieldCount; ++i)
        setTabOrder(Field(i), Field(i + 1));
    xBevel->lower();

    xButPan = new QFrame(this);
    xButPan->setObjectName(QStringLiteral("xButPan"));
    xButPan->resize(ButtonPanelWidth, ButtonPanelHeight);
    xOK = MakeButton(xButPan, "xOK", "&OK", OKTag, ButtonMargin);
    xCancel = MakeButton(xButPan, "xCancel", "&Cancel", CancelTag, ButtonMargin + ButtonWidth + ButtonGap);
    connect(xOK, &QPushButton::clicked, this, [this] { xOKClick(OKTag); });
    connect(xCancel, &QPushButton::clicked, this, [this] { xOKClick(CancelTag); });

    xTim = flash_.Timer();

    designHeight_ = HeightForRows(1);
    InPan = this;
}

TInPan::~TInPan() {
    if (InPan == this)
        InPan = nullptr;
}

bool TInPan::Ask(OperandPrompt prompt, const std::string& caption, const TFixDB& fixes, Operands& operands) {
    if (isVisible())
        return false;
    form_.Open(prompt);
    for (const PromptField& field : form_.Shape().Fields) {
        Field(field.Field)->setText(FromLatin1(form_.Text(field.Field)));
        Label(field.Field)->setText(QString::fromLatin1(field.Label));
    }

    fixes_ = &fixes;
    ShowPanel(caption);
    fixes_ = nullptr;
    if (!okPressed_)
        return false;

    form_.Confirm(operands);
    return true;
}

void TInPan::ShowPanel(const std::string& caption) {
    // The rightmost and the lowest edit in use (any edit of that column or row: they line up).
    const QLineEdit* rightmost = xEd1;
    const QLineEdit* lowest = xEd1;
    int lastRow = 0;
    for (int i = 1; i <= FieldCount; ++i) {
        const bool shown = form_.Shown(i);
        Field(i)->setVisible(shown);
        Label(i)->setVisible(shown);
        if (!shown)
            continue;
        if (RightColumn(i))
            rightmost = Field(i);
        if (RowOf(i) > lastRow) {
            lastRow = RowOf(i);
            lowest = Field(i);
        }
    }

    // The field area ends 6 pixels right of the rightmost edit in use and 6 pixels below the lowest; the
    // panel has the design's two rows, one row more or one less.
    const int areaRight = rightmost->geometry().right() + 1 + AreaMargin;
    const int areaBottom = lowest->geometry().bottom() + 1 + AreaMargin;
    xBevel->setGeometry(AreaLeft, AreaTop, areaRight - AreaLeft, areaBottom - AreaTop);

    const int width = 2 * AreaLeft + xBevel->width() + 6;
    const int height = designHeight_ + (lastRow - 1) * RowPitch;
    xButPan->move((width - xButPan->width()) / 2, areaBottom + BelowArea);
    setFixedSize(width, height);

    Place();
    setWindowTitle(QStringLiteral(" ") + FromLatin1(caption));

    okPressed_ = false;
    PlayCue(cueInput);
    exec();
}

void TInPan::Place() {
    if (PlaceControl)
        CentreOnControl(this, PlaceControl);
    else
        CentreOnActiveForm(this);
}

void TInPan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Before the first showing the window's frame is not known yet; now it may be.
    Place();
    FormShow();
}

void TInPan::FormShow() {
    FocusField(1);
    xEd1->selectAll();
    form_.RestartCompletion();
}

int TInPan::FieldOf(const QObject* object) const {
    for (int i = 1; i <= FieldCount; ++i)
        if (Field(i) == object)
            return i;
    return 0;
}

bool TInPan::eventFilter(QObject* watched, QEvent* event) {
    const int field = FieldOf(watched);
    if (field == 0)
        return QDialog::eventFilter(watched, event);
    QLineEdit* edit = Field(field);
    if (event->type() == QEvent::FocusIn) {
        xEdEnter(edit);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(edit, key->key()))
            return true;
        // A typed character: a printable one without Ctrl, Alt or Meta (or with Ctrl and Alt together,
        // the AltGr of some keyboards), or Backspace. Keys that type nothing (arrows, Delete, the editing
        // shortcuts) go to the edit as they are.
        if (key->key() == Qt::Key_Backspace)
            return FormKeyPress(edit, QChar(u'\b'));
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
            const Qt::KeyboardModifiers held =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier))
                return FormKeyPress(edit, text.at(0));
            // Alt or Meta with a key that no button answers (Alt+O and Alt+C never come here): a chord,
            // not a character, so the edit does not see it.
            if (held & (Qt::AltModifier | Qt::MetaModifier))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TInPan::FormKeyDown(QLineEdit* edit, int key) {
    switch (key) {
    case Qt::Key_Escape:
        if (!edit->text().isEmpty())
            edit->clear();
        else
            xOKClick(CancelTag);
        form_.RestartCompletion();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        xOKClick(OKTag);
        return true;
    default:
        return false;
    }
}

bool TInPan::FormKeyPress(QLineEdit* edit, QChar typed) {
    const int field = FieldOf(edit);
    const FieldKey key = form_.Key(field, typed.unicode());
    switch (key.What) {
    case FieldKey::Pass:
        return false;
    case FieldKey::Enter:
        edit->insert(QString(QChar::fromLatin1(key.Entered)));
        return true;
    case FieldKey::Complete:
        Complete(field);
        return true;
    case FieldKey::Drop:
        break;
    }
    return true;
}

void TInPan::Complete(int field) {
    QLineEdit* edit = Field(field);
    form_.SetText(field, FieldText(edit));
    if (fixes_ && form_.Complete(field, *fixes_))
        edit->setText(FromLatin1(form_.Text(field)));
    else
        MarkRejected(field);
    edit->deselect();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

void TInPan::xOKClick(int tag) {
    okPressed_ = tag == OKTag;
    if (FormCloseQuery())
        done(okPressed_ ? Accepted : Rejected);
}

void TInPan::reject() {
    okPressed_ = false;
    QDialog::reject();
}

bool TInPan::FormCloseQuery() {
    if (!okPressed_)
        return true;
    // A flash still running ends now, so that no field stays red once its check passes.
    flash_.End();
    for (int i : form_.Mask())
        form_.SetText(i, FieldText(Field(i)));
    static const TFixDB noFixes;
    const std::vector<int> failed = form_.Check(fixes_ ? *fixes_ : noFixes);
    if (!failed.empty()) {
        okPressed_ = false;
        FocusField(failed.front());
        for (int i : failed)
            MarkRejected(i);
        PlayCue(cueError);
        return false;
    }
    FocusField(1);
    return true;
}

void TInPan::MarkRejected(int field) {
    flash_.Mark(Field(field));
}

void TInPan::xTimTimer() {
    flash_.End();
}

void TInPan::xEdEnter(QLineEdit* edit) {
    // Focus events also come when the panel is shown or activated again; only a change of field counts.
    if (coloured_ == edit)
        return;
    if (coloured_)
        NormalColour(coloured_);
    FocusColour(edit);
    coloured_ = edit;
    form_.RestartCompletion();
}

void TInPan::FocusField(int field) {
    Field(field)->setFocus(Qt::OtherFocusReason);
    xEdEnter(Field(field));
}
