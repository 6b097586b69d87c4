/*
 * Checks the fix store in memory: its order, its indices, its searches and the calls a derived
 * store can override. Indices run from 1 to Count, and 0 is the answer of a search that finds
 * nothing. Most tests run a table of cases, building a fresh store per case where the case changes
 * it, so that the indices in the table stay right. The last test feeds lines through the file
 * reader to show that reading also adds by the virtual Add.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "feedback/Exceptions.h"
#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"

namespace {

using Names = std::vector<std::string>;

class FixStore : public FixdbTest {};

TEST_F(FixStore, ClearedRecordAndEmptyStore) {
    FixRecord record = MakeFix("WAW/PL", 52, 21);
    ClearFixRecord(record);
    // Equality with a default record alone would still hold if the defaults changed, so the checks
    // below pin the actual cleared values.
    EXPECT_EQ(record, FixRecord{});
    EXPECT_EQ(record.Position, (Vector{0, 0, 0}));
    EXPECT_TRUE(record.Name.empty());
    EXPECT_FALSE(record.Valid);

    // The store is const, so this also requires that counting and searching can be called without
    // changing it.
    const TFixDB store;
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.IndexOfName("WAW"), 0);
    EXPECT_EQ(store.FindPrefix("W", 1), 0);
}

TEST_F(FixStore, AddInsertDeletePutKeepTheOrder) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, which lets them convert to plain function
        // pointers.
        void (*change)(TFixDB&);
        Names after;
    };
    const Case cases[] = {
        {"add appends", [](TFixDB& s) { s.Add(MakeFix("D", 0, 0)); }, {"A", "B", "C", "D"}},
        {"insert at count+1 appends",
         [](TFixDB& s) { s.Insert(MakeFix("D", 0, 0), 4); },
         {"A", "B", "C", "D"}},
        {"insert at 1 is first", [](TFixDB& s) { s.Insert(MakeFix("D", 0, 0), 1); }, {"D", "A", "B", "C"}},
        {"insert in the middle", [](TFixDB& s) { s.Insert(MakeFix("D", 0, 0), 2); }, {"A", "D", "B", "C"}},
        {"delete the last", [](TFixDB& s) { s.Delete(3); }, {"A", "B"}},
        {"delete the first", [](TFixDB& s) { s.Delete(1); }, {"B", "C"}},
        {"put keeps count and place", [](TFixDB& s) { s.Put(MakeFix("D", 0, 0), 2); }, {"A", "D", "C"}},
        {"clear", [](TFixDB& s) { s.Clear(); }, {}},
    };
    // The indices in the table assume a store of exactly three entries: 4 is count + 1, where
    // Insert still appends.
    for (const Case& c : cases) {
        TFixDB store;
        AddNamed(store, {"A", "B", "C"});
        c.change(store);
        EXPECT_EQ(NamesOf(store), c.after) << c.name;
    }
}

TEST_F(FixStore, GetIsACopyAndPutKeepsTheFixObject) {
    TFixDB store;
    AddNamed(store, {"A", "B"});
    // Put must assign into the object already stored. If it replaced the object, this pointer
    // would no longer match and references held by callers would break.
    const FixRecord* held = &store.At(2);
    FixRecord copy = store.Get(2);
    copy.Name = "CHANGED";
    EXPECT_EQ(store.At(2).Name, "B");

    const FixRecord replacement = MakeFix("X", 10, 20);
    store.Put(replacement, 2);
    EXPECT_EQ(&store.At(2), held);
    EXPECT_EQ(store.Get(2), replacement);
}

TEST_F(FixStore, IndicesOutOfRangeFailAndChangeNothing) {
    struct Case {
        const char* name;
        void (*call)(TFixDB&);
    };
    // The store holds two entries, so 3 is out of range for Get, Put and Delete but would be
    // allowed for Insert, whose first bad index is 4.
    const Case cases[] = {
        {"get 0", [](TFixDB& s) { (void)s.Get(0); }},
        {"get count+1", [](TFixDB& s) { (void)s.Get(3); }},
        {"put 0", [](TFixDB& s) { s.Put(MakeFix("X", 1, 1), 0); }},
        {"put count+1", [](TFixDB& s) { s.Put(MakeFix("X", 1, 1), 3); }},
        {"delete 0", [](TFixDB& s) { s.Delete(0); }},
        {"delete count+1", [](TFixDB& s) { s.Delete(3); }},
        {"delete negative", [](TFixDB& s) { s.Delete(-1); }},
        {"insert 0", [](TFixDB& s) { s.Insert(MakeFix("X", 1, 1), 0); }},
        {"insert count+2", [](TFixDB& s) { s.Insert(MakeFix("X", 1, 1), 4); }},
    };
    for (const Case& c : cases) {
        TFixDB store;
        AddNamed(store, {"A", "B"});
        // Copies, not references, so a change made by a failing call would show against them.
        const FixRecord first = store.Get(1), second = store.Get(2);
        EXPECT_EQ(FailureText([&] { c.call(store); }), "List index out of bounds") << c.name;
        // The call runs a second time to check the exception type, as FailureText gives only the
        // message. The checks below therefore cover two failed calls.
        EXPECT_THROW(c.call(store), ListIndexError) << c.name;
        ASSERT_EQ(store.Count(), 2) << c.name;
        EXPECT_EQ(store.Get(1), first) << c.name;
        EXPECT_EQ(store.Get(2), second) << c.name;
    }
}

TEST_F(FixStore, StoredNamesAreCutToFifteenCharacters) {
    TFixDB store;
    FixRecord record = MakeFix("A", 0, 0);
    // The 19 characters are set on the record itself, so the cut to 15 seen below is made by the
    // store.
    record.Name = "ABCDEFGHIJKLMNOPQRS";
    store.Add(record);
    // Insert moves the added entry to 2, where Put then overwrites it. Entry 1 shows the cut made
    // by Insert and entry 2 the one made by Put.
    store.Insert(record, 1);
    store.Put(record, 2);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(store.At(i).Name, "ABCDEFGHIJKLMNO");
}

TEST_F(FixStore, IndexOfNameComparesWholeNames) {
    TFixDB store;
    // KRK stands twice to show that the first match wins. WAW comes after WAW/PL, so a search by
    // prefix would wrongly answer 1 instead of 3.
    AddNamed(store, {"WAW/PL", "KRK", "WAW", "KRK"});
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {
        {"WAW/PL", 1}, {"WAW", 3}, {"KRK", 2}, {"waw", 0}, {"WAW/", 0}, {"WA", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.IndexOfName(c.text), c.index) << '"' << c.text << '"';

    TFixDB other;
    AddNamed(other, {"WAW/PL"});
    EXPECT_EQ(other.IndexOfName("WAW"), 0) << "a base name does not find a name with a group";
}

TEST_F(FixStore, FindPrefixStepsThroughMatches) {
    TFixDB store;
    AddNamed(store, {"ALPHA", "ALTAIR", "BETA"});
    struct Case {
        const char* prefix;
        int start;
        int index;
    };
    // The start index is itself searched: "AL" from 2 finds ALTAIR at 2. A start past the end
    // gives 0 instead of an index error, so a caller can step with the last match + 1. An empty
    // prefix matches nothing, and case counts.
    const Case cases[] = {
        {"AL", 1, 1}, {"AL", 2, 2},   {"AL", 3, 0},    {"AL", 4, 0},    {"AL", 100, 0},
        {"", 1, 0},   {"BETA", 1, 3}, {"BETAX", 1, 0}, {"ALPHA", 2, 0}, {"al", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.FindPrefix(c.prefix, c.start), c.index) << '"' << c.prefix << "\" from " << c.start;
}

TEST_F(FixStore, GrowsPastTheOldListBound) {
    // The old list stopped at 16368 fixes; this store has no bound of its own.
    constexpr int Many = 20000;
    TFixDB store;
    FixRecord record = MakeFix("N", 0, 0);
    for (int i = 0; i < Many; ++i)
        store.Add(record);
    // Inserting in front moves all 20000 entries up by one, so the last N is then found at 20001.
    store.Insert(MakeFix("FIRST", 1, 1), 1);
    EXPECT_EQ(store.Count(), Many + 1);
    EXPECT_EQ(store.At(1).Name, "FIRST");
    EXPECT_EQ(store.At(Many + 1).Name, "N");
}

// A store that records the slots called, as a window-bound store overrides them.
class RecordingStore : public TFixDB {
public:
    // Each override notes the call before passing it on, so the list shows the order in which the
    // calls came in.
    void Clear() override {
        calls.push_back("Clear");
        TFixDB::Clear();
    }
    void Add(const FixRecord& record) override {
        calls.push_back("Add " + record.Name);
        TFixDB::Add(record);
    }
    void Delete(int index) override {
        calls.push_back("Delete " + std::to_string(index));
        TFixDB::Delete(index);
    }
    Names calls;
};

TEST_F(FixStore, ChangesGoThroughTheVirtualSlots) {
    RecordingStore recording;
    // Calls go through the base type, so only virtual functions can reach the recorder.
    TFixDB& store = recording;
    AddNamed(store, {"A", "B"});
    store.Delete(1);
    store.Clear();
    // D has no coordinates but is still added, as an invalid entry, hence "Add D" in the expected
    // calls.
    std::istringstream file("C 1N 2E\nD\n");
    ReadFixLines(file, AllFixLines, store);
    EXPECT_EQ(recording.calls, (Names{"Add A", "Add B", "Delete 1", "Clear", "Add C", "Add D"}));
}

} // namespace
