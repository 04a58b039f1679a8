/*
 * Orders and merges JSON object members. CompareKeys gives the key order that SortObjectKeys sorts
 * by. MergeJsonText parses text into a fresh object and hands it to MergeNodes. CopyMembers and
 * AppendClones put clones of a source's members or elements into a destination. Each function
 * returns false for null or wrongly shaped input.
 */
#include "data/JsonMerge.h"

#include <string>

#include "data/JsonParser.h"
#include "data/JsonPath.h"
#include "data/JsonTreeOps.h"
#include "platform/text/Encoding.h"

namespace orvane {

// Keys are ordered case-insensitively by ASCII first, then shorter first. Only keys that differ
// just in case fall to the last loop, where the first differing byte decides and a lower-case
// letter comes first. Example: "abc" before "ABC", "a" before "B", "ab" before "AbC".
int CompareKeys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(text::AsciiLower(a[i]));
        unsigned char y = static_cast<unsigned char>(text::AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        bool aLower = a[i] >= 'a' && a[i] <= 'z';
        bool bLower = b[i] >= 'a' && b[i] <= 'z';
        if (aLower != bLower) return aLower ? -1 : 1;
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    return 0;
}

bool SortObjectKeys(JsonNode* node, bool ascending) {
    MemberTable* table = node ? node->Table() : nullptr;
    if (!table) return false;
    table->Sort([ascending](std::string_view a, std::string_view b) {
        // Descending order swaps the arguments rather than negating the result, so equal keys
        // compare false both ways.
        return ascending ? CompareKeys(a, b) < 0 : CompareKeys(b, a) < 0;
    });
    return true;
}

bool ObjectHasKey(const JsonNode* object, std::string_view key) {
    const MemberTable* table = object ? object->Table() : nullptr;
    return table && table->Find(key);
}

bool MergeJsonText(JsonNode* dest, std::string_view text, bool decodeUnicode, bool addMissing) {
    if (!dest) return false;
    NodeRef parsed = NewObjectNode();
    // The text is parsed into a new object, so dest is untouched when parsing or the depth check
    // fails.
    if (ParseJsonTextForMerge(parsed.get(), text, decodeUnicode) != JsonParseResult::Ok) return false;
    if (!FitsDepth(dest, parsed.get(), false)) return false;
    return MergeNodes(dest, std::move(parsed), addMissing);
}

bool MergeNodes(JsonNode* dest, NodeRef src, bool addMissing) {
    if (!dest || !src) return false;
    // Two objects merge member by member; the result is true only if some member was merged or
    // added.
    if (dest->Table() && src->Table()) {
        bool merged = false;
        const NodeList members = src->Children();  // a snapshot: merging changes no source
        for (const NodeRef& member : members) {
            if (JsonNode* existing = dest->Table()->Find(member->Key())) {
                // A nested merge that merges nothing does not stop the members after it.
                merged |= MergeNodes(existing, CloneNode(member.get()), addMissing);
            } else if (addMissing) {
                if (!ObjectPutMember(dest, member->Key(), CloneNode(member.get()))) return false;
                merged = true;
            }
        }
        return merged;
    }
    // Otherwise src replaces dest under dest's key in its parent object. A root, or an element of
    // an array, is not replaced and gives false.
    JsonNode* parent = dest->Parent();
    if (parent && parent->Table()) {
        std::string key(dest->Key());  // the key goes with dest when it is replaced
        return ObjectPutMember(parent, key, std::move(src));
    }
    return false;
}

bool CopyMembers(JsonNode* dest, const JsonNode* src) {
    // dest is made an object first. A failed put returns false, and the members before it stay
    // copied.
    if (!dest || !src || !src->Table() || !FitsDepth(dest, src, false) || !MakeObject(dest)) return false;
    for (const NodeRef& member : NodeList(src->Children())) {
        if (!ObjectPutMember(dest, member->Key(), CloneNode(member.get()))) return false;
    }
    return true;
}

bool AppendClones(JsonNode* dest, const JsonNode* src) {
    // dest is made an array first. A failed append returns false, and the elements before it stay
    // appended.
    if (!dest || !src || !src->List() || !FitsDepth(dest, src, false) || !MakeArray(dest)) return false;
    for (const NodeRef& element : NodeList(src->Children())) {
        if (!ArrayAppend(dest, CloneNode(element.get()))) return false;
    }
    return true;
}

}  // namespace orvane
