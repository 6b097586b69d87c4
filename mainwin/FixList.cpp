/*
 * Feeds a list view straight from the fix store and adapts the stock view's row height, selection
 * and key handling. A paint request travels from the view to data, which asks the store for the
 * fix and turns its text into a QString. Lines and fixes count from 1 but Qt's rows from 0, and
 * the conversion is made here, in data and in the line reports.
 */
#include "mainwin/FixList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>

#include "coordtext/FixNames.h"
#include "feedback/Latin1Text.h"
#include "fixdb/FixDB.h"

TFixListModel::TFixListModel(const TFixDB& store, QObject* parent)
    : QAbstractListModel(parent), store_(store), lines_(store.Count()) {}

int TFixListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_;
}

QVariant TFixListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_)
        return {};
    const int fix = index.row() + 1;
    // The store may already be shorter than lines_, between a removal and its LineRemoved, so At
    // is not asked for a fix past Count.
    if (fix > store_.Count())
        return QString();
    return FromLatin1(ListLine(store_.At(fix)));
}

void TFixListModel::LineInserted(int line) {
    beginInsertRows({}, line - 1, line - 1);
    ++lines_;
    endInsertRows();
}

void TFixListModel::LineRemoved(int line) {
    beginRemoveRows({}, line - 1, line - 1);
    --lines_;
    endRemoveRows();
}

void TFixListModel::LineChanged(int line) {
    const QModelIndex changed = index(line - 1);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void TFixListModel::Reset() {
    beginResetModel();
    lines_ = store_.Count();
    endResetModel();
}

namespace {

// Draws the lines as the style does, each the given height whatever its font.
class LineHeightDelegate : public QStyledItemDelegate {
public:
    LineHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

} // namespace

TFixListView::TFixListView(QWidget* parent) : QListView(parent) {}

void TFixListView::SetLineHeight(int pixels) {
    // The view does not delete a replaced delegate, so the one from an earlier call is deleted
    // here, after its successor is in place. The parent test spares a delegate that belongs to
    // another object.
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(new LineHeightDelegate(pixels, this));
    if (old && old->parent() == this)
        delete old;
}

void TFixListView::keyboardSearch(const QString&) {}

int TFixListView::WidthFor(int characters) const {
    // A digit: in the fixed-pitch face every character is as wide, and in a proportional face that stands
    // in for it the lines are mostly digits.
    const qreal text = QFontMetricsF(font()).horizontalAdvance(QString(characters, u'0'));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return static_cast<int>(std::ceil(text)) + 2 * margin + verticalScrollBar()->sizeHint().width() +
           2 * frameWidth();
}

QItemSelectionModel::SelectionFlags TFixListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent*) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void TFixListView::keyPressEvent(QKeyEvent* event) {
    if (!(KeyPreview && KeyPreview(event)))
        QListView::keyPressEvent(event);
    // The base class ignores keys it has no use for, and Qt would then offer them to the parent
    // widget; accepting afterwards stops that.
    event->accept();
}

void TFixListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    event->accept();
}
