#pragma once
// The fix store: the ordered collection of every fix the program knows.
//
// Positions in the interface are 1-based: fix 1 is the first fix, 0 means "no such fix". The store keeps
// fixes in the order they were added, inserted or sorted; that is the order of the fix list and of every
// file written from the store. It never checks names for legality or uniqueness.
//
// Every change goes through one of the seven virtual operations, so that a descendant bound to a window
// can mirror it: override the operation, announce the change (a list model's beginInsertRows and the
// like, after checking the index with CheckIndex / CheckInsertIndex), call the TFixDB version, then
// finish the announcement. The TFixDB versions change nothing when they fail.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "coordtext/FixRecord.h"

class WorkProgress;

// One fix held by the store. The store owns it and frees it.
class TFix {
public:
    explicit TFix(const FixRecord& record) : Record(record) {}
    FixRecord Record;
};

// The store's list of fix references in database order; fix i is entry i - 1.
using FixList = std::vector<std::unique_ptr<TFix>>;

// The orders of the Sort menu; the numbers are the menu items' tags.
enum SortKind : uint8_t {
    SortByName = 0,     // DisplayName, byte by byte
    SortByGroup = 1,    // GroupKey of DisplayName: no group first, then by group, then by base name
    SortByDistance = 2, // distance from SortReference, nearest first
};

class TFixDB {
public:
    TFixDB() = default;
    TFixDB(const TFixDB&) = delete;
    TFixDB& operator=(const TFixDB&) = delete;
    virtual ~TFixDB() = default;

    // The seven operations, in slot order. Indices outside their range raise ListIndexError
    // ("List index out of bounds") and leave the store unchanged.

    // Frees every fix, from 1 to Count, and empties the list.
    virtual void Clear();
    // The four that read and write files (LoadFromFile, SaveToFile, ReadFromFile, WriteToFile) are
    // defined in FixDBFiles.cpp, above the file formats they choose among; the rest in FixDB.cpp.
    // Appends the fixes of a fix file, one entry per line, to the end of the file (FixFile.h). Raises
    // InOutError when the file cannot be opened and Error(msgFixFileRead) when reading fails; the fixes
    // read before a failure stay. A name ending in ".gpx" or ".csv" (any letter case) is read as a GPX
    // or CSV file instead (Exchange.h): its points are added through Add as they are read, and a file
    // that fails part-way (malformed: FileFormatError; or out of memory) is taken out again straight
    // from the list, without Delete, so that it adds nothing; a descendant that follows Add rebuilds its
    // view after a load. LoadReport tells what was read.
    virtual void LoadFromFile(const std::string& fileName);
    // Writes every fix to a fix file, replacing it only once the new content is complete (FixFile.h).
    // Raises InOutError; on a failure the file that was there is left as it was. A name ending in
    // ".gpx" or ".csv" is written in that format, with the valid fixes only.
    virtual void SaveToFile(const std::string& fileName);
    // Removes and frees fix index (1..Count); the fixes after it move up by one.
    virtual void Delete(int index);
    // Appends a copy of record; it becomes fix Count.
    virtual void Add(const FixRecord& record);
    // Inserts a copy of record so that it becomes fix index (1..Count + 1; Count + 1 appends).
    virtual void Insert(const FixRecord& record, int index);
    // Overwrites the record of fix index (1..Count); Count and the order stay.
    virtual void Put(const FixRecord& record, int index);

    // LoadFromFile and SaveToFile with their progress reported (bytes of the file read; fixes written)
    // and, for a load, a cancel taken up (WorkCancelled, what was read so far staying as a failure would
    // leave it). Without a progress they are LoadFromFile and SaveToFile. A store may be read on one
    // thread while another writes a file from it; a load fills a store nobody else uses meanwhile.
    void ReadFromFile(const std::string& fileName, WorkProgress* progress);
    void WriteToFile(const std::string& fileName, WorkProgress* progress) const;
    // Appends every fix of scratch through Add, in its order, and then takes its LoadReport: the result
    // of a load made into a store of its own, applied in one go. Each fix leaves scratch as it is added,
    // so the two never hold the whole load at once; scratch is left empty. When an Add fails, the fixes
    // added before stay, LoadReport is empty and the failure is raised.
    void TakeLoad(TFixDB& scratch);

    int Count() const noexcept { return static_cast<int>(Items.size()); }
    // A copy of the record of fix index (1..Count).
    FixRecord Get(int index) const;
    // The record of fix index (1..Count) without a copy; valid until the next change of the store.
    const FixRecord& At(int index) const;

    // The first fix whose Name equals text exactly (same length and bytes, group included), or 0.
    int IndexOfName(std::string_view text) const noexcept;
    // The first fix from start (at least 1) to Count whose Name begins with prefix, or 0. An empty prefix
    // matches nothing; a start beyond Count gives 0.
    int FindPrefix(std::string_view prefix, int start) const noexcept;

    // Reorders the fixes with the comparator of kind (Sorting.h): the order of ShellSort with that
    // comparator, with each fix's key (display name, group key, distance) computed once rather than on
    // every comparison. SortReference must be set for SortByDistance.
    void Sort(SortKind kind);

    // The one-line summary of the last LoadFromFile of a GPX or CSV file (LoadSummary::Text); empty
    // once a fix file is loaded, and when the load failed.
    const std::string& LoadReport() const noexcept { return loadReport_; }

    // Raise ListIndexError unless 1 <= index <= Count (CheckIndex) or 1 <= index <= Count + 1
    // (CheckInsertIndex).
    void CheckIndex(int index) const;
    void CheckInsertIndex(int index) const;

private:
    // Takes the points of a GPX or CSV file out again when the file fails part-way.
    friend class PointCollector;

    FixList Items;
    std::string loadReport_;
};
