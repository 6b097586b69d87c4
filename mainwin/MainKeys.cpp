/*
 * Filters the key presses of the fix list: Preview, installed as the list's KeyPreview, tries the
 * command keys and then the type-ahead search. SearchText and SearchHit carry a search from one
 * key to the next. Whether xSearch is hidden, by the timer or by Escape, decides if a letter
 * continues the search or starts a new one.
 */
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
#include "feedback/Latin1Text.h"
#include "mainwin/FixList.h"
#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"

namespace {

// Shift deletes at once; otherwise the question must be answered Yes.
bool DeleteConfirmed(bool shift, const std::string& question) {
    return shift || Ask(question, 2) == TAlertBox::ResultYes;
}

} // namespace

TMainKeys::TMainKeys(const Parts& parts, WinFixDB& fixes, const WinLogDB& log,
                     std::function<void()> mainPanelHelp)
    : p_(parts), fixDB_(fixes), logDB_(log), mainPanelHelp_(std::move(mainPanelHelp)) {
    p_.xList->KeyPreview = [this](QKeyEvent* event) { return Preview(event); };
    connect(p_.xTimer, &QTimer::timeout, this, &TMainKeys::xTimerTimer);
}

std::string TMainKeys::DeleteRecordQuestion(int record) {
    return ("Delete log record No. " + std::to_string(record) + "?").substr(0, QuestionLength);
}

std::string TMainKeys::DeleteFixQuestion(const FixRecord& fix) {
    return ("Delete fix " + DisplayName(fix) + " from the database?").substr(0, QuestionLength);
}

bool TMainKeys::Preview(QKeyEvent* event) {
    // The two results have opposite senses: false from FormKeyDown ends the key here, while true
    // from FormKeyPress does. A command key such as Delete returns true and so still goes on to
    // FormKeyPress.
    if (!FormKeyDown(event->key(), event->modifiers() & Qt::ShiftModifier))
        return true;
    return FormKeyPress(event->text());
}

bool TMainKeys::FormKeyDown(int key, bool shift) {
    switch (key) {
    case Qt::Key_Backspace:
        if (logDB_.Count() > 0 && DeleteConfirmed(shift, DeleteRecordQuestion(logDB_.CurLine())))
            p_.mDelRec->trigger();
        return true;
    case Qt::Key_Escape:
        p_.xSearch->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (fixDB_.Count() > 0 && !shift ? p_.mEdit : p_.mAppend)->trigger();
        return true;
    case Qt::Key_Delete:
        if (const int selected = fixDB_.SelectedFix();
            selected > 0 && DeleteConfirmed(shift, DeleteFixQuestion(fixDB_.At(selected))))
            p_.mDelete->trigger();
        return true;
    case Qt::Key_Insert:
        (shift ? p_.mUndel : p_.mInsert)->trigger();
        return true;
    case Qt::Key_Left:
        p_.xLineUp->click();
        return false;
    case Qt::Key_Right:
        p_.xLineDown->click();
        return false;
    case Qt::Key_F1:
        mainPanelHelp_();
        return true;
    default:
        return true;
    }
}

bool TMainKeys::FormKeyPress(const QString& text) {
    if (fixDB_.Count() == 0 || text.size() != 1)
        return false;
    // A character outside Latin-1 becomes 0 here and fails the next test.
    const char c = UpperAscii(text.at(0).toLatin1());
    if (!((c >= 'A' && c <= 'Z') || c == '/'))
        return false;

    int start = 1;
    if (!p_.xSearch->isHidden()) {
        if (SearchText.size() < SearchLength)
            SearchText += c;
        start = SearchHit;
    } else {
        SearchText.assign(1, c);
    }
    // The last hit is itself searched again, so the selection stays put while it still matches: if
    // B hit fix 12, a following A looks for BA from fix 12 on.
    SearchHit = fixDB_.FindPrefix(SearchText, start);
    p_.xTimer->start(HitMs);
    if (SearchHit > 0) {
        fixDB_.SelectLine(SearchHit);
    } else {
        // Only the new character is dropped: BA stays after a failed X. A failed first letter
        // leaves the text empty, so xSearch stays hidden and the next letter starts afresh.
        SearchText.pop_back();
        PlayCue(cueError);
        // Changing the interval of a running timer restarts it with the longer time.
        p_.xTimer->setInterval(MissMs);
        SearchHit = fixDB_.SelectedFix();
    }
    if (SearchText.size() == 1)
        p_.xSearch->show();
    p_.xSearch->setText(FromLatin1(SearchText));
    return true;
}

void TMainKeys::xTimerTimer() {
    p_.xSearch->hide();
}
