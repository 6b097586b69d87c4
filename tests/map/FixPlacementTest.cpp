// Where the fixes go on a drawing: which fixes are dots and which are within a pointer's reach, and
// where their names go, beside the dots, never over one another nor past the drawing's edges.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "map/FixPlacement.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;
constexpr int W = 600, H = 300;

// The flat map at zoom 2: pi / 600 rad a pixel, 90 deg of longitude and 45 deg of latitude from the
// centre to the edges.
MapProjection Flat() {
    return MapProjection(ProjectionKind::Equirectangular, 0, 0, 2, W, H);
}

// A fix at pixel (x, y) of Flat().
void AddAtPixel(TFixDB& db, double x, double y, bool valid = true) {
    const double perPixel = std::numbers::pi / 600;
    FixRecord r;
    SetFix(VectorFromGeocentric((H / 2.0 - y) * perPixel, (x - W / 2.0) * perPixel), "F", r);
    r.Valid = valid;
    db.Add(r);
}

TEST(FixPlacement, DotsAreTheFixesWhoseSquareTouchesTheDrawingAndTheReachGoesFurther) {
    struct Case {
        std::string name;
        double x, y;
        bool valid, dot, reachable;
    };
    // Dots of 4 pixels, a reach of 7 pixels beyond the edges.
    const std::vector<Case> cases = {
        {"in the middle", 300, 150, true, true, true},
        {"on the top edge", 300, 0, true, true, true},
        {"nearly half a dot above the top", 300, -1.9, true, true, true},
        {"more than half a dot left of the drawing", -2.5, 150, true, false, true},
        {"within the reach below the drawing", 300, 306.5, true, false, true},
        {"beyond the reach right of the drawing", 300 + 308, 150, true, false, false},
        {"an empty entry of the store", 100, 100, false, false, false},
    };
    TFixDB db;
    for (const Case& c : cases)
        AddAtPixel(db, c.x, c.y, c.valid);
    std::vector<PlacedFix> dots, reachable;
    CollectFixes(db, Flat(), 4, 7, dots, &reachable);
    const auto has = [](const std::vector<PlacedFix>& list, int index) {
        for (const PlacedFix& f : list)
            if (f.index == index)
                return true;
        return false;
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int index = static_cast<int>(i) + 1;
        EXPECT_EQ(has(dots, index), cases[i].dot);
        EXPECT_EQ(has(reachable, index), cases[i].reachable);
    }
    // In store order, at the fix's pixel.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].index, 1);
    EXPECT_EQ(dots[2].index, 3);
    EXPECT_NEAR(dots[0].at.x, 300, 1e-9);
    EXPECT_NEAR(dots[0].at.y, 150, 1e-9);
    // Without a list for the reach, the dots alone.
    std::vector<PlacedFix> again;
    CollectFixes(db, Flat(), 4, 7, again, nullptr);
    EXPECT_EQ(again.size(), dots.size());
}

TEST(FixPlacement, TheHiddenSideOfTheGlobeGivesNoDot) {
    TFixDB db;
    FixRecord r;
    SetFix(VectorFromGeocentric(0, 0), "FRONT", r);
    db.Add(r);
    SetFix(VectorFromGeocentric(0, 179 * Deg), "BACK", r);
    db.Add(r);
    std::vector<PlacedFix> dots, reachable;
    CollectFixes(db, MapProjection(ProjectionKind::Orthographic, 0, 0, 1, W, H), 4, 7, dots, &reachable);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].index, 1);
    EXPECT_EQ(reachable.size(), 1u);
}

// Names of 10 pixels a character (2 more in all) and 12 pixels high, dots of 4 pixels.
NamePlacer Placer() {
    return NamePlacer(W, H, 4, 10, 12);
}

