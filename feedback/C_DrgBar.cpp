/*
 * Moves the enclosing window by the mouse's travel since the last handled position. A left press
 * records the origin, each move shifts the window and renews the origin, and a release ends the
 * drag.
 */
#include "feedback/C_DrgBar.h"

#include <QMouseEvent>
#include <cstdlib>

TDragBar::TDragBar(QWidget* parent) : QFrame(parent) {
    setCursor(Qt::SizeAllCursor);
}

void TDragBar::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || Dragging)
        return;
    const QWidget* form = window();
    const QPoint at = event->position().toPoint();
    Dragging = true;
    DragOriginX = static_cast<int16_t>(form->x() + at.x());
    DragOriginY = static_cast<int16_t>(form->y() + at.y());
}

void TDragBar::mouseMoveEvent(QMouseEvent* event) {
    QFrame::mouseMoveEvent(event);
    event->accept();
    if (!Dragging)
        return;
    QWidget* form = window();
    const QPoint at = event->position().toPoint();
    const int dx = form->x() + at.x() - DragOriginX;
    const int dy = form->y() + at.y() - DragOriginY;
    if (std::abs(dx) + std::abs(dy) < 1)
        return;
    // Must precede the move, while form->x() still matches at. Window at 100, pressed at 10:
    // origin 110. Mouse at 15: dx 5, origin 115, window 105.
    DragOriginX = static_cast<int16_t>(form->x() + at.x());
    DragOriginY = static_cast<int16_t>(form->y() + at.y());
    form->move(form->x() + dx, form->y() + dy);
}

void TDragBar::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    event->accept();
    Dragging = false;
}
