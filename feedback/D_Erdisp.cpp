/*
 * Shows error messages in one reusable modal box that a key or a mouse press closes. DisplayError
 * fetches the box and hands the exception to Display, which resets the cursor and passes the text
 * on; Number takes its text from the message table instead. Both meet in Show_Text, which lays the
 * box out and then gives the text to the hook or waits in exec. The cue and the hook belong to the
 * run, so they can be set before a box exists.
 */
#include "feedback/D_Erdisp.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "feedback/BoxPictures.h"
#include "feedback/Cues.h"
#include "feedback/Exceptions.h"
#include "feedback/FirstUse.h"
#include "feedback/Latin1Text.h"
#include "feedback/Messages.h"
#include "feedback/WindowRoutines.h"

TErrBox* ErrBox = nullptr;

namespace {
int BoxCue = 0;
} // namespace

void TErrBox::SetCue(int cue) {
    BoxCue = cue;
}

int TErrBox::Cue() {
    return BoxCue;
}

namespace {

TErrBox::TextHook ShowHook;

constexpr int ScreenMargin = 4;
constexpr int VerticalPadding = 12; // above and below a text taller than the design height allows

QFont MessageFont() {
    QFont font(QStringLiteral("Q Prop"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

int ScreenWidth(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 640;
}

} // namespace

TErrBox::TErrBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ErrBox"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    xBevel = new QFrame(this);
    xBevel->setObjectName(QStringLiteral("xBevel"));
    xBevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xBevel->setLineWidth(1);

    xIcon = new QLabel(xBevel);
    xIcon->setObjectName(QStringLiteral("xIcon"));
    xIcon->setPixmap(ErrorIcon());
    xIcon->setGeometry(IconLeft, IconTop, BoxIconSize, BoxIconSize);

    Txt = new QLabel(xBevel);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setTextFormat(Qt::PlainText);
    Txt->setAlignment(Qt::AlignCenter);
    Txt->setFont(MessageFont());
    QPalette red = Txt->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Txt->setPalette(red);

    // A press on the bevel, the icon or the text closes the box as well.
    for (QWidget* part :
         {static_cast<QWidget*>(xBevel), static_cast<QWidget*>(xIcon), static_cast<QWidget*>(Txt)})
        part->installEventFilter(this);

    setFixedSize(TextLeft + RightMargin, DesignHeight);
    xBevel->setGeometry(rect());
    ErrBox = this;
}

TErrBox::~TErrBox() {
    if (ErrBox == this)
        ErrBox = nullptr;
}

void TErrBox::Display(const std::exception& exception) {
    // Override cursors form a stack, and one restore would only uncover the next.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setFont(QFont(QStringLiteral("Q Prop")));
    if (dynamic_cast<const SilentAbort*>(&exception))
        return;
    Show_Text(exception.what());
}

void TErrBox::Number(int n) {
    Show_Text(MessageText(n));
}

void TErrBox::Show_Text(const std::string& text) {
    // Runs before the visibility test so that an open box takes the new text. The nested call then
    // returns at once, without the hook or a new placing, and the first exec goes on waiting.
    Arrange(text);
    if (isVisible())
        return;
    CentreOnActiveForm(this);
    if (ShowHook) {
        ShowHook(text);
        return;
    }
    exec();
}

void TErrBox::SetShowHook(TextHook hook) {
    ShowHook = std::move(hook);
}

void TErrBox::Arrange(const std::string& text) {
    // Wrapping left over from an earlier long message would spoil the one-line measurement below.
    Txt->setWordWrap(false);
    Txt->setText(FromLatin1(text));
    Txt->adjustSize();
    int width = TextLeft + Txt->width() + RightMargin;
    int height = DesignHeight;
    const int widest = ScreenWidth(this) - 2 * ScreenMargin;
    if (width > widest) {
        // On a screen 640 wide, widest is 632 and the text gets 632 - 61 - 18 = 553; the floor of
        // 1 keeps the width positive on a tiny screen.
        const int textWidth = std::max(widest - TextLeft - RightMargin, 1);
        Txt->setWordWrap(true);
        Txt->resize(textWidth, Txt->heightForWidth(textWidth));
        width = widest;
    }
    // A text 20 high needs only 44, so the box keeps 57 and the text starts at 18; one 60 high
    // makes the box 84 and starts at 12.
    height = std::max(height, Txt->height() + 2 * VerticalPadding);
    Txt->move(TextLeft, (height - Txt->height()) / 2);
    setFixedSize(width, height);
    xBevel->setGeometry(0, 0, width, height);
}

bool TErrBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        // The press is consumed here; passed on, it could reach the box's own mousePressEvent and
        // close it a second time.
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TErrBox::keyPressEvent(QKeyEvent* event) {
    accept();
    event->accept();
}

void TErrBox::mousePressEvent(QMouseEvent* event) {
    accept();
    event->accept();
}

void TErrBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    PlayCueWhenShown(this, BoxCue);
}

TErrBox& TheErrBox() {
    return MadeOnFirstUse(ErrBox, [] {
        auto* box = new TErrBox(BoxOwner());
        box->setFont(QFont(QStringLiteral("Q Prop")));
        // A cue set earlier wins. cueError is itself 0 until InitCues has run, and a box made
        // before that stays silent until SetCue is called.
        if (TErrBox::Cue() == 0)
            TErrBox::SetCue(cueError);
        return box;
    });
}

void DisplayError(const std::exception& exception) {
    TheErrBox().Display(exception);
}
