#include "fixdb/Sorting.h"

#include <cstdint>
#include <utility>

#include "coordtext/FixNames.h"

Vector SortReference;

namespace {

int CompareTexts(std::string_view a, std::string_view b) {
    const int c = a.compare(b); // char_traits<char> compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

long double SquaredDistance(const Vector& position) {
    const Vector d = SubtractVectors(position, SortReference);
    return DotProduct(d, d);
}

FixComparator ComparatorOf(SortKind kind) {
    switch (kind) {
    case SortByGroup:
        return CompareByGroup;
    case SortByDistance:
        return CompareByDistance;
    case SortByName:
    default:
        return CompareByName;
    }
}

} // namespace

void ShellSort(FixList& list, FixComparator compare) {
    // Positions are 1-based as in the description of the passes; entry p is list[p - 1].
    const int64_t n = static_cast<int64_t>(list.size());
    int64_t gap = 1;
    while (gap < n)
        gap = 2 * gap + 1;
    while (gap > 1) {
        gap /= 2;
        for (int64_t i = 1; i <= n - gap; ++i) {
            for (int64_t j = i; j >= 1; j -= gap) {
                auto& left = list[static_cast<std::size_t>(j - 1)];
                auto& right = list[static_cast<std::size_t>(j - 1 + gap)];
                if (compare(left->Record, right->Record) <= 0)
                    break;
                std::swap(left, right);
            }
        }
    }
}

void TFixDB::Sort(SortKind kind) {
    ShellSort(Items, ComparatorOf(kind));
}

int CompareByName(const FixRecord& a, const FixRecord& b) {
    return CompareTexts(DisplayNameView(a), DisplayNameView(b));
}

int CompareByGroup(const FixRecord& a, const FixRecord& b) {
    return CompareTexts(GroupKey(DisplayNameView(a)), GroupKey(DisplayNameView(b)));
}

int CompareByDistance(const FixRecord& a, const FixRecord& b) {
    const long double da = SquaredDistance(a.Position);
    const long double db = SquaredDistance(b.Position);
    if (da < db)
        return -1;
    if (da > db)
        return 1;
    return 0;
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
