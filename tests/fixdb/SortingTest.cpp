/*
 * Sorts fixes by name, by group and by distance and checks the resulting order, both through the
 * store and by calling the Shell sort directly on a list. The comparators depend on globals,
 * DisplaySettings.ShowGroup and SortReference, so a test that relies on one sets it before
 * sorting. The order of equal fixes counts as part of the result, because it follows from the
 * sequence of exchanges. That sequence is checked with a comparator that logs the pairs it is
 * given, and the last test ties the store's sort to the Shell sort on the same records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FixdbTesting.h"
#include "fixdb/Sorting.h"

namespace {

using Names = std::vector<std::string>;

class Sorting : public FixdbTest {};

// The store's fixes after sorting fixes named `names` (all valid, at distinct places) by kind.
Names Sorted(const Names& names, SortKind kind) {
    TFixDB store;
    // The index becomes the longitude in degrees, so the input order can still be told from the
    // positions, while sorting by name or group ignores them.
    for (std::size_t k = 0; k < names.size(); ++k)
        store.Add(MakeFix(names[k], 0, static_cast<long double>(k)));
    store.Sort(kind);
    return NamesOf(store);
}

TEST_F(Sorting, ByNameAndByGroup) {
    struct Case {
        const char* name;
        SortKind kind;
        bool showGroup;
        Names in, out;
    };
    // Group order is the order of the joined keys that GroupKey gives, with nothing between group
    // and name: ALPHA/A, C/AB and ZULU/A compare as AALPHA, ABC and AZULU, which puts AB amid the
    // A fixes. A fix without a group has a key starting with a space, below the digit of 0/0. The
    // byte c8 must sort after Z; read as a signed char it would be negative and come first.
    const Case cases[] = {
        {"by name", SortByName, true, {"C", "A", "B"}, {"A", "B", "C"}},
        {"shorter first, bytes unsigned",
         SortByName,
         true,
         {"\xc8", "Z", "ABC", "AB"},
         {"AB", "ABC", "Z", "\xc8"}},
        {"group counts with ShowGroup on", SortByName, true, {"WAW/PL", "WAW/DE"}, {"WAW/DE", "WAW/PL"}},
        {"group ignored with ShowGroup off", SortByName, false, {"WAW/PL", "WAW/DE"}, {"WAW/PL", "WAW/DE"}},
        // Equal fixes move with the exchanges of the gap-3 pass: B/1 and B/2 end swapped.
        {"equal fixes follow the exchanges",
         SortByName,
         false,
         {"B/1", "B/2", "C", "A"},
         {"A", "B/2", "B/1", "C"}},
        {"group AB between the A fixes and the rest",
         SortByGroup,
         true,
         {"ZULU/A", "ALPHA/A", "C/AB"},
         {"ALPHA/A", "C/AB", "ZULU/A"}},
        {"no group first",
         SortByGroup,
         true,
         {"WAW/PL", "ZAGREB", "BER/DE", "0/0", "AMSTERDAM"},
         {"AMSTERDAM", "ZAGREB", "0/0", "BER/DE", "WAW/PL"}},
        {"group by its first three characters",
         SortByGroup,
         true,
         {"B/ABCY", "A/ABCZ"},
         {"A/ABCZ", "B/ABCY"}},
        {"by group is by name with ShowGroup off",
         SortByGroup,
         false,
         {"ZULU/A", "ALPHA/B", "C/AB"},
         {"ALPHA/B", "C/AB", "ZULU/A"}},
    };
    for (const Case& c : cases) {
        // Set before the sort, since the comparators read it while they run.
        DisplaySettings.ShowGroup = c.showGroup;
        EXPECT_EQ(Sorted(c.in, c.kind), c.out) << c.name;
    }
}

TEST_F(Sorting, GroupKeys) {
    struct Case {
        const char* name;
        const char* key;
    };
    // The split is at the first slash, so A/B/C has the group B/C. Up to three characters of the
    // group come first, then the name. The last two rows pin the length limits: the fifteen-letter
    // name loses its O to the leading space, and the Z, sixteenth character of its name, never
    // reaches the key.
    const Case cases[] = {
        {"WAW/PL", "PLWAW"},
        {"BER/DE", "DEBER"},
        {"KRAKOW", " KRAKOW"},
        {"A1/X", "XA1"},
        {"A/BCDEF", "BCDA"},
        {"A/B/C", "B/CA"},
        {"/ABC", "ABC"},
        {"", " "},
        {"ABCDEFGHIJKLMNO", " ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKL/XYZ", "XYABCDEFGHIJKL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupKey(c.name), c.key) << c.name;
}

TEST_F(Sorting, ByDistanceNearestFirst) {
    TFixDB store;
    store.Add(MakeFix("ANTIPODE", -52, -159));
    store.Add(MakeFix("FAR", 10, 60));
    store.Add(MakeFix("HOME", 52, 21));
    store.Add(MakeFix("NEAR", 50, 20));
    // Must precede the sort: distances are measured from this place. HOME is then at distance zero
    // and ANTIPODE, at the negated latitude and 180 degrees of longitude away, is the farthest
    // possible.
    SortReference = store.At(3).Position;
    store.Sort(SortByDistance);
    EXPECT_EQ(NamesOf(store), (Names{"HOME", "NEAR", "FAR", "ANTIPODE"}));

    // Indices now refer to the sorted store, counted from 1: HOME, NEAR, FAR, ANTIPODE. The
    // results are exactly -1, 0 or 1, not just a sign.
    EXPECT_EQ(CompareByDistance(store.At(1), store.At(1)), 0);
    EXPECT_EQ(CompareByDistance(store.At(1), store.At(2)), -1);
    EXPECT_EQ(CompareByDistance(store.At(4), store.At(3)), 1);
}

TEST_F(Sorting, InvalidFixesTakePartWithWhatTheyHold) {
    TFixDB store;
    AddNamed(store, {"B", "C"});
    FixRecord invalid;
    invalid.Name = "A";
    store.Add(invalid);
    store.Sort(SortByName);
    EXPECT_EQ(NamesOf(store), (Names{"A", "B", "C"}));

    // A cleared position is at squared distance 1 from any unit vector: between 60 and 61 degrees away.
    TFixDB byDistance;
    // The squared chord between unit vectors is 2 - 2 cos(angle), which is 1 at 60 degrees, so the
    // neighbours at latitudes 59 and 61 bracket the cleared position.
    byDistance.Add(invalid);
    byDistance.Add(MakeFix("D61", 61, 0));
    byDistance.Add(MakeFix("D59", 59, 0));
    SortReference = VectorFromLatLon(0, 0);
    byDistance.Sort(SortByDistance);
    EXPECT_EQ(NamesOf(byDistance), (Names{"D59", "A", "D61"}));
}

TEST_F(Sorting, ExchangesMoveTheFixesNotTheirRecords) {
    TFixDB store;
    AddNamed(store, {"C", "A", "B"});
    // Addresses taken before the sort must still lead to the same fixes afterwards, now at their
    // new indices. Code that keeps a pointer to a record across a sort relies on this.
    const FixRecord* c = &store.At(1);
    const FixRecord* a = &store.At(2);
    store.Sort(SortByName);
    EXPECT_EQ(&store.At(1), a);
    EXPECT_EQ(&store.At(3), c);
}

// The pairs a comparator was asked about, by name; it orders by name.
std::vector<std::pair<std::string, std::string>> asked;
// The log is global and only grows, so a test clears it before each sort it wants to examine.
int RecordingComparator(const FixRecord& a, const FixRecord& b) {
    asked.emplace_back(a.Name, b.Name);
    return CompareByName(a, b);
}

TEST_F(Sorting, GapsAreTwoToTheKMinusOneDownToOne) {
    struct Case {
        int n;
        std::vector<int> gaps;
    };
    const Case cases[] = {
        {2, {1}}, {3, {1}}, {4, {3, 1}}, {10, {7, 3, 1}}, {100, {63, 31, 15, 7, 3, 1}},
    };
    for (const Case& c : cases) {
        // Already in order: every pass compares each entry with the one a gap behind, and none moves.
        FixList list;
        Names names;
        for (int k = 1; k <= c.n; ++k) {
            // Starting at 1001 gives names of equal length, whose text order is their numeric
            // order; plain numbers would put 10 before 2.
            names.push_back(std::to_string(1000 + k));
            FixRecord record;
            record.Name = names.back();
            list.push_back(std::make_unique<TFix>(record));
        }
        std::vector<std::pair<std::string, std::string>> expected;
        // The largest gap is the greatest 2^k - 1 below the count: 3 fixes start at gap 1, 4 fixes
        // at gap 3. For 4 fixes this expects 1001 with 1004, then the three adjacent pairs.
        for (const int gap : c.gaps)
            for (int i = 1; i <= c.n - gap; ++i)
                expected.emplace_back(names[i - 1], names[i - 1 + gap]);
        asked.clear();
        ShellSort(list, RecordingComparator);
        EXPECT_EQ(asked, expected) << c.n << " fixes";
        for (int k = 0; k < c.n; ++k)
            EXPECT_EQ(list[k]->Record.Name, names[k]) << c.n << " fixes";
    }
}

TEST_F(Sorting, AnExchangeStepsBackByTheGap) {
    // Gap 1 on D, C, B, A: each new entry walks back to the front.
    FixList list;
    for (const char* name : {"D", "C", "B", "A"}) {
        FixRecord record;
        record.Name = name;
        list.push_back(std::make_unique<TFix>(record));
    }
    asked.clear();
    ShellSort(list, RecordingComparator);
    // The gap-3 exchange turns D, C, B, A into A, C, B, D. At gap 1, C and B change places, and B
    // is then compared with A before the pass moves on to C and D.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"D", "A"},                         // gap 3: exchange, j = 1 - 3 < 1
        {"A", "C"}, {"C", "B"}, {"A", "B"}, // gap 1: i = 1, i = 2 (exchange, back to 1)
        {"C", "D"},                         // i = 3
    };
    EXPECT_EQ(asked, expected);
    Names sorted;
    for (const auto& fix : list)
        sorted.push_back(fix->Record.Name);
    EXPECT_EQ(sorted, (Names{"A", "B", "C", "D"}));
}

} // namespace

namespace {

TEST_F(Sorting, SortGivesTheOrderOfShellSortWithTheComparator) {
    // Many equal keys (names, groups and places repeat), so the order of equal fixes shows.
    std::vector<FixRecord> records;
    for (int k = 0; k < 500; ++k) {
        const int g = (k * 7) % 5;
        // Six letters and five group choices, one of them no group, repeat every 30 records.
        std::string name =
            std::string(1, static_cast<char>('A' + (k * 13) % 6)) + (g == 0 ? "" : "/G" + std::to_string(g));
        records.push_back(MakeFix(name, (k * 37) % 9 * 10 - 40, (k * 11) % 7 * 20));
        // Appended after the fix is made, so it lengthens the group where there is one. Multiples
        // of 3 get the same suffix and keep their ties: k = 3 and k = 33 are both D/G10, but at
        // latitudes -10 and 20, so a swap of the two is visible.
        records.back().Name += std::to_string(k % 3 == 0 ? 0 : k);
    }
    // Places repeat every 63 records, so the reference is also the place of k = 66 and distance
    // ties occur at zero as well.
    SortReference = records[3].Position;
    struct Case {
        SortKind kind;
        FixComparator compare;
        bool showGroup;
    };
    const Case cases[] = {
        {SortByName, CompareByName, true},         {SortByName, CompareByName, false},
        {SortByGroup, CompareByGroup, true},       {SortByGroup, CompareByGroup, false},
        {SortByDistance, CompareByDistance, true},
    };
    for (const Case& c : cases) {
        DisplaySettings.ShowGroup = c.showGroup;
        TFixDB store;
        FixList list;
        // Both containers are filled in the same order; with ties present, a different starting
        // order could end differently.
        for (const FixRecord& record : records) {
            store.Add(record);
            list.push_back(std::make_unique<TFix>(record));
        }
        store.Sort(c.kind);
        ShellSort(list, c.compare);
        std::vector<FixRecord> want;
        for (const auto& fix : list)
            want.push_back(fix->Record);
        std::vector<FixRecord> got;
        for (int i = 1; i <= store.Count(); ++i)
            got.push_back(store.At(i));
        // Whole records are compared, not names alone, so equal keys left in another order fail
        // here.
        EXPECT_TRUE(got == want) << "kind " << int(c.kind) << " ShowGroup " << c.showGroup;
    }
}

} // namespace
