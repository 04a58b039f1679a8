/*
 * Exercises JsonValue, the handle-based API over the shared JSON tree. It covers typed getters
 * that convert or fall back to defaults on a type mismatch, and handles that share nodes compared
 * with Clone copies. It also covers write methods, including those that fail after creating path
 * nodes, key and child listing, key sorting, and the UTF-16 variants. Parsed builds a value and
 * records a failed parse without stopping the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JsonValue.h"

namespace orvane {
namespace {

JsonValue Parsed(const char* text) {
    JsonValue value;
    // EXPECT is used instead of ASSERT because gtest's ASSERT cannot be used in a function that
    // returns a value. A failed parse still returns the value.
    EXPECT_TRUE(value.Create(text)) << text;
    return value;
}

TEST(JsonValue, TypedReads) {
    JsonValue v = Parsed(R"({"s":"true","n":1,"d":2.9,"m":-2.9,"i":7,"r":undefined,"b":true,"big":1e300})");
    // GetType gives -1 for a missing member and for the bare word undefined, which the parser
    // keeps as written. Typed getters return defaults on a mismatch: "" for a number read as a
    // string, false for the text "true". GetValueText gives the text of non-string scalars and ""
    // for strings.
    EXPECT_EQ(v.GetType("missing"), -1);
    EXPECT_EQ(v.GetType("r"), -1);
    EXPECT_EQ(v.GetType(), static_cast<int>(JsonType::Object));
    EXPECT_EQ(v.GetString("n"), "");
    EXPECT_EQ(v.GetValueText("n"), "1");
    EXPECT_EQ(v.GetValueText("s"), "");
    EXPECT_EQ(v.GetValueText("r"), "undefined");
    EXPECT_FALSE(v.GetBool("s"));
    EXPECT_FALSE(v.GetBool("n"));
    EXPECT_TRUE(v.GetBool("b"));
    // Doubles convert by truncating toward zero, 2.9 to 2 and -2.9 to -2, and saturate at
    // INT64_MAX for 1e300.
    EXPECT_EQ(v.GetInt64("d"), 2);
    EXPECT_EQ(v.GetInt64("m"), -2);
    EXPECT_EQ(v.GetInt64("big"), INT64_MAX);
    EXPECT_EQ(v.GetDouble("i"), 7.0);
    // Exists with an empty path is false even though the root is there.
    EXPECT_FALSE(v.Exists(""));
    EXPECT_TRUE(v.Exists("s"));
    EXPECT_EQ(v.GetString("arguments.game"), "");
    EXPECT_EQ(v.GetCount(), 8);
    EXPECT_EQ(v.ToJson(), R"({"s":"true","n":1,"d":2.9,"m":-2.9,"i":7,"r":undefined,"b":true,"big":1e300})");
}

TEST(JsonValue, SharingAndCopying) {
    JsonValue doc = Parsed(R"({"a":{"x":1.50},"b":[1]})");
    // GetMember returns a handle on the same node, so a write through member shows up in doc.
    // Clone deep-copies, so the write to copy leaves a.x at 2.
    JsonValue member = doc.GetMember("", "a");
    member.SetInt64("x", 2);
    EXPECT_EQ(doc.ToJson(), R"({"a":{"x":2},"b":[1]})");

    JsonValue copy = doc.Clone("a");
    copy.SetInt64("x", 3);
    EXPECT_EQ(doc.GetInt64("a.x"), 2);

    // Clone keeps number literals exactly as they were read, including the trailing zero and the
    // oversized integer.
    JsonValue literal = Parsed(R"([1.50, 123456789012345678901234])");
    EXPECT_EQ(literal.Clone().ToJson(), "[1.50,123456789012345678901234]");

    JsonValue empty = Parsed("{}");
    // Cloning a missing key first creates it as null in the source, as the next check shows.
    EXPECT_EQ(empty.Clone("id").GetType(), static_cast<int>(JsonType::Null));
    EXPECT_EQ(empty.ToJson(), R"({"id":null})");

    EXPECT_EQ(doc.GetParent().GetNode(), nullptr);
    EXPECT_EQ(doc.GetParent("a.x").GetNode(), doc.GetMember("", "a").GetNode());
    // Detach unlinks the node: the handle keeps the subtree but loses its key and parent, and doc
    // loses member a.
    member.Detach();
    EXPECT_EQ(member.GetKey(), "");
    EXPECT_EQ(member.GetParent().GetNode(), nullptr);
    EXPECT_EQ(doc.ToJson(), R"({"b":[1]})");
}

TEST(JsonValue, WritesAndTheirFailures) {
    // A default-constructed value has no node, so writes fail and GetOrCreate gives an empty
    // handle.
    JsonValue nothing;
    EXPECT_FALSE(nothing.SetString("", "x"));
    EXPECT_EQ(nothing.GetNode(), nullptr);
    EXPECT_EQ(nothing.GetOrCreate("a").GetNode(), nullptr);

    JsonValue v = Parsed("{}");
    // RemoveKey creates the path to its container before finding no key, which leaves an empty
    // arguments object.
    EXPECT_FALSE(v.RemoveKey("arguments", "game"));
    EXPECT_EQ(v.ToJson(), R"({"arguments":{}})");

    JsonValue x = v.NewString("x");
    JsonValue arr = Parsed("[]");
    // Insert accepts positions from 0 up to the current size, so 2 is out of range for a
    // one-element array.
    EXPECT_TRUE(arr.Insert("", 0, x));
    EXPECT_FALSE(arr.Insert("", 2, x));
    EXPECT_TRUE(arr.Insert("", 1, x));
    EXPECT_EQ(arr.ToJson(), R"(["x","x"])");

    JsonValue padded = Parsed("[]");
    // SetItem pads with nulls up to the index, so index 3 adds three nulls first. It rejects
    // negative and very large indexes and replaces an existing slot in place.
    EXPECT_TRUE(padded.SetItem("", 3, x));
    EXPECT_EQ(padded.ToJson(), R"([null,null,null,"x"])");
    EXPECT_FALSE(padded.SetItem("", -1, x));
    EXPECT_FALSE(padded.SetItem("", 2000000000, x));
    JsonValue pair = Parsed(R"(["a","b"])");
    EXPECT_TRUE(pair.SetItem("", 0, x));
    EXPECT_EQ(pair.ToJson(), R"(["x","b"])");

    JsonValue members = Parsed(R"({"k":1,"z":2})");
    // Setting an existing key replaces its value without moving it. An empty JsonValue is refused,
    // but the path to it has already been created.
    EXPECT_TRUE(members.SetMember("", "k", v.NewBool(5)));
    EXPECT_TRUE(members.SetMember("", "k", v.NewDouble(1.5)));
    EXPECT_EQ(members.ToJson(), R"({"k":1.5,"z":2})");
    EXPECT_FALSE(members.SetMember("new.path", "k", JsonValue()));
    EXPECT_EQ(members.ToJson(), R"({"k":1.5,"z":2,"new":{"path":null}})");
    EXPECT_TRUE(members.RemoveKey("", "z"));
    // RemoveAt fails on an object but works on the array that Append created.
    EXPECT_FALSE(members.RemoveAt("", 0));
    EXPECT_TRUE(members.Append("list", v.NewInt64(-4)));
    EXPECT_TRUE(members.RemoveAt("list", 0));
    members.ClearAt("new");
    // An empty path targets the root, so SetString replaces the whole object with a string.
    EXPECT_TRUE(members.SetString("", "whole"));
    EXPECT_EQ(members.ToJson(), R"("whole")");
    EXPECT_EQ(v.NewDouble(1e20).ToJson(), "1e+020");
}

TEST(JsonValue, KeysAndChildren) {
    JsonValue v = Parsed(R"({"o":{"b":1,"a":2},"e":{},"l":[],"arr":[1,2]})");
    std::vector<std::string> keys = {"untouched"};
    // GetKeys leaves the vector untouched for a non-object, clears it for an empty object, and
    // lists keys in stored order.
    EXPECT_EQ(v.GetKeys("arr", keys), 0);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(v.GetKeys("e", keys), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(v.GetKeys("o", keys), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    std::vector<std::u16string> wide;
    EXPECT_EQ(v.GetKeysW(u"o", wide), 2);
    EXPECT_EQ(wide[1], u"a");

    // GetChildren also leaves the vector alone for an empty array. It returns handles that share
    // the nodes, so setting children[1] changes arr.
    std::vector<JsonValue> children(1);
    EXPECT_EQ(v.GetChildren("l", children), 0);
    EXPECT_EQ(children.size(), 1u);
    EXPECT_EQ(v.GetChildren("arr", children), 2);
    children[1].SetInt64("", 9);
    EXPECT_EQ(v.ToJson("arr"), "[1,9]");
}

TEST(JsonValue, SortKeys) {
    JsonValue v = Parsed(R"({"b":1,"a":2,"C":3,"c":4})");
    // An ascending sort gives a, b, c, C, and the true flag gives the exact reverse. Lookups still
    // work afterwards, but a key added later goes at the end and is not sorted in.
    EXPECT_TRUE(v.SortKeys());
    EXPECT_EQ(v.ToJson(), R"({"a":2,"b":1,"c":4,"C":3})");
    EXPECT_TRUE(v.SortKeys("", true));
    EXPECT_EQ(v.ToJson(), R"({"C":3,"c":4,"b":1,"a":2})");
    EXPECT_EQ(v.GetInt64("a"), 2);
    v.SetInt64("d", 5);
    EXPECT_EQ(v.ToJson(), R"({"C":3,"c":4,"b":1,"a":2,"d":5})");
    JsonValue array = Parsed("[2,1]");
    EXPECT_FALSE(array.SortKeys());
    EXPECT_FALSE(v.SortKeys("missing"));
}

TEST(JsonValue, WideForms) {
    JsonValue v;
    // The W forms take UTF-16 and convert to and from the UTF-8 tree, including characters outside
    // the BMP. ToJsonW on a missing path gives empty text.
    ASSERT_TRUE(v.CreateW(u"{\"名\":\"\u00e9\U0001F600\"}"));
    EXPECT_EQ(v.GetStringW(u"名"), u"\u00e9\U0001F600");
    EXPECT_TRUE(v.SetStringW(u"a.b", u"x"));
    EXPECT_EQ(v.ToJsonW(u"a"), u"{\"b\":\"x\"}");
    EXPECT_EQ(v.ToJsonW(u"missing"), u"");
    EXPECT_EQ(v.GetKeyW(u"a.b"), u"b");
}

}  // namespace
}  // namespace orvane
