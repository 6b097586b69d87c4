#include "mainwin/Tc_FixIn.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <string_view>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "feedback/Latin1Text.h"
#include "feedback/Messages.h"
#include "feedback/ProgramFonts.h"
#include "feedback/WindowRoutines.h"
#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "geodesy/Coordinates.h"
#include "operations/Operations.h"

TFixInp* FixInp = nullptr;

namespace {

// Layout of the client area, in pixels.
constexpr int Margin = 4;
constexpr int BevelHeight = 88;
constexpr int LabelLeft = 6;
constexpr int LabelWidth = 62;
constexpr int EditLeft = LabelLeft + LabelWidth + 6;
constexpr int EditHeight = 22;
constexpr int EditTop = 6;
constexpr int EditStep = 27;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 27;

// The keys a field lets through, besides the control keys; a to z are upper-cased before, and in the
// coordinate fields the degree sign and "D" become the degree mark "\" before.
constexpr std::string_view NameKeys = "/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view LatitudeKeys = "\"'+-.0123456789NS\\";
constexpr std::string_view LongitudeKeys = "\"'+-.0123456789EW\\";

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

TFixInp::TFixInp(QWidget* parent) : QDialog(parent) {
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
    const int gap = (inner - 2 * ButtonWidth) / 3;
    xOK = DialogButton(xButPan, "xOK", "&OK", 1, true, gap);
    xCancel = DialogButton(xButPan, "xCancel", "&Cancel", 0, false, 2 * gap + ButtonWidth);
    connect(xOK, &QToolButton::clicked, this, [this] { xOKClick(xOK); });
    connect(xCancel, &QToolButton::clicked, this, [this] { xOKClick(xCancel); });

    xTim = new QTimer(this);
    xTim->setObjectName("xTim");
    xTim->setInterval(FlashMs);
    xTim->setSingleShot(true);
    connect(xTim, &QTimer::timeout, this, &TFixInp::xTimTimer);

    FormCreate();
    FixInp = this;
}

TFixInp::~TFixInp() {
    if (FixInp == this)
        FixInp = nullptr;
}

void TFixInp::FormCreate() {
    Fields = {xEName, xELat, xELon};
}

void TFixInp::Execute(int index, bool isNew) {
    if (!store_)
        return;
    FixRecord working;
    if (isNew || index > store_->Count()) {
        working = NewFixTemplate;
        EditIndex = 0;
    } else {
        working = store_->Get(index);
        EditIndex = index;
    }

    // The fields show the fix in the current angle format at full accuracy. An entry that holds no
    // coordinates shows empty coordinate fields rather than a made-up position.
    std::string nameText = DisplayName(working);
    std::string latText;
    std::string lonText;
    if (!nameText.empty() && working.Valid) {
        std::string coords = CoordText(working, true);
        NormalizeBlanks(coords, false);
        const std::size_t blank = coords.find(' ');
        latText = coords.substr(0, blank).substr(0, FixNameLength);
        if (blank != std::string::npos)
            lonText = coords.substr(blank + 1).substr(0, FixNameLength);
    }
    xEName->setText(FromLatin1(nameText));
    xELat->setText(FromLatin1(latText));
    xELon->setText(FromLatin1(lonText));
    const QString shownLat = xELat->text();
    const QString shownLon = xELon->text();
    OKPressed = false;

    PlayCue(cueInput);
    exec();
    if (!OKPressed)
        return;

    const bool untouched = xELat->text() == shownLat && xELon->text() == shownLon && working.Valid;
    const Vector position = untouched ? working.Position : EnteredFix.Position;
    SetFix(position, EnteredFix.Name, working);
    if (store_->Count() < index) {
        store_->Add(working);
    } else if (isNew) {
        store_->Insert(working, index);
        ClearFixRecord(NewFixTemplate);
    } else {
        store_->Put(working, index);
    }
}

void TFixInp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFixInp::FormShow() {
    xEName->setFocus(Qt::OtherFocusReason);
    xEName->selectAll();
}

void TFixInp::xOKClick(QToolButton* sender) {
    OKPressed = sender->property("tag").toInt() == 1;
    done(OKPressed ? Accepted : Rejected);
}

void TFixInp::done(int result) {
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TFixInp::FormCloseQuery() {
    if (!OKPressed)
        return true;
    bool canClose = true;
    try {
        std::string name = ToLatin1(xEName->text()).substr(0, FixNameLength);
        const bool nameOK = IsLegalFixName(name);
        EnteredFix.Name = name;
        if (nameOK && store_) {
            // The name as typed, and as it will be stored (a legal name may still be shortened).
            std::string stored = name;
            NormalizeFixName(stored);
            int used = store_->IndexOfName(name);
            if (used == 0)
                used = store_->IndexOfName(stored);
            if (used != 0 && used != EditIndex)
                throw Error(msgNameUsed);
        }
        const auto lat = ParseAngle(ToLatin1(xELat->text()), false);
        const auto lon = ParseAngle(ToLatin1(xELon->text()), true);
        const bool ok[3] = {nameOK, lat.has_value(), lon.has_value()};
        for (int k = 0; k < 3; ++k) {
            if (ok[k])
                continue;
            if (canClose)
                Fields[k]->setFocus(Qt::OtherFocusReason);
            SetEditBase(Fields[k], RejectedEditColour);
            ErrorFields.set(static_cast<std::size_t>(k));
            xTim->start();
            canClose = false;
        }
        if (canClose)
            EnteredFix.Position = VectorFromLatLon(*lat, *lon);
    } catch (const std::exception& failure) {
        canClose = false;
        DisplayError(failure);
    }
    if (!canClose)
        OKPressed = false;
    return canClose;
}

void TFixInp::xTimTimer() {
    for (int k = 0; k < 3; ++k) {
        if (!ErrorFields.test(static_cast<std::size_t>(k)))
            continue;
        QLineEdit* field = Fields[k];
        if (focusWidget() == field) {
            SetEditBase(field, Qt::white);
            field->selectAll();
        } else {
            NormalColour(field);
        }
    }
    xTim->stop();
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
        return FormKeyDown(edit, key) || FormKeyPress(edit, key);
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFixInp::keyPressEvent(QKeyEvent* event) {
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
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return false; // control keys pass
    // Alt or Meta with a key that no button answers (Alt+O and Alt+C never come here) is a chord, not a
    // character; Ctrl and Alt together are the AltGr of some keyboards and type as a character does.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((held & (Qt::AltModifier | Qt::MetaModifier)) && held != (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const char16_t typed = text.at(0).unicode();
    char32_t c = typed < 128 ? static_cast<char32_t>(UpperAscii(static_cast<char>(typed))) : typed;
    // A coordinate field enters the degree sign, typed or as "D", as the degree mark.
    if (focused != xEName)
        c = AngleKeyChar(c);
    const bool changed = c != typed;
    const std::string_view keys = focused == xEName  ? NameKeys
                                  : focused == xELat ? LatitudeKeys
                                                     : LongitudeKeys;
    if (c > 127 || keys.find(static_cast<char>(c)) == std::string_view::npos)
        return true; // dropped
    if (!changed)
        return false;
    focused->insert(QString(QChar(static_cast<char16_t>(c))));
    return true;
}

TFixInp& FixInputDialog(QWidget* owner) {
    if (!FixInp)
        new TFixInp(owner);
    return *FixInp;
}
