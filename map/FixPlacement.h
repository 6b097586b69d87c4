#pragma once
// Where the store's fixes go on a drawing of the map: the dots of the fixes in sight, and their names
// beside the dots where there is room, so that no two names overlap.
//
// Pixels as in MapProjection.h: x to the right, y downwards, (0, 0) the drawing's top left corner. Fix
// indices are the store's, 1-based.

#include <cstddef>
#include <vector>

#include "map/MapProjection.h"

class TFixDB;

// A fix's pixel on the drawing and its index in the store.
struct PlacedFix {
    ScreenPoint at;
    int index = 0;
};

// The valid fixes of store that view shows, in store order: into dots those whose square of side dotSize
// centred on the fix's pixel touches the drawing (its edges included); into reachable, unless nullptr,
// those whose pixel is no more than reach pixels beyond the drawing's edges.
void CollectFixes(const TFixDB& store, const MapProjection& view, double dotSize, double reach,
                  std::vector<PlacedFix>& dots, std::vector<PlacedFix>* reachable);

// A name's rectangle on the drawing, and on which side of its dot it stands.
struct NameBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool RightOfDot = true;
};

// Which cells of a coarse grid of 6 pixels over the drawing the names already take.
class NameRoom {
public:
    NameRoom(int width, int height);
    // Whether the cell of pixel (x, y) is inside the drawing and free.
    bool Free(double x, double y) const;
    // Takes the cells of the rectangle from (left, top) to (right, bottom) when all are inside the drawing
    // and free; false, taking none, otherwise.
    bool Take(double left, double top, double right, double bottom);

    static constexpr int Cell = 6;

private:
    int columns_, rows_;
    std::vector<bool> taken_;
};

// Places the names of one drawing, one after the other: each takes its room, which no later name gets.
// The room an ordinary name needs is judged from its length, so that crowded dots cost no text layout.
class NamePlacer {
public:
    // A drawing of width x height pixels with dots of side dotSize; a name is textHeight pixels high and
    // charWidth pixels wide per character, 2 more in all.
    NamePlacer(int width, int height, double dotSize, double charWidth, double textHeight);

    // The selected fix's name, textWidth pixels wide, beside the ring round its dot at `at`: 10 pixels to
    // the right, or 12 to the left where it would reach the drawing's right edge. Always placed; it takes
    // its room and the ring's on the dot's side, where it is free.
    NameBox PlaceSelected(const ScreenPoint& at, double textWidth);
    // An ordinary name of length characters for the dot at `at`: to the right of the dot, or to its left
    // where it would reach the drawing's right edge. False when the cell where it would start on the right
    // is taken or outside the drawing (while that is left of the right edge), or its room is not free.
    bool Place(const ScreenPoint& at, std::size_t length, NameBox& box);

    double TextHeight() const { return textHeight_; }

private:
    NameRoom room_;
    int width_;
    double half_, charWidth_, textHeight_;
};
