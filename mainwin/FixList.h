#pragma once
// The fix list: a model that shows the fix store one line per fix, and the list view it is shown in.
//
// The model holds no copy of the lines: line i (1-based) is ListLine of fix i, made when the view paints
// it, so a store of any size costs the list nothing per fix and a changed display setting shows as soon as
// the lines are painted again. What the model keeps is the number of lines the view knows (Lines), which
// follows the store only when told: WinFixDB changes the store first and then reports the change, so the
// list changes only after the store succeeded. Until it is told, the view keeps its number of lines (a
// line beyond the store shows empty, one that was overwritten shows its new text when it is painted).

#include <QAbstractListModel>
#include <QListView>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class TFixDB;

class TFixListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit TFixListModel(const TFixDB& store, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The display role: ListLine of the fix, its 8-bit characters as Latin-1.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The number of lines the view shows; equal to the store's Count while the list is in step.
    int Lines() const { return lines_; }

    // Reports, after the store has changed: fix line was inserted (1..Lines + 1), removed (1..Lines) or
    // overwritten (1..Lines). Each assumes the list was in step before the change.
    void LineInserted(int line);
    void LineRemoved(int line);
    void LineChanged(int line);
    // Every line may have changed, and their number too: the view asks again.
    void Reset();

private:
    const TFixDB& store_;
    int lines_ = 0;
};

// The list view of the fix list. Its selection is one line, and only ever moves to another line: a click
// beside the lines or a Ctrl+click leaves it where it was, so a line is selected whenever the list holds
// any. It has no type-ahead of its own. Keys go first to KeyPreview, which may take them; every key ends
// here, none reaches the parent widgets.
class TFixListView : public QListView {
    Q_OBJECT

public:
    explicit TFixListView(QWidget* parent = nullptr);

    // Sees every key pressed in the list before the list does; returns true when it took the key.
    std::function<bool(QKeyEvent* event)> KeyPreview;

    void keyboardSearch(const QString& search) override;

    // Every line this many pixels high.
    void SetLineHeight(int pixels);

    // The width the view needs to show a line of this many characters of its fixed-pitch font whole,
    // with the margins the style leaves beside an item's text and with the vertical scroll bar shown.
    int WidthFor(int characters) const;

signals:
    // A double click anywhere on the list, on a line or beside the lines.
    void DoubleClicked();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
