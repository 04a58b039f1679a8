/*
 * Word-to-word hash tables kept in a HandleTable and reached only through the OrvWord handle it
 * returns; when Find yields no table, a set does nothing and a get answers 0.
 */
#include "runtime/Tables.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/HandleTable.h"

namespace orvane::runtime {

namespace {

using Table = std::unordered_map<OrvWord, OrvWord>;

HandleTable<Table>& Tables() {
    static HandleTable<Table> tables;
    return tables;
}

// A hint only sizes the first buckets; a caller's wild number must not reserve gigabytes.
constexpr OrvWord kMaxSizeHint = 4096;

}  // namespace

OrvWord CreateTable(OrvWord sizeHint) {
    auto table = std::make_unique<Table>();
    // Example: a hint of 100000 reserves for 4096 entries, and a negative one for none.
    table->reserve(static_cast<std::size_t>(std::clamp<OrvWord>(sizeHint, 0, kMaxSizeHint)));
    return Tables().Add(std::move(table));
}

void FreeTable(OrvWord table) {
    Tables().Take(table);
}

void TableSet(OrvWord table, OrvWord key, OrvWord value) {
    if (Table* t = Tables().Find(table)) (*t)[key] = value;
}

// A stored value of 0 reads the same as an absent key.
OrvWord TableGet(OrvWord table, OrvWord key) {
    const Table* t = Tables().Find(table);
    if (!t) return 0;
    auto it = t->find(key);
    return it == t->end() ? 0 : it->second;
}

void FreeAllTables() {
    Tables().Clear();
}

}  // namespace orvane::runtime