TEST(FixPlacement, ANameGoesRightOfItsDotOrLeftAtTheRightEdge) {
    struct Case {
        std::string name;
        double x, y;
        std::size_t length;
        bool placed, right;
        double left; // the box's left edge when placed
    };
    const std::vector<Case> cases = {
        {"right of the dot", 100, 100, 5, true, true, 104},
        {"too long for the right: on the left", 560, 100, 5, true, false, 560 - 4 - 52},
        {"a dot at the right edge: on the left", 600, 100, 3, true, false, 600 - 4 - 32},
        {"a dot beyond the right edge still gets a name on the left", 603, 100, 3, true, false, 603 - 4 - 32},
        {"too long for either side", 20, 100, 70, false, false, 0},
        {"above the top edge", 100, 2, 3, false, false, 0},
        {"running off the bottom", 100, 305, 3, false, false, 0},
        {"left of the drawing", -10, 100, 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamePlacer names = Placer();
        NameBox box;
        ASSERT_EQ(names.Place({c.x, c.y}, c.length, box), c.placed);
        if (!c.placed)
            continue;
        EXPECT_EQ(box.RightOfDot, c.right);
        EXPECT_DOUBLE_EQ(box.Left, c.left);
        EXPECT_DOUBLE_EQ(box.Top, c.y - 6);
        EXPECT_DOUBLE_EQ(box.Width, 10.0 * static_cast<double>(c.length) + 2);
        EXPECT_DOUBLE_EQ(box.Height, 12);
    }
}

TEST(FixPlacement, NamesNeverOverlap) {
    NamePlacer names = Placer();
    NameBox first, box;
    ASSERT_TRUE(names.Place({100, 100}, 5, first));
    // A dot a few pixels away would put its name over the first: left out.
    EXPECT_FALSE(names.Place({103, 102}, 5, box));
    EXPECT_FALSE(names.Place({80, 100}, 2, box)) << "a short name running into the first";
    // Far enough below, or right of the first name's end, there is room.
    EXPECT_TRUE(names.Place({100, 120}, 5, box));
    EXPECT_TRUE(names.Place({160, 100}, 5, box));
    // A refused name takes no room: a later name where only its tail would have been is placed.
    NamePlacer other = Placer();
    ASSERT_TRUE(other.Place({200, 50}, 1, box));  // takes the cells round x 204..216
    EXPECT_FALSE(other.Place({190, 50}, 6, box)); // would run over them
    EXPECT_TRUE(other.Place({224, 50}, 3, box));  // the cells the refused name wanted beyond
}

TEST(FixPlacement, TheSelectedNameComesFirstAndKeepsItsRingFree) {
    NamePlacer names = Placer();
    const NameBox sel = names.PlaceSelected({100, 100}, 50);
    EXPECT_TRUE(sel.RightOfDot);
    EXPECT_DOUBLE_EQ(sel.Left, 110);
    EXPECT_DOUBLE_EQ(sel.Width, 50);
    EXPECT_DOUBLE_EQ(sel.Top, 94);
    NameBox box;
    EXPECT_FALSE(names.Place({100, 100}, 1, box)) << "the ring and the name are taken";
    EXPECT_FALSE(names.Place({85, 100}, 1, box)) << "a name just left of the ring would run into it";
    EXPECT_TRUE(names.Place({60, 100}, 1, box));
    // Near the right edge the selected name goes left of its ring, 12 pixels off the dot; always placed,
    // even where there is no room.
    NamePlacer edge = Placer();
    const NameBox left = edge.PlaceSelected({570, 100}, 50);
    EXPECT_FALSE(left.RightOfDot);
    EXPECT_DOUBLE_EQ(left.Left, 570 - 12 - 50);
    EXPECT_FALSE(edge.Place({560, 100}, 1, box)) << "the ring's side is taken";
    EXPECT_TRUE(edge.Place({576, 100}, 1, box)) << "beyond the dot there is room";
    const NameBox again = edge.PlaceSelected({570, 100}, 50);
    EXPECT_DOUBLE_EQ(again.Left, left.Left);
}

} // namespace
