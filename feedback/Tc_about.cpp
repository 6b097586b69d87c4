/*
 * One borderless box serves first as the start-up splash and later as the modal about box, with
 * splashFinished_ deciding which. As a splash, ShowAboutBox paints it and returns, and
 * StartSplashTimer later sets the time until it closes. CloseBox, reached by timeout, key, click
 * or reject, sets the flag for good. From then on ShowAboutBox blocks in exec, and the same timer
 * merely hides the two labels over the picture.
 */
#include "feedback/Tc_about.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "feedback/BoxPictures.h"
#include "feedback/C_DrgBar.h"
#include "feedback/ProgramFonts.h"
#include "feedback/WindowRoutines.h"

TAboutBox* AboutBox = nullptr;

namespace {

const QString PlatformText = QStringLiteral("For Windows 3.1");
const QString VersionPrefix = QStringLiteral("Version ");

QFont LabelFace(bool bold) {
    QFont font(QString::fromLatin1(PropFamily));
    font.setBold(bold);
    return font;
}

QFont LabelFont(bool bold, const QString& longest, int width) {
    QFont font = LabelFace(bold);
    font.setPixelSize(TAboutBox::LabelPixelSize(bold, longest, width));
    return font;
}

// What SearchedLabelPixelSize finds in the program's own face for the labels' texts, in their width
// (AboutBoxTest keeps the table true): no face loaded only to be measured and thrown away.
struct KnownFit {
    const char* text;
    bool bold;
    int width;
    int pixelSize;
};
// A row counts only if text, weight and width all match: "Version 1.00", not bold, 99 wide gives
// 11, while another version text is measured. Changing a label's text or width therefore needs a
// new row to keep the shortcut.
constexpr KnownFit KnownFits[] = {{"For Windows 3.1", true, 99, 10}, {"Version 1.00", false, 99, 11}};

QLabel* MakeLabel(QWidget* parent, const char* name, bool bold, QRect place, const QString& longest) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(LabelFont(bold, longest, place.width()));
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(blue);
    label->setGeometry(place);
    label->setCursor(Qt::ArrowCursor);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("AboutBox"));
    // Closing the splash must not count as closing the last window, which would end the program
    // during start-up.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);

    DragBar1 = new TDragBar(this);
    DragBar1->setObjectName(QStringLiteral("DragBar1"));
    DragBar1->setGeometry(rect());
    DragBar1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    DragBar1->setLineWidth(1);
    QPalette black = DragBar1->palette();
    black.setColor(QPalette::Window, Qt::black);
    DragBar1->setPalette(black);
    DragBar1->setAutoFillBackground(true);

    Image1 = new QLabel(DragBar1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(3, 2, AboutPictureWidth, AboutPictureHeight);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(AboutPicture());
    Image1->setCursor(Qt::ArrowCursor);

    // Transparent over the picture, of fixed size.
    xWindows = MakeLabel(DragBar1, "xWindows", true, QRect(92, 50, 99, 13), PlatformText);
    xVersion = MakeLabel(DragBar1, "xVersion", false, QRect(91, 65, 99, 13), VersionPrefix + VersionText());

    xTimer = new QTimer(this);
    xTimer->setObjectName(QStringLiteral("xTimer"));
    xTimer->setSingleShot(true);
    connect(xTimer, &QTimer::timeout, this, &TAboutBox::xTimerTimer);

    // DragBar1 itself is not filtered, so presses on its bare area still reach it.
    for (QWidget* part : {Image1, xWindows, xVersion})
        part->installEventFilter(this);
    AboutBox = this;
}

TAboutBox::~TAboutBox() {
    // A newer box may have taken over the pointer, which then has to stay.
    if (AboutBox == this)
        AboutBox = nullptr;
}

int TAboutBox::SearchedLabelPixelSize(bool bold, const QString& longest, int width) {
    QFont font = LabelFace(bold);
    for (int size = LargestLabelPixelSize;; --size) {
        font.setPixelSize(size);
        // Size 6 ends the search even when the text is still too wide, so the loop needs no other
        // end.
        if (size <= 6 || QFontMetrics(font).horizontalAdvance(longest) <= width)
            return size;
    }
}

int TAboutBox::LabelPixelSize(bool bold, const QString& longest, int width) {
    // The table holds for the program's own face only; a substitute face has other widths and has
    // to be measured.
    if (ProgramFamilyInstalled(QString::fromLatin1(PropFamily)))
        for (const KnownFit& fit : KnownFits)
            if (fit.bold == bold && fit.width == width && longest == QLatin1String(fit.text))
                return fit.pixelSize;
    return SearchedLabelPixelSize(bold, longest, width);
}

QString TAboutBox::VersionText() {
    const QString version = QCoreApplication::applicationVersion();
    // A version set on the application wins over the built-in one.
    return version.isEmpty() ? QStringLiteral(TELLARC_VERSION) : version;
}

void TAboutBox::ShowAboutBox() {
    CentreOnActiveForm(this);
    xWindows->setText(PlatformText);
    xVersion->setText(VersionPrefix + VersionText());
    // An earlier modal showing may have ended with the labels hidden by the timer.
    xWindows->show();
    xVersion->show();
    if (!splashFinished_) {
        setModal(false);
        show();
        raise();
        // The program goes on starting: paint the splash now rather than when the loop next runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // The box is already up in its modal loop: a second call must neither restart the label timer
    // nor nest another exec.
    if (isVisible())
        return;
    // Started before exec, which returns only once the box is closed.
    xTimer->start(LabelInterval);
    exec();
}

void TAboutBox::StartSplashTimer() {
    // The user may have closed the splash already; a timer started now would take the other branch
    // of xTimerTimer and hide the labels.
    if (splashFinished_)
        return;
    xTimer->start(SplashInterval);
}

void TAboutBox::xTimerTimer() {
    xTimer->stop();
    if (!splashFinished_) {
        CloseBox();
        return;
    }
    xWindows->hide();
    xVersion->hide();
}

void TAboutBox::CloseBox() {
    xTimer->stop();
    // Set before done, so code that runs once the box closes already finds the splash over.
    splashFinished_ = true;
    done(QDialog::Accepted);
}

// QDialog also sends a window close here, so that way out stops the timer and sets the flag too.
void TAboutBox::reject() {
    CloseBox();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // A click on the picture or a label closes the box; their presses never reach the frame, so they
    // do not drag.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* part = static_cast<QWidget*>(watched);
        // The pressed part gets the release even when the pointer has left it, so dragging off
        // before letting go keeps the box open.
        if (mouse->button() == Qt::LeftButton && part->rect().contains(mouse->position().toPoint()))
            CloseBox();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Accepted so that the key does not travel on to the parent window.
    event->accept();
    CloseBox();
}
