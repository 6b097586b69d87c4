/*
 * Picks the fixes that a map view shows and finds room for their names without overlaps.
 * CollectFixes projects the store's fixes to pixels; a NamePlacer then places names one at a time,
 * booking cells in its NameRoom grid. Earlier names win, so PlaceSelected has to come before the
 * calls of Place if the selected name is to have its room kept.
 */
#include "map/FixPlacement.h"

#include <cmath>

#include "fixdb/FixDB.h"

void CollectFixes(const TFixDB& store, const MapProjection& view, double dotSize, double reach,
                  std::vector<PlacedFix>& dots, std::vector<PlacedFix>* reachable) {
    const int count = store.Count();
    const double half = dotSize / 2;
    dots.reserve(dots.size() + static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const FixRecord& fix = store.At(i);
        if (!fix.Valid)
            continue;
        ScreenPoint p;
        if (!view.Project(ToDirection(fix.Position), p))
            continue;
        // Tested apart from the dots, because reach may be larger or smaller than half a dot; a
        // fix can enter either list, both or neither.
        if (reachable && p.x >= -reach && p.y >= -reach && p.x <= view.Width() + reach &&
            p.y <= view.Height() + reach)
            reachable->push_back({p, i});
        if (p.x < -half || p.y < -half || p.x > view.Width() + half || p.y > view.Height() + half)
            continue;
        dots.push_back({p, i});
    }
}

// The extra column and row hold the remainder and the far edge: a width of 600 gives 101 columns,
// the last starting at pixel 600.
NameRoom::NameRoom(int width, int height)
    : columns_(width / Cell + 1), rows_(height / Cell + 1),
      taken_(static_cast<std::size_t>(columns_ * rows_), false) {}

bool NameRoom::Free(double x, double y) const {
    // Rounds down rather than towards zero, so that x = -0.5 falls in column -1, outside, and not
    // in column 0.
    const int c = static_cast<int>(std::floor(x / Cell)), r = static_cast<int>(std::floor(y / Cell));
    return c >= 0 && r >= 0 && c < columns_ && r < rows_ &&
           !taken_[static_cast<std::size_t>(r * columns_ + c)];
}

bool NameRoom::Take(double left, double top, double right, double bottom) {
    const int c0 = static_cast<int>(std::floor(left / Cell)), c1 = static_cast<int>(std::floor(right / Cell));
    const int r0 = static_cast<int>(std::floor(top / Cell)), r1 = static_cast<int>(std::floor(bottom / Cell));
    if (c0 < 0 || r0 < 0 || c1 >= columns_ || r1 >= rows_)
        return false;
    // All cells are checked before one is marked, so a refusal leaves the grid unchanged.
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            if (taken_[static_cast<std::size_t>(y * columns_ + x)])
                return false;
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            taken_[static_cast<std::size_t>(y * columns_ + x)] = true;
    return true;
}

NamePlacer::NamePlacer(int width, int height, double dotSize, double charWidth, double textHeight)
    : room_(width, height), width_(width), half_(dotSize / 2), charWidth_(charWidth),
      textHeight_(textHeight) {}

NameBox NamePlacer::PlaceSelected(const ScreenPoint& at, double textWidth) {
    NameBox box;
    // With a width of 800, a dot at 700 and a text of 95, the right side would end at 805, so the
    // name runs from 593 to 688 instead.
    box.RightOfDot = at.x + 10 + textWidth < width_;
    box.Left = box.RightOfDot ? at.x + 10 : at.x - 12 - textWidth;
    box.Top = at.y - textHeight_ / 2;
    box.Width = textWidth;
    box.Height = textHeight_;
    // The ring between the dot and the name is kept free of other names as well.
    const double left = box.RightOfDot ? box.Left - 16 : box.Left, width = box.Width + 16;
    // The result is ignored on purpose: the name is returned even when its room is partly taken,
    // but then no cells are booked for it.
    room_.Take(left, box.Top, left + width, box.Top + box.Height);
    return box;
}

bool NamePlacer::Place(const ScreenPoint& at, std::size_t length, NameBox& box) {
    double left = at.x + half_ + 2;
    const double top = at.y - textHeight_ / 2;
    // A cheap refusal by the starting cell alone. A start past the right edge is let through, as
    // the name may still fit on the left.
    if (!room_.Free(left, top) && left < width_)
        return false;
    const double width = charWidth_ * static_cast<double>(length) + 2;
    bool right = true;
    if (left + width >= width_) {
        // With a width of 800, a dot at 780, half_ 3 and a name 37 wide, the right side would end
        // at 822, so the name runs from 738 to 775.
        left = at.x - half_ - 2 - width;
        right = false;
    }
    if (!room_.Take(left, top, left + width, top + textHeight_))
        return false;
    box = NameBox{left, top, width, textHeight_, right};
    return true;
}
