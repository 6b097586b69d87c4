#include "feedback/WindowRoutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "feedback/Cues.h"

namespace {

// The remembered normal colour of an edit lives in this property of the edit.
constexpr const char* NormalColourProperty = "tellarcNormalColour";

constexpr int ScreenMargin = 4;

// The window system's frame around the window as far as Qt knows it: nothing before the window is
// first framed, which happens only after it is first shown. (A window never placed may report a frame
// geometry a pixel smaller than itself: that is no frame either.)
QMargins KnownFrame(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(std::max(inner.left() - outer.left(), 0), std::max(inner.top() - outer.top(), 0),
                    std::max(outer.right() - inner.right(), 0), std::max(outer.bottom() - inner.bottom(), 0));
}

bool Framed(const QWidget* window) {
    return !KnownFrame(window).isNull();
}

bool Borderless(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame a window not framed yet will get: that of a framed window of the program, the one given,
// else the active window, else any shown one. The window manager frames the program's windows alike.
QMargins ExpectedFrame(const QWidget* window, const QWidget* like) {
    const auto framedOther = [window](const QWidget* other) {
        return other && other != window && other->isWindow() && Framed(other);
    };
    if (framedOther(like))
        return KnownFrame(like);
    if (const QWidget* active = QApplication::activeWindow(); framedOther(active))
        return KnownFrame(active);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other->isVisible() && framedOther(other))
            return KnownFrame(other);
    return {};
}

// The frame the window has or, for a box (a dialog) not framed yet, the frame it will get: so the first
// showing of a box is placed by its whole frame, title bar included, as every later one is. A borderless
// window has none; any other window is placed by what is known of it.
QMargins FrameOf(const QWidget* window, const QWidget* like = nullptr) {
    if (Framed(window) || Borderless(window) || window->windowType() != Qt::Dialog)
        return KnownFrame(window);
    return ExpectedFrame(window, like);
}

// The window's frame on the screen, taking the frame it will get when it has none yet.
QRect FrameRect(const QWidget* window, const QWidget* like = nullptr) {
    return QRect(window->frameGeometry().topLeft(), window->size().grownBy(FrameOf(window, like)));
}

QRect ScreenArea(const QWidget* window) {
    const QRect frame = FrameRect(window);
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

void PlaceCentre(QWidget* window, int centreX, int centreY, const QWidget* like = nullptr) {
    const QRect frame = FrameRect(window, like);
    window->move(centreX - frame.width() / 2, centreY - frame.height() / 2);
}

// The height of the window's client area: below its menu bar, when it has one.
int ClientHeight(const QWidget* window) {
    int height = window->height();
    if (const auto* main = qobject_cast<const QMainWindow*>(window))
        if (const QWidget* menu = main->menuWidget(); menu && !menu->isHidden())
            height -= menu->height();
    return height;
}

// Centres a window's frame on the screen again once the window system has put a frame around it,
// which it does only after the window is shown; then it goes. It also goes when no frame comes.
class FrameCentring : public QObject {
public:
    static constexpr const char* Name = "tellarcFrameCentring";

    explicit FrameCentring(QWidget* window) : QObject(window), window_(window), placed_(window->pos()) {
        setObjectName(Name);
        window->installEventFilter(this);
        QTimer::singleShot(FrameWaitMs, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window_->isVisible() && window_->frameGeometry().size() != window_->size()) {
            // Once, and not after anybody else has placed the window.
            const bool untouched = window_->pos() == placed_;
            window_->removeEventFilter(this);
            if (untouched)
                CentreOnScreen(window_);
            deleteLater();
        }
        return false;
    }

private:
    static constexpr int FrameWaitMs = 3000;
    QWidget* window_;
    QPoint placed_;
};

} // namespace

void KeepOnScreen(QWidget* window) {
    const QRect screen = ScreenArea(window);
    const QRect frame = FrameRect(window);
    int left = frame.left();
    int top = frame.top();
    const int leftMost = screen.left() + ScreenMargin;
    const int rightMost = screen.left() + screen.width() - frame.width() - ScreenMargin;
    if (left < leftMost)
        left = leftMost;
    else if (left > rightMost)
        left = rightMost;
    const int topMost = screen.top() + ScreenMargin;
    const int bottomMost = screen.top() + screen.height() - frame.height() - ScreenMargin;
    if (top < topMost)
        top = topMost;
    else if (top > bottomMost)
        top = bottomMost;
    if (left != frame.left() || top != frame.top())
        window->move(left, top);
}

void CentreOnActiveForm(QWidget* window) {
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == window) {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
        PlaceCentre(window, area.left() + area.width() / 2, area.top() + area.height() / 2);
        return;
    }
    const QRect frame = active->frameGeometry();
    PlaceCentre(window, frame.left() + frame.width() / 2,
                frame.top() + frame.height() - ClientHeight(active) / 2, active);
    KeepOnScreen(window);
}

