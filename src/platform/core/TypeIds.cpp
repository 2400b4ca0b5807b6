#include "platform/core/TypeIds.h"

#include <vector>

namespace pellora::type_ids {

namespace {

TypeId& Counter() {
    static TypeId last = NONE;
    return last;
}

// [actual][asked], grown as classes get their numbers.
std::vector<std::vector<std::ptrdiff_t>>& Table() {
    static std::vector<std::vector<std::ptrdiff_t>> table;
    return table;
}

}  // namespace

TypeId Next() { return ++Counter(); }

std::ptrdiff_t& Slot(TypeId actual, TypeId asked) {
    auto& table = Table();
    if (table.size() <= actual) table.resize(static_cast<size_t>(actual) + 1);
    auto& row = table[actual];
    if (row.size() <= asked) row.resize(static_cast<size_t>(asked) + 1, UNKNOWN);
    return row[asked];
}

}  // namespace pellora::type_ids
