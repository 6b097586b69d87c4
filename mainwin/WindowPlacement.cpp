#include "mainwin/WindowPlacement.h"

#include <algorithm>

namespace {

// The position of an edge that keeps size pixels from first to last (exclusive), margins included;
// first when it does not fit at all.
int KeptWithin(int at, int size, int first, int last) {
    return std::max(first + PlacementScreenMargin, std::min(at, last - PlacementScreenMargin - size));
}

} // namespace

WindowRect PlaceBeside(const WindowRect& screen, const WindowRect& owner, int width, int height,
                       int minWidth) {
    const int m = PlacementScreenMargin;
    WindowRect placed;
    placed.Width = std::max(1, std::min(width, screen.Width - 2 * m));
    placed.Height = std::max(1, std::min(height, screen.Height - 2 * m));
    placed.Top = KeptWithin(owner.Top, placed.Height, screen.Top, screen.Bottom());

    const int rightEdge = owner.Right() + PlacementGap; // where a window on the right starts
    const int leftEdge = owner.Left - PlacementGap;     // where a window on the left ends
    const int roomRight = screen.Right() - m - rightEdge;
    const int roomLeft = leftEdge - (screen.Left + m);
    const bool right = roomRight >= placed.Width || (roomLeft < placed.Width && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    if (room < placed.Width && room >= minWidth)
        placed.Width = room;
    placed.Left = right ? rightEdge : leftEdge - placed.Width;
    placed.Left = KeptWithin(placed.Left, placed.Width, screen.Left, screen.Right());
    return placed;
}
