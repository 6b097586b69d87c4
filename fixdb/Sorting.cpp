#include "fixdb/Sorting.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "coordtext/FixNames.h"

Vector SortReference;

namespace {

int Sign(int c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// char_traits<char> compares as unsigned char, over the common length, the shorter first.
int CompareKeys(std::string_view a, std::string_view b) {
    return Sign(a.compare(b));
}

int CompareKeys(long double a, long double b) {
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return 0;
}

// The sort keys: each comparator compares the keys of its two fixes, and Sort compares the same keys
// computed once per fix, so both give the same answers and the same order.
std::string_view NameKey(const FixRecord& record) {
    return DisplayNameView(record);
}
std::string GroupKeyOf(const FixRecord& record) {
    return GroupKey(DisplayNameView(record));
}
long double DistanceKey(const FixRecord& record) {
    const Vector d = SubtractVectors(record.Position, SortReference);
    return DotProduct(d, d);
}

// Shell's sort over the positions 0 to n - 1: compare(p, q) > 0 makes exchange(p, q). Positions are
// 1-based below as in the description of the passes; entry j is position j - 1.
template <typename Compare, typename Exchange>
void ShellPasses(std::size_t n, Compare compare, Exchange exchange) {
    const int64_t count = static_cast<int64_t>(n);
    int64_t gap = 1;
    while (gap < count)
        gap = 2 * gap + 1;
    while (gap > 1) {
        gap /= 2;
        for (int64_t i = 1; i <= count - gap; ++i) {
            for (int64_t j = i; j >= 1; j -= gap) {
                const auto left = static_cast<std::size_t>(j - 1);
                const auto right = static_cast<std::size_t>(j - 1 + gap);
                if (compare(left, right) <= 0)
                    break;
                exchange(left, right);
            }
        }
    }
}

// ShellSort with the comparator of keyOf, each fix's key computed once: the keys move with their fixes.
// A name key views the fix's own Name, which stays where it is while the references move.
template <typename KeyOf> void SortByKeys(FixList& list, KeyOf keyOf) {
    using Key = decltype(keyOf(std::declval<const FixRecord&>()));
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const auto& fix : list)
        keys.push_back(keyOf(fix->Record));
    ShellPasses(
        list.size(), [&](std::size_t p, std::size_t q) { return CompareKeys(keys[p], keys[q]); },
        [&](std::size_t p, std::size_t q) {
            std::swap(keys[p], keys[q]);
            std::swap(list[p], list[q]);
        });
}

} // namespace

void ShellSort(FixList& list, FixComparator compare) {
    ShellPasses(
        list.size(), [&](std::size_t p, std::size_t q) { return compare(list[p]->Record, list[q]->Record); },
        [&](std::size_t p, std::size_t q) { std::swap(list[p], list[q]); });
}

void TFixDB::Sort(SortKind kind) {
    switch (kind) {
    case SortByGroup:
        SortByKeys(Items, GroupKeyOf);
        break;
    case SortByDistance:
        SortByKeys(Items, DistanceKey);
        break;
    case SortByName:
    default:
        SortByKeys(Items, NameKey);
        break;
    }
}

int CompareByName(const FixRecord& a, const FixRecord& b) {
    return CompareKeys(NameKey(a), NameKey(b));
}

int CompareByGroup(const FixRecord& a, const FixRecord& b) {
    return CompareKeys(GroupKeyOf(a), GroupKeyOf(b));
}

int CompareByDistance(const FixRecord& a, const FixRecord& b) {
    return CompareKeys(DistanceKey(a), DistanceKey(b));
}

std::string GroupKey(std::string_view name) {
    name = name.substr(0, FixNameLength);
    std::string key;
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        key = ' ';
        key.append(name);
    } else {
        key.append(name.substr(slash + 1, 3));
        key.append(name.substr(0, slash));
    }
    if (key.size() > FixNameLength)
        key.resize(FixNameLength);
    return key;
}
