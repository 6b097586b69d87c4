#pragma once
// Where a window opens beside another one on the screen, in plain rectangles, so that the rule can be
// checked for any screen and windows.
//
// Rectangles are whole frames (title bar and border included) in pixels of the virtual desktop, x to the
// right and y downwards; the screen is its available area (without panels).

struct WindowRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }  // the first column past the frame
    int Bottom() const { return Top + Height; } // the first row past the frame
    bool operator==(const WindowRect&) const = default;
};

// A placed window keeps this many pixels from the screen's edges, and a window beside another this
// many from it.
inline constexpr int PlacementScreenMargin = 4;
inline constexpr int PlacementGap = 4;

// The frame of a window of width x height pixels opened beside owner:
// - to the right of owner, its top level with owner's, when the whole width fits on the screen there;
// - else to the left of owner when it fits there;
// - else on the side with more room, narrowed to that room, when that leaves it at least minWidth;
// - else, with no room beside owner, on the side with more room, pushed onto the screen over owner.
// The top is kept on the screen, and width and height are at most the screen's less the margins.
WindowRect PlaceBeside(const WindowRect& screen, const WindowRect& owner, int width, int height,
                       int minWidth);
