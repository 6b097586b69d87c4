/*
 * Asks the user a question, or shows a notice, in one reusable modal box. The free functions fetch
 * the box through TheAlertBox, and its asking methods all end in Show, which lays the box out,
 * places it and waits in exec. Buttons and letter keys go through Choose, Escape and closing
 * through reject; both call done with the result code that exec returns. Arrange keeps the button
 * count, which decides later what Escape means, while the cue and the preset answers belong to the
 * run.
 */
#include "feedback/D_Alert.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "feedback/BoxPictures.h"
#include "feedback/Cues.h"
#include "feedback/FirstUse.h"
#include "feedback/Latin1Text.h"
#include "feedback/QuestionText.h"
#include "feedback/WindowRoutines.h"

TAlertBox* AlertBox = nullptr;

namespace {
int BoxCue = 0;
} // namespace

void TAlertBox::SetCue(int cue) {
    BoxCue = cue;
}

int TAlertBox::Cue() {
    return BoxCue;
}

namespace {

std::deque<int> PresetAnswers;

// Indexed by a button's tag, so the order has to match the tags given in the constructor: tag 1
// gives ResultNo.
constexpr std::array<int, 3> ResultOfTag = {TAlertBox::ResultYes, TAlertBox::ResultNo,
                                            TAlertBox::ResultCancel};

QPushButton* MakeButton(QWidget* parent, const char* name, int tag, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("tag", tag);
    button->setFixedSize(TAlertBox::ButtonWidth, TAlertBox::ButtonHeight);
    // Like the rest of the box's buttons, none takes the focus: the box itself sees every key.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLine(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The letter after "&" in a caption, upper case, or 0.
int Mnemonic(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size())
        return 0;
    return caption.at(at + 1).toUpper().unicode();
}

} // namespace

TAlertBox::TAlertBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AlertBox"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);

    xIcon = new QLabel(this);
    xIcon->setObjectName(QStringLiteral("xIcon"));
    xIcon->setPixmap(QuestionIcon());
    xIcon->setGeometry(IconLeft, 0, BoxIconSize, BoxIconSize);

    xText1 = MakeLine(this, "xText1");
    xText2 = MakeLine(this, "xText2");
    xText3 = MakeLine(this, "xText3");

    xYes = MakeButton(this, "xYes", 0, QStringLiteral("&Yes"));
    xNo = MakeButton(this, "xNo", 1, QStringLiteral("&No"));
    xCancel = MakeButton(this, "xCancel", 2, QStringLiteral("&Cancel"));
    for (QPushButton* button : {xYes, xNo, xCancel})
        connect(button, &QPushButton::clicked, this, [this, button] { Choose(button); });

    AlertBox = this;
}

TAlertBox::~TAlertBox() {
    // If a box made later has taken over AlertBox, its registration must survive the end of this
    // one.
    if (AlertBox == this)
        AlertBox = nullptr;
}

int TAlertBox::Ask(const std::string& text, int buttons) {
    return Ask_At(text, buttons, nullptr);
}

int TAlertBox::Ask_At(const std::string& text, int buttons, QWidget* control) {
    return Show(text, buttons, control, false);
}

void TAlertBox::Inform(const std::string& text) {
    Show(text, 1, nullptr, true);
}

int TAlertBox::Show(const std::string& text, int buttons, QWidget* control, bool notice) {
    // A call can arrive from the event loop of exec while a question is open. It has to leave
    // before Arrange, which would overwrite that question, and its answer follows the open
    // question's button count.
    if (isVisible())
        return EscapeResult();
    Arrange(text, buttons, notice);
    if (control)
        CentreOnControl(this, control);
    else
        CentreOnActiveForm(this);
    // A notice uses up a queued answer too, although Inform drops it. The value is returned as
    // queued, without a check against the buttons arranged.
    if (!PresetAnswers.empty()) {
        const int answer = PresetAnswers.front();
        PresetAnswers.pop_front();
        return answer;
    }
    return exec();
}

void TAlertBox::AnswerNext(int result) {
    PresetAnswers.push_back(result);
}

void TAlertBox::ClearAnswers() {
    PresetAnswers.clear();
}

int TAlertBox::EscapeResult() const {
    // With one button this is ResultNo, although OK itself gives ResultYes.
    return buttons_ > 2 ? ResultCancel : ResultNo;
}

