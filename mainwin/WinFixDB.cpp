/*
 * Keeps a fix store and the list view that shows it in step. A change goes to the base store
 * first, then to the model, and then to the selection, the count label and the change callback,
 * because the model and the selection are checked against the new contents. Fix numbers run from
 * 1, and 0 stands for no selection. While ListUpdatesEnabled is off, Add and Put leave the view
 * alone, so a load can add many fixes and refresh once at the end.
 */
#include "mainwin/WinFixDB.h"

#include <QAction>
#include <QLabel>
#include <algorithm>

#include "feedback/D_Erdisp.h"
#include "mainwin/FixList.h"
#include "mainwin/LongWork.h"

WinFixDB::WinFixDB(Window window)
    : window_(std::move(window)), model_(std::make_unique<TFixListModel>(*this)) {
    if (window_.list)
        window_.list->setModel(model_.get());
}

WinFixDB::~WinFixDB() {
    // Detaches the view while the model, a member of this object, still exists.
    if (window_.list)
        window_.list->setModel(nullptr);
}

// Reports a single-line change only if the model still held countBefore lines. If fixes were added
// with list updates off, say 3 lines shown for 5 fixes, one inserted line could not bring it
// level, so the model is reset.
template <class Report> void WinFixDB::Follow(int countBefore, Report report) {
    if (model_->Lines() == countBefore)
        report();
    else
        model_->Reset();
}

void WinFixDB::Changed() const {
    if (window_.changed)
        window_.changed();
}

void WinFixDB::Clear() {
    TFixDB::Clear();
    model_->Reset();
    SelectLine(0);
    ShowFixCount();
    if (window_.cleared)
        window_.cleared();
    if (window_.list)
        window_.list->setFocus(Qt::OtherFocusReason);
    Changed();
}

void WinFixDB::LoadFromFile(const std::string& fileName) {
    // The file is read into a separate store, so this one stays untouched until TakeLoad.
    TFixDB scratch;
    std::exception_ptr failure;
    try {
        RunLongWork(window_.list ? window_.list->window() : nullptr, LongWorkKind::Load,
                    FixFileWorkLabel(LongWorkKind::Load, fileName),
                    [&](WorkProgress& progress) { scratch.ReadFromFile(fileName, &progress); });
    } catch (const WorkCancelled&) {
        TFixDB nothing;
        TakeLoad(nothing); // no report of a load that did not happen
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    const int before = Count();
    ListUpdatesEnabled = false;
    try {
        TakeLoad(scratch);
    } catch (...) {
        // An error from the reading takes precedence over a later one from TakeLoad.
        if (!failure)
            failure = std::current_exception();
    }
    ListUpdatesEnabled = true;
    // A load that failed without adding a fix (a GPX or CSV file that fails adds none) leaves the list
    // as it was, its selection included.
    if (!failure || Count() != before)
        RefreshFixList(1);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& shown) {
            DisplayError(shown);
        }
    }
}

void WinFixDB::Delete(int index) {
    const int before = Count();
    FixRecord deleted = Get(index);
    TFixDB::Delete(index);
    UndeleteBuffer = std::move(deleted);
    Follow(before, [&] { model_->LineRemoved(index); });
    // Selects the fix that moved up into the gap, or the new last one: deleting 5 of 5 selects 4.
    // Deleting the only fix gives 0, which clears the selection.
    SelectLine(std::min(index, Count()));
    ShowFixCount();
    if (window_.undelete)
        window_.undelete->setEnabled(true);
    Changed();
}

void WinFixDB::Add(const FixRecord& record) {
    const int before = Count();
    TFixDB::Add(record);
    if (ListUpdatesEnabled) {
        Follow(before, [&] { model_->LineInserted(Count()); });
        SelectLine(Count());
        ShowFixCount();
    }
    Changed();
}

void WinFixDB::Insert(const FixRecord& record, int index) {
    const int before = Count();
    TFixDB::Insert(record, index);
    Follow(before, [&] { model_->LineInserted(index); });
    SelectLine(index);
    ShowFixCount();
    Changed();
}

void WinFixDB::Put(const FixRecord& record, int index) {
    TFixDB::Put(record, index);
    if (ListUpdatesEnabled) {
        Follow(Count(), [&] { model_->LineChanged(index); });
        SelectLine(index);
    }
    Changed();
}

void WinFixDB::RefreshFixList(int line) {
    if (line == 0)
        line = SelectedFix();
    model_->Reset();
    SelectLine(Count() >= line ? line : 1);
    ShowFixCount();
    Changed();
}

void WinFixDB::ShowFixCount() {
    if (window_.count)
        window_.count->setText(QStringLiteral("N = ") + QString::number(Count()));
}

int WinFixDB::SelectedFix() const {
    if (!window_.list || !window_.list->selectionModel())
        return 0;
    const QModelIndexList selected = window_.list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return 0;
    const int line = selected.first().row() + 1;
    // The view can still have a row selected that the store no longer holds; that counts as no
    // selection.
    return line <= Count() ? line : 0;
}

void WinFixDB::SelectLine(int line) {
    if (!window_.list)
        return;
    QItemSelectionModel* selection = window_.list->selectionModel();
    if (line < 1 || line > model_->Lines()) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(line - 1);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    window_.list->scrollTo(index);
}