void CentreOnScreen(QWidget* window) {
    const QRect area = ScreenArea(window);
    PlaceCentre(window, area.left() + area.width() / 2, area.top() + area.height() / 2);
    if (!window->isVisible() || window->frameGeometry().size() == window->size())
        if (!window->findChild<QObject*>(FrameCentring::Name, Qt::FindDirectChildrenOnly))
            new FrameCentring(window);
}

void CentreOnWindow(QWidget* window, const QWidget* over) {
    // A window not framed yet, of any kind, is taken to get the frame that the other one has.
    const QMargins frame =
        Framed(window) || Borderless(window) ? KnownFrame(window) : ExpectedFrame(window, over);
    const QSize size = window->size().grownBy(frame);
    const QPoint centre = over->frameGeometry().center();
    window->move(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
    KeepOnScreen(window);
}

void CentreOnControl(QWidget* window, const QWidget* control) {
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    PlaceCentre(window, origin.x() + control->width() / 2, origin.y() + control->height() / 2,
                control->window());
    KeepOnScreen(window);
}

void SetEditBase(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
}

void SetNormalColour(QLineEdit* edit, const QColor& colour) {
    edit->setProperty(NormalColourProperty, colour);
    SetEditBase(edit, colour);
}

void SetEditColours(QLineEdit* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    SetNormalColour(edit, NormalEditColour);
}

void FocusColour(QLineEdit* edit) {
    const QColor current = edit->palette().color(QPalette::Base);
    if (current != RejectedEditColour)
        edit->setProperty(NormalColourProperty, current);
    SetEditBase(edit, QColor(Qt::white));
}

void NormalColour(QLineEdit* edit) {
    const QVariant remembered = edit->property(NormalColourProperty);
    const QColor normal =
        remembered.isValid() ? remembered.value<QColor>() : QApplication::palette(edit).color(QPalette::Base);
    SetEditBase(edit, normal);
}

bool CharShortcut(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier))
        return false;
    int typedKey = 0;
    QString typed;
    switch (key) {
    case Qt::Key_2:
        typedKey = Qt::Key_BraceLeft;
        typed = QStringLiteral("{");
        break;
    case Qt::Key_3:
        typedKey = Qt::Key_BraceRight;
        typed = QStringLiteral("}");
        break;
    case Qt::Key_D:
        typedKey = Qt::Key_Backslash;
        typed = QStringLiteral("\\");
        break;
    case Qt::Key_E:
        typedKey = Qt::Key_QuoteLeft;
        typed = QStringLiteral("`");
        break;
    case Qt::Key_P:
        typedKey = Qt::Key_AsciiTilde;
        typed = QStringLiteral("~");
        break;
    default:
        return false;
    }
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target)
        return false;
    QKeyEvent press(QEvent::KeyPress, typedKey, Qt::NoModifier, typed);
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, typedKey, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &release);
    }
    return true;
}

void PlayCueWhenShown(QWidget* box, int cue) {
    QMetaObject::invokeMethod(
        box,
        [box, cue] {
            if (box->isVisible())
                PlayCue(cue);
        },
        Qt::QueuedConnection);
}