void TAlertBox::Arrange(const std::string& text, int buttons, bool notice) {
    buttons_ = std::clamp(buttons, 1, 3);
    xIcon->setPixmap(notice ? InformationIcon() : QuestionIcon());

    QFont font(QStringLiteral("Q Prop"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);

    const std::vector<std::string> lines = SplitQuestion(text);
    const int n = static_cast<int>(lines.size());
    const std::array<QLabel*, 3> labels = {xText1, xText2, xText3};
    const int h = QFontMetrics(font).height();
    int w = 0;
    for (int k = 0; k < 3; ++k) {
        QLabel* label = labels[k];
        if (k < n) {
            label->setText(FromLatin1(lines[k]));
            label->resize(label->sizeHint().width(), h);
            w = std::max(w, label->width());
        }
        label->setVisible(k < n);
    }

    // Vertical layout: v grows the gaps when there are fewer lines.
    const int v = h + 9 - 3 * n;
    // With h = 14, one line gives v = 20, a top of 16, buttons at 52 and a height of 82; three
    // lines give v = 14, tops of 10, 28 and 46, buttons at 70 and a height of 100.
    std::array<int, 3> top{};
    top[0] = v - 4;
    top[1] = top[0] + v + 4;
    top[2] = top[1] + v + 4;
    for (int k = 0; k < 3; ++k)
        labels[k]->move(TextLeft, top[k]);
    const int lastTop = top[n - 1];
    const int buttonTop = lastTop + 2 * v - 4;
    const int clientHeight = buttonTop + ButtonHeight + 6;
    xIcon->move(IconLeft, (top[0] + lastTop + v - BoxIconSize) / 2);

    // Width: the text's left edge plus 16 beyond the widest line, or enough for the buttons.
    const int pitch = ButtonWidth + ButtonGap;
    // Three buttons need 3 * 78 + 6 = 240. A text 100 wide asks for only 164, so the box is 240
    // wide and left is 3; a text 300 wide makes it 364 and left 65.
    const int clientWidth = std::max(w + TextLeft + 16, buttons_ * pitch + ButtonGap);
    int left = ((clientWidth - (buttons_ * pitch - ButtonGap)) / 2) - 3;
    const std::array<QPushButton*, 3> row = {xYes, xNo, xCancel};
    for (int b = 0; b < 3; ++b) {
        row[b]->move(left, buttonTop);
        row[b]->setVisible(b < buttons_);
        left += ButtonWidth + ButtonGap;
    }
    // The first button doubles as OK and keeps tag 0, so OK answers ResultYes. The box is reused,
    // so the caption is set both ways.
    xYes->setText(buttons_ == 1 ? QStringLiteral("&OK") : QStringLiteral("&Yes"));

    setFixedSize(clientWidth, clientHeight);
    setWindowTitle(QLatin1Char(' ') + QCoreApplication::applicationName());
}

void TAlertBox::Choose(const QPushButton* button) {
    const int tag = button->property("tag").toInt();
    done(ResultOfTag[static_cast<std::size_t>(std::clamp(tag, 0, 2))]);
}

// QDialog calls this when the window is closed as well; its own version would end with 0, which is
// none of the three answers.
void TAlertBox::reject() {
    done(EscapeResult());
}

void TAlertBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(xYes);
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    // A caption's underlined letter chooses its button, with or without Alt: no control of the box
    // takes typed characters.
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier);
    // Qt's key codes for A to Z equal the upper-case character codes, so they compare directly
    // with Mnemonic. Hidden buttons are skipped, so N does not answer a notice; Ctrl+Y is no
    // answer either.
    if (others == Qt::NoModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        for (const QPushButton* button : {xYes, xNo, xCancel}) {
            if (!button->isHidden() && Mnemonic(button->text()) == event->key()) {
                Choose(button);
                return;
            }
        }
    }
    event->accept();
}

void TAlertBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and is
    // no new question.
    if (event->spontaneous())
        return;
    PlayCueWhenShown(this, BoxCue);
}

TAlertBox& TheAlertBox() {
    return MadeOnFirstUse(AlertBox, [] {
        auto* box = new TAlertBox(BoxOwner());
        // Zero counts as not chosen. cueQuestion is copied at this moment, so InitCues has to run
        // before the box is made.
        if (TAlertBox::Cue() == 0)
            TAlertBox::SetCue(cueQuestion);
        return box;
    });
}

int Ask(const std::string& text, int buttons) {
    return TheAlertBox().Ask(text, buttons);
}

int Ask_At(const std::string& text, int buttons, QWidget* control) {
    return TheAlertBox().Ask_At(text, buttons, control);
}

void Inform(const std::string& text) {
    TheAlertBox().Inform(text);
}
