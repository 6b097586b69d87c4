#pragma once
// Sorting the fix store: by name, by group, or by distance from a reference position.
//
// Texts are compared byte by byte as unsigned codes over their common length; where they agree, the
// shorter comes first. No case folding, no locale order.

#include <string>
#include <string_view>

#include "fixdb/FixDB.h"
#include "geodesy/Vector.h"

// -1 when a belongs before b, +1 when after, 0 when the two are equal for the order.
using FixComparator = int (*)(const FixRecord& a, const FixRecord& b);

// The position from which SortByDistance measures (a unit vector). The caller sets it before sorting by
// distance; it keeps its value between sorts.
extern Vector SortReference;

// Shell's sort with the gaps 2^k - 1, from the largest below the count down to 1: each pass walks i from
// the first entry and exchanges the entries j and j + gap while the comparator puts j after j + gap,
// stepping j back by the gap. The order of fixes that compare equal depends on exactly these steps, so
// the same list sorted the same way always ends in the same order. Only the references are exchanged.
void ShellSort(FixList& list, FixComparator compare);

// Compares the DisplayName of the two fixes (the group counts only while ShowGroup is on).
int CompareByName(const FixRecord& a, const FixRecord& b);
// Compares GroupKey(DisplayName) of the two fixes.
int CompareByGroup(const FixRecord& a, const FixRecord& b);
// Compares the squared length of Position - SortReference (the difference rounded like every stored
// vector, the sum of squares in extended): nearest first; equal distances compare equal.
int CompareByDistance(const FixRecord& a, const FixRecord& b);

// The by-group key of a name (its first 15 characters): the first three characters of the group, or one
// blank without a slash, directly followed by the base name; at most 15 characters.
// WAW/PL gives "PLWAW", KRAKOW gives " KRAKOW", A1/X gives "XA1".
std::string GroupKey(std::string_view name);
