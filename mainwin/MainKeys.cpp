#include "mainwin/MainKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "coordtext/FixNames.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/HelpWindow.h"
#include "feedback/Latin1Text.h"
#include "mainwin/Tc_Main.h"

namespace {

// Shift deletes at once; otherwise the question must be answered Yes.
bool DeleteConfirmed(bool shift, const std::string& question) {
    return shift || Ask(question, 2) == TAlertBox::ResultYes;
}

} // namespace

TMainKeys::TMainKeys(TMain& window) : QObject(&window), window_(window) {
    window.xList->KeyPreview = [this](QKeyEvent* event) { return Preview(event); };
    connect(window.xTimer, &QTimer::timeout, this, &TMainKeys::xTimerTimer);
}

std::string TMainKeys::DeleteRecordQuestion(int record) {
    return ("Delete log record No. " + std::to_string(record) + "?").substr(0, QuestionLength);
}

std::string TMainKeys::DeleteFixQuestion(const FixRecord& fix) {
    return ("Delete fix " + DisplayName(fix) + " from the database?").substr(0, QuestionLength);
}

bool TMainKeys::Preview(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers() & Qt::ShiftModifier))
        return true;
    return FormKeyPress(event->text());
}

bool TMainKeys::FormKeyDown(int key, bool shift) {
    TMain& w = window_;
    switch (key) {
    case Qt::Key_Backspace:
        if (w.LogDB().Count() > 0 && DeleteConfirmed(shift, DeleteRecordQuestion(w.LogDB().CurLine())))
            w.mDelRec->trigger();
        return true;
    case Qt::Key_Escape:
        w.xSearch->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (w.FixDB().Count() > 0 && !shift ? w.mEdit : w.mAppend)->trigger();
        return true;
    case Qt::Key_Delete:
        if (const int selected = w.FixDB().SelectedFix();
            selected > 0 && DeleteConfirmed(shift, DeleteFixQuestion(w.FixDB().At(selected))))
            w.mDelete->trigger();
        return true;
    case Qt::Key_Insert:
        (shift ? w.mUndel : w.mInsert)->trigger();
        return true;
    case Qt::Key_Left:
        w.xLineUp->click();
        return false;
    case Qt::Key_Right:
        w.xLineDown->click();
        return false;
    case Qt::Key_F1:
        w.ShowHelp(MainPanelTopic);
        return true;
    default:
        return true;
    }
}

bool TMainKeys::FormKeyPress(const QString& text) {
    WinFixDB& db = window_.FixDB();
    if (db.Count() == 0 || text.size() != 1)
        return false;
    const char c = UpperAscii(text.at(0).toLatin1());
    if (!((c >= 'A' && c <= 'Z') || c == '/'))
        return false;

    int start = 1;
    if (!window_.xSearch->isHidden()) {
        if (SearchText.size() < SearchLength)
            SearchText += c;
        start = SearchHit;
    } else {
        SearchText.assign(1, c);
    }
    SearchHit = db.FindPrefix(SearchText, start);
    window_.xTimer->start(HitMs);
    if (SearchHit > 0) {
        db.SelectLine(SearchHit);
    } else {
        SearchText.pop_back();
        PlayCue(cueError);
        window_.xTimer->setInterval(MissMs);
        SearchHit = db.SelectedFix();
    }
    if (SearchText.size() == 1)
        window_.xSearch->show();
    window_.xSearch->setText(FromLatin1(SearchText));
    return true;
}

void TMainKeys::xTimerTimer() {
    window_.xSearch->hide();
}
