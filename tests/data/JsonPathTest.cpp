/*
 * Checks the path syntax that the JSON tree's readers and writers share. ParsePath splits a path
 * of dots and brackets into key and index steps, ResolvePath follows those steps without changing
 * the tree, and ResolvePathForWrite builds or replaces nodes along the way. The write cases fix
 * how a container of the wrong kind is replaced and how arrays are padded with nulls. They also
 * fix where the padding cap and the reader's depth limit stop a write.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/JsonParser.h"
#include "data/JsonPath.h"
#include "data/JsonValue.h"

namespace orvane {
namespace {

// Steps written as "k:name" and "i:n", joined by spaces.
std::string Steps(std::string_view path) {
    std::string out;
    for (const PathSegment& step : ParsePath(path)) {
        if (!out.empty()) out += ' ';
        // The index is printed from the stored int, so clamping is visible: 99999999999 comes out
        // as 2147483647 in the last case.
        out += step.kind == PathSegment::Key ? "k:" + step.key : "i:" + std::to_string(step.index);
    }
    return out;
}

TEST(JsonPath, PathToSteps) {
    struct Case {
        const char* path;
        const char* steps;
    };
    // Dots only separate steps, so empty and repeated dots add nothing. A bracket yields only a
    // number, so [] and a quoted name both read as index 0, and an unclosed bracket turns its text
    // into a key. A backslash makes the next dot or bracket part of the key. An escaped backslash
    // stays as one backslash, and a backslash before any other character is kept as written.
    const Case cases[] = {
        {"", ""},
        {".", ""},
        {"...", ""},
        {"libraries", "k:libraries"},
        {"arguments.game", "k:arguments k:game"},
        {"patches[1].id", "k:patches i:1 k:id"},
        {"[2]", "i:2"},
        {"patches[1][2]", "k:patches i:1 i:2"},
        {"patches[1]id", "k:patches i:1 k:id"},
        {"patches..id", "k:patches k:id"},
        {"[]", "i:0"},
        {"[07]", "i:7"},
        {"['_comment_'][0]", "i:0 i:0"},
        {"patches[-1]", "k:patches i:-1"},
        {"patches[12", "k:patches k:12"},
        {"patches]id", "k:id"},
        {"patches[1]]", "k:patches i:1 i:1"},
        {R"(a\.b)", "k:a.b"},
        {R"(a\\.b)", R"(k:a\ k:b)"},
        {R"(a\x)", R"(k:a\x)"},
        {R"(a\[0\])", "k:a[0]"},
        {"x[99999999999]", "k:x i:2147483647"},
    };
    // Streaming the path names the failing case in the gtest message.
    for (const Case& c : cases) EXPECT_EQ(Steps(c.path), c.steps) << c.path;
}

TEST(JsonPath, ReadingNeverChangesTheTree) {
    JsonValue value;
    ASSERT_TRUE(value.Create(R"({"libraries":{"id":1},"x":[5]})"));
    // A missing member gives nullptr instead of being created, and the final ToJson check confirms
    // that the document is unchanged.
    EXPECT_EQ(ResolvePath(value.GetNode(), "arguments.game"), nullptr);
    // An index step on an object picks the member at that position, so libraries[0] reaches
    // "id":1. The quoted bracket reads as index 0 twice, so it reaches the same value.
    EXPECT_EQ(ResolvePath(value.GetNode(), "libraries[0]")->Int64Value(), 1);
    EXPECT_EQ(ResolvePath(value.GetNode(), "['_comment_'][0]")->Int64Value(), 1);
    EXPECT_EQ(ResolvePath(value.GetNode(), "x[1]"), nullptr);
    // A path with no steps resolves to the root itself, yet PathExists reports false for it, so an
    // existence check needs at least one step.
    EXPECT_EQ(ResolvePath(value.GetNode(), ".."), value.GetNode());
    EXPECT_FALSE(PathExists(value.GetNode(), ".."));
    EXPECT_TRUE(PathExists(value.GetNode(), "x[0]"));
    EXPECT_EQ(value.ToJson(), R"({"libraries":{"id":1},"x":[5]})");
    // Both lookups accept a null root and return null.
    EXPECT_EQ(ResolvePath(nullptr, ""), nullptr);
    EXPECT_EQ(ResolvePathForWrite(nullptr, "a"), nullptr);
}

TEST(JsonPath, WriteResolutions) {
    struct Case {
        const char* document;
        const char* path;
        bool found;
        const char* after;
    };
    // A key step through a number or an array replaces it with an empty object. An index step
    // through an object replaces it with an array, even at the root. Missing slots up to the index
    // are filled with null, and an index inside the array returns the existing slot untouched. A
    // negative index fails, but the object it met has already been replaced by an empty array.
    const Case cases[] = {
        {"{}", "arguments.game", true, R"({"arguments":{"game":null}})"},
        {"{}", "libraries[2]", true, R"({"libraries":[null,null,null]})"},
        {R"({"arguments":5})", "arguments.game", true, R"({"arguments":{"game":null}})"},
        {R"({"arguments":[1,2]})", "arguments.game", true, R"({"arguments":{"game":null}})"},
        {R"({"libraries":{"id":1}})", "libraries[0]", true, R"({"libraries":[null]})"},
        {R"({"id":1})", "[1]", true, "[null,null]"},
        {R"({"libraries":{"id":1}})", "libraries[-1]", false, R"({"libraries":[]})"},
        {R"({"libraries":["id"]})", "libraries[1]", true, R"({"libraries":["id",null]})"},
        {R"({"libraries":["id","x"]})", "libraries[0]", true, R"({"libraries":["id","x"]})"},
        // An index far past the end is refused instead of padding with nulls.
        {R"({"x":[]})", "x[2000000000]", false, R"({"x":[]})"},
    };
    for (const Case& c : cases) {
        JsonValue value;
        ASSERT_TRUE(value.Create(c.document));
        // The tree is checked after every case, failed ones included, because a failure can leave
        // the changes made by earlier steps in place.
        JsonNode* node = ResolvePathForWrite(value.GetNode(), c.path);
        EXPECT_EQ(node != nullptr, c.found) << c.path;
        EXPECT_EQ(value.ToJson(), c.after) << c.path;
    }
}

// A path's keys are valid UTF-8 like the tree's, so what a write stores reads back the same.
TEST(JsonPath, BadBytesInPathKeys) {
    JsonValue value;
    value.Create();
    // The invalid byte in the key is replaced when it is stored. A lookup key with a different
    // invalid byte in the same place normalises to the same member, so GetInt64 finds it.
    ASSERT_TRUE(value.SetInt64("a\xD6.b", 1));
    EXPECT_EQ(value.ToJson(), "{\"a\xEF\xBF\xBD\":{\"b\":1}}");
    EXPECT_EQ(value.GetInt64("a\xC0.b"), 1);
    JsonValue again;
    // Parsing the written text and writing it again gives identical output.
    ASSERT_TRUE(again.Create(value.ToJson()));
    EXPECT_EQ(again.ToJson(), value.ToJson());
}

// One write adds at most kMaxPathPadding nulls in all, however many steps it has.
TEST(JsonPath, PaddingIsCappedForTheWholeWrite) {
    // 200 steps of [65535] would pad 65535 nulls each. Because the cap counts the whole write, the
    // write fails, and the text stays under six bytes per allowed null ("null," takes five).
    std::string path;
    for (int i = 0; i < 200; ++i) path += "[65535]";
    JsonValue value;
    value.Create();
    EXPECT_FALSE(value.SetInt64(path, 1));
    EXPECT_LE(value.ToJson().size(), 6u * kMaxPathPadding);
    JsonValue small;
    small.Create();
    // Small padding passes: [2] creates three slots and turns the third into an array, then [1]
    // pads one null before storing 1.
    EXPECT_TRUE(small.SetInt64("[2][1]", 1));
    EXPECT_EQ(small.ToJson(), "[null,null,[null,1]]");
    JsonValue item;
    item.Create();
    // The count is read after the failed call returns, showing that the root's 40001 slots from
    // the path step were not rolled back.
    EXPECT_FALSE(item.SetItem("[40000]", 40000, JsonValue().NewNull()));
    EXPECT_EQ(item.GetCount(), 40001);  // the path's own padding stood; the item's was refused
}

// Writes stop where the reader would refuse the tree as too deep, and a deep tree built by
// other means is still written without recursion.
TEST(JsonPath, WritesStayWithinTheReadersDepth) {
    // chain(n) is a path of n key steps, "x" followed by n-1 copies of ".a", so chain(3) is
    // "x.a.a".
    auto chain = [](std::size_t steps) {
        std::string path = "x";
        for (std::size_t i = 1; i < steps; ++i) path += ".a";
        return path;
    };
    JsonValue deepest;
    deepest.Create();
    // kMaxJsonDepth - 1 steps still give text the reader accepts. One step more is refused, and no
    // partial members are left behind.
    ASSERT_TRUE(deepest.SetString(chain(kMaxJsonDepth - 1), "v"));
    JsonValue reread;
    EXPECT_TRUE(reread.Create(deepest.ToJson()));
    JsonValue tooDeep;
    tooDeep.Create();
    EXPECT_FALSE(tooDeep.SetString(chain(kMaxJsonDepth), "v"));
    EXPECT_EQ(tooDeep.ToJson(), "{}");
    JsonValue stored;
    stored.Create();
    // Attaching that deepest tree two levels further down would go past the limit, so both
    // SetMember and MergeJson refuse it.
    EXPECT_FALSE(stored.SetMember(chain(2), "k", deepest));
    EXPECT_FALSE(stored.MergeJson(chain(2), deepest.ToJson(), false, true));

    // Built directly with ArrayAppend, this chain skips the write-side depth check. The expected
    // size counts 2 bytes, "[" and "]", for each of the 200001 arrays, root included.
    NodeRef root = NewArrayNode();
    JsonNode* at = root.get();
    for (int i = 0; i < 200000; ++i) {
        NodeRef inner = NewArrayNode();
        JsonNode* next = inner.get();
        ASSERT_TRUE(ArrayAppend(at, std::move(inner)));
        at = next;
    }
    EXPECT_EQ(JsonValue(root).ToJson().size(), 2u * 200001);
}

}  // namespace
}  // namespace orvane
