#pragma once
// TDragBar, a panel that moves the window it belongs to when it is dragged with the left mouse button.
// It gives a borderless window a frame to be moved by.

#include <QFrame>
#include <cstdint>

class QMouseEvent;

class TDragBar : public QFrame {
    Q_OBJECT

public:
    explicit TDragBar(QWidget* parent = nullptr);

    // A drag with the left mouse button is in progress.
    bool Dragging = false;
    // The mouse's last position as the window's left (top) edge plus the mouse's x (y) within the bar:
    // the mouse's place on the screen up to the bar's fixed offset in its window, in pixels.
    int16_t DragOriginX = 0;
    int16_t DragOriginY = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
