#pragma once
// WinFixDB, the fix store bound to the main window: every change made through the store's operations
// shows in the fix list at once, with the selection and the count panel ("N = 12") that go with it.
//
// Each operation first runs the store's own and then updates the window, so a failure of the store
// leaves the list as it was. Lines and fixes are 1-based; a line of 0 means none.

#include <functional>
#include <memory>

#include "coordtext/FixRecord.h"
#include "fixdb/FixDB.h"

class QAction;
class QLabel;
class TFixListModel;
class TFixListView;

class WinFixDB : public TFixDB {
public:
    // The window's parts that the store keeps in step.
    struct Window {
        TFixListView* list = nullptr;  // the fix list; the store sets its model
        QLabel* count = nullptr;       // the count panel
        QAction* undelete = nullptr;   // "&Undelete Fix"
        std::function<void()> cleared; // after Clear: the window disables "&Next Fix"
        std::function<void()> changed; // after every change of the store, shown in the list or not
    };

    explicit WinFixDB(Window window);
    ~WinFixDB() override;

    // Then: an empty list with no line selected, the count, "&Next Fix" disabled, the focus in the list.
    void Clear() override;
    // Read into a store of its own on a worker thread (RunLongWork), then taken over in one go with the
    // list's line-by-line updates off, and the list rebuilt with line 1 selected. A failure is shown in
    // the error box; the fixes read before it stay, in the store and in the list, and a failure that
    // added none leaves the list as it was, its selection included. A cancelled load changes nothing
    // but LoadReport, which is then empty.
    void LoadFromFile(const std::string& fileName) override;

    // Keeps the fix in UndeleteBuffer first. Then the line that took the deleted one's place is selected
    // (the new last line when the last was deleted, none when the list is empty), and "&Undelete Fix" is
    // enabled.
    void Delete(int index) override;
    // While ListUpdatesEnabled: the new line is selected and the count shown.
    void Add(const FixRecord& record) override;
    // Always: the new line is selected and the count shown.
    void Insert(const FixRecord& record, int index) override;
    // While ListUpdatesEnabled: the line is rewritten and selected.
    void Put(const FixRecord& record, int index) override;

    // While false, Add and Put change the store without touching the list; whoever turns it off rebuilds
    // the list afterwards with RefreshFixList. Other changes always reach the list.
    bool ListUpdatesEnabled = true;
    // The fix most recently removed by Delete; cleared at the start.
    FixRecord UndeleteBuffer;

    // Rebuilds the list from the store (so it also shows changed display settings) and selects line
    // (0: the line selected before the call); a line beyond the list selects line 1 instead. Then the count.
    void RefreshFixList(int line);
    // "N = " and the number of fixes, in the count panel.
    void ShowFixCount();

    // The selected line, 1..Count, or 0 when none is.
    int SelectedFix() const;
    // Selects line (1..lines of the list) and shows it; any other number selects nothing.
    void SelectLine(int line);

    TFixListModel& Model() const { return *model_; }

private:
    void Changed() const;
    // Reports a one-line change to the list when the list was in step with the store before the change
    // (its lines were countBefore), otherwise rebuilds the list.
    template <class Report> void Follow(int countBefore, Report report);

    Window window_;
    std::unique_ptr<TFixListModel> model_;
};
