/*
 * Keeps the fixes in a vector of owned objects and translates the interface's 1-based positions
 * into its entries. Delete, Insert and Put check the index before they touch the list, and Add,
 * Insert and Put cut the stored name to FixNameLength. The two searches run from front to back,
 * compare names byte by byte and report 0 when nothing matches.
 */
#include "fixdb/FixDB.h"

#include "feedback/Exceptions.h"

namespace {

// A stored name is a field of FixNameLength characters: a longer text keeps its first characters.
void CutName(FixRecord& record) {
    if (record.Name.size() > FixNameLength)
        record.Name.resize(FixNameLength);
}

} // namespace

void TFixDB::CheckIndex(int index) const {
    if (index < 1 || index > Count())
        throw ListIndexError();
}

void TFixDB::CheckInsertIndex(int index) const {
    if (index < 1 || index > Count() + 1)
        throw ListIndexError();
}

void TFixDB::Clear() {
    // Front to back, as the fixes were numbered.
    for (auto& fix : Items)
        fix.reset();
    Items.clear();
}

void TFixDB::Delete(int index) {
    CheckIndex(index);
    Items.erase(Items.begin() + (index - 1));
}

void TFixDB::Add(const FixRecord& record) {
    // The fix is made first: if the list cannot grow, unique_ptr frees it and the list is unchanged.
    auto fix = std::make_unique<TFix>(record);
    CutName(fix->Record);
    Items.push_back(std::move(fix));
}

void TFixDB::Insert(const FixRecord& record, int index) {
    CheckInsertIndex(index);
    auto fix = std::make_unique<TFix>(record);
    CutName(fix->Record);
    Items.insert(Items.begin() + (index - 1), std::move(fix));
}

void TFixDB::Put(const FixRecord& record, int index) {
    CheckIndex(index);
    FixRecord& held = Items[index - 1]->Record;
    held = record;
    CutName(held);
}

void TFixDB::TakeLoad(TFixDB& scratch) {
    // Cleared first and set again only after the loop, so that no old report outlives a failing
    // Add.
    loadReport_.clear();
    std::string report = std::move(scratch.loadReport_);
    scratch.loadReport_.clear();
    // The list leaves scratch before the first Add, so scratch is empty even when an Add fails.
    FixList taken = std::move(scratch.Items);
    scratch.Items.clear();
    Items.reserve(Items.size() + taken.size());
    for (auto& fix : taken) {
        Add(fix->Record);
        fix.reset();
    }
    loadReport_ = std::move(report);
}

FixRecord TFixDB::Get(int index) const {
    CheckIndex(index);
    return Items[index - 1]->Record;
}

const FixRecord& TFixDB::At(int index) const {
    CheckIndex(index);
    return Items[index - 1]->Record;
}

int TFixDB::IndexOfName(std::string_view text) const noexcept {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]->Record.Name == text)
            return static_cast<int>(i + 1);
    }
    return 0;
}

int TFixDB::FindPrefix(std::string_view prefix, int start) const noexcept {
    // A search continued from one past a hit ends here when the hit was the last fix: with 5
    // fixes, start 6 gives 0.
    if (prefix.empty() || start > Count())
        return 0;
    // A start of 0 would otherwise become the largest std::size_t after the subtraction, and the
    // loop would find nothing.
    if (start < 1)
        start = 1;
    for (std::size_t i = static_cast<std::size_t>(start - 1); i < Items.size(); ++i) {
        if (Items[i]->Record.Name.starts_with(prefix))
            return static_cast<int>(i + 1);
    }
    return 0;
}
