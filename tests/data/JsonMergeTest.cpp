/*
 * Tests JsonValue's merging. MergeJson patches a tree from JSON text, while MergeObject and
 * AppendArray copy another value into the tree at a path. The table shows the rules. Without
 * addMissing, only keys already present are overwritten; with it, new keys are added and objects
 * are merged member by member. Arrays and members of a different kind are replaced whole. A patch
 * that is not an object, or is empty, returns false and leaves the base as it was. Numbers keep
 * their written text.
 */
#include <gtest/gtest.h>

#include "data/JsonValue.h"

namespace orvane {
namespace {

TEST(JsonMerge, MergeTable) {
    struct Case {
        const char* base;
        const char* patch;
        // Passed as MergeJson's fourth argument.
        bool addMissing;
        // What MergeJson is expected to return.
        bool result;
        const char* after;
    };
    // In the first row, "y" and "b" are both new and addMissing is false, so nothing merges and
    // MergeJson returns false. The second row, with the same inputs, adds both.
    const Case cases[] = {
        {R"({"a":{"x":1}})", R"({"a":{"y":2},"b":5})", false, false, R"({"a":{"x":1}})"},
        {R"({"a":{"x":1}})", R"({"a":{"y":2},"b":5})", true, true, R"({"a":{"x":1,"y":2},"b":5})"},
        // A nested merge that merges nothing does not stop the members after it.
        {R"({"a":{"x":1},"b":1})", R"({"a":{"z":9},"b":2})", false, true, R"({"a":{"x":1},"b":2})"},
        {R"({"a":[1,2],"z":0})", R"({"a":[3]})", false, true, R"({"a":[3],"z":0})"},
        {R"({"a":{"x":1}})", R"({"a":"s"})", false, true, R"({"a":"s"})"},
        {R"({"a":1})", "[1]", true, false, R"({"a":1})"},
        {R"({"a":1})", R"("x")", true, false, R"({"a":1})"},
        {R"({"a":1})", "{}", true, false, R"({"a":1})"},
        {R"({"v":1.50})", R"({"w":2.50,"n":12345678901234567890})", true, true,
         R"({"v":1.50,"w":2.50,"n":12345678901234567890})"},
    };
    for (const Case& c : cases) {
        JsonValue value;
        ASSERT_TRUE(value.Create(c.base));
        EXPECT_EQ(value.MergeJson("", c.patch, false, c.addMissing), c.result) << c.patch;
        EXPECT_EQ(value.ToJson(), c.after) << c.patch;
    }
}

// Each patch's libraries are moved into a separate array before merging. Otherwise the merge would
// replace the array, and l2,l3 would overwrite l1.
TEST(JsonMerge, PatchesMergeInOrder) {
    // A base and two modifications that both set mainClass: the second wins; libraries are
    // collected per patch and appended in patch order.
    const char* patches[] = {
        R"({"id":"forge","mainClass":"a.Main","libraries":[{"name":"l1"}],"arguments":{"game":["--x"]}})",
        R"({"id":"extra","mainClass":"b.Main","libraries":[{"name":"l2"},{"name":"l3"}]})",
    };
    JsonValue merged;
    ASSERT_TRUE(merged.Create());
    JsonValue libraries;
    ASSERT_TRUE(libraries.Create("[]"));
    for (const char* text : patches) {
        JsonValue patch;
        ASSERT_TRUE(patch.Create(text));
        EXPECT_TRUE(libraries.AppendArray("", patch.Clone("libraries")));
        EXPECT_TRUE(patch.RemoveKey("", "libraries"));
        // The patch is written out and merged with addMissing set. The second patch's mainClass
        // overwrites the first in its original place.
        EXPECT_TRUE(merged.MergeJson("", patch.ToJson("", true), false, true));
    }
    // Appended last, so "libraries" comes after "arguments" in the written key order.
    EXPECT_TRUE(merged.AppendArray("libraries", libraries));
    EXPECT_EQ(merged.ToJson(), R"({"id":"extra","mainClass":"b.Main","arguments":{"game":["--x"]},)"
                               R"("libraries":[{"name":"l1"},{"name":"l2"},{"name":"l3"}]})");
}

TEST(JsonMerge, ObjectAndArrayCopies) {
    JsonValue dest;
    ASSERT_TRUE(dest.Create(R"({"s":"text","o":{"k":1}})"));
    JsonValue emptyObject, array, object;
    ASSERT_TRUE(emptyObject.Create("{}"));
    ASSERT_TRUE(array.Create(R"([{"n":1},2])"));
    ASSERT_TRUE(object.Create(R"({"k":2,"m":3})"));
    // Merging an empty object returns true here, unlike MergeJson with "{}", which returns false.
    EXPECT_TRUE(dest.MergeObject("o", emptyObject));
    // An array source cannot be merged into an object member.
    EXPECT_FALSE(dest.MergeObject("o", array));
    EXPECT_TRUE(dest.MergeObject("o", object));
    EXPECT_FALSE(dest.AppendArray("o", object));
    EXPECT_EQ(dest.ToJson("o"), R"({"k":2,"m":3})");
    // Appending onto the string member "s" replaces it with a copy of the array.
    EXPECT_TRUE(dest.AppendArray("s", array));
    EXPECT_EQ(dest.ToJson("s"), R"([{"n":1},2])");
    // The trees share no node.
    dest.SetInt64("s[0].n", 7);
    EXPECT_EQ(array.ToJson(), R"([{"n":1},2])");
}

}  // namespace
}  // namespace orvane
