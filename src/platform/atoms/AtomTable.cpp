#include "platform/atoms/AtomTable.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvane::atoms {

namespace {

// Lookups by a view of a folded copy on the stack: finding an atom allocates nothing.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Table {
    // The toolkit's table size.
    Table() { atoms.reserve(547); }
    std::mutex mutex;
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>>
        atoms;  // by the lower-cased text
    std::uint32_t next = kFirstStringAtom;
};

Table& Atoms() {
    static Table table;
    return table;
}

using FoldBuffer = std::array<char, kMaxAtomLength>;

// The name with ASCII letters lower-cased, in the caller's buffer (names are at most 255 bytes).
std::string_view Folded(std::string_view name, FoldBuffer& buffer) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return {buffer.data(), name.size()};
}

}  // namespace

void InitAtomTable(int buckets) {
    std::lock_guard lock(Atoms().mutex);
    if (buckets > 0) Atoms().atoms.reserve(static_cast<std::size_t>(buckets));
}

std::uint16_t FindAtom(std::string_view name) {
    if (name.empty() || name.size() > kMaxAtomLength) return 0;
    FoldBuffer buffer;
    const std::string_view key = Folded(name, buffer);
    std::lock_guard lock(Atoms().mutex);
    auto it = Atoms().atoms.find(key);
    return it == Atoms().atoms.end() ? 0 : it->second;
}

AtomResult AddAtom(std::string_view name) {
    if (name.empty() || name.size() > kMaxAtomLength) return {0, kErrorInvalidParameter};
    FoldBuffer buffer;
    const std::string_view key = Folded(name, buffer);
    std::lock_guard lock(Atoms().mutex);
    Table& table = Atoms();
    if (auto it = table.atoms.find(key); it != table.atoms.end()) return {it->second, 0};
    if (table.next > 0xFFFF) return {0, kErrorNotEnoughMemory};
    const auto atom = static_cast<std::uint16_t>(table.next++);
    table.atoms.emplace(std::string(key), atom);
    return {atom, 0};
}

}  // namespace orvane::atoms
