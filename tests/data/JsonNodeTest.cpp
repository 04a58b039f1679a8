/*
 * Tests the node layer beneath JsonValue: reference-counted NodeRef handles, and object member
 * tables that keep insertion order and look members up by key. A node has at most one parent.
 * Replacing, removing, clearing or retyping a container detaches its direct children, leaving each
 * with a null parent and an empty key, while outside references keep them alive. JsonValue copies
 * share a single node.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/JsonNode.h"
#include "data/JsonValue.h"

namespace orvane {
namespace {

// Joins the member keys in child order, each followed by a comma; members a and b give "a,b,".
std::string Keys(const JsonNode* object) {
    std::string keys;
    for (const NodeRef& member : object->Children()) keys += std::string(member->Key()) + ",";
    return keys;
}

TEST(JsonNode, ReplacingAKeyKeepsItsPlaceAndReleasesTheOldMember) {
    NodeRef object = NewObjectNode();
    ObjectPutMember(object.get(), "a", NewInt64Node(1));
    ObjectPutMember(object.get(), "b", NewInt64Node(2));
    // This second reference keeps the old member alive through the replacement. Its RefCount of 1
    // afterwards shows the table released its own reference.
    NodeRef first(object->Table()->Find("a"));
    ObjectPutMember(object.get(), "a", NewStringNode("x"));
    EXPECT_EQ(Keys(object.get()), "a,b,");
    EXPECT_EQ(object->Table()->Find("a")->StringValue(), "x");
    // The replaced member is let go cleanly: no parent, no key, only our reference.
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(first->Key(), "");
    EXPECT_EQ(first->RefCount(), 1);
}

TEST(JsonNode, LargeTablesKeepOrderAndFindEveryKey) {
    NodeRef object = NewObjectNode();
    // Inserts k0..k2999 in order and then replaces k17. The count stays 3000, and the new value
    // stays at position 17.
    for (int i = 0; i < 3000; ++i) ObjectPutMember(object.get(), "k" + std::to_string(i), NewInt64Node(i));
    ObjectPutMember(object.get(), "k17", NewInt64Node(-1));
    ASSERT_EQ(object->Table()->Count(), 3000u);
    EXPECT_EQ(object->Children()[17]->Int64Value(), -1);
    for (int i = 0; i < 3000; i += 7) {
        JsonNode* member = object->Table()->Find("k" + std::to_string(i));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->Key(), "k" + std::to_string(i));
    }
    // RemoveKey hands the removed member back to the caller, and the keys after it are still
    // found.
    NodeRef removed = object->Table()->RemoveKey("k5");
    EXPECT_EQ(removed->Int64Value(), 5);
    EXPECT_EQ(object->Table()->Find("k5"), nullptr);
    EXPECT_EQ(object->Table()->Find("k6")->Int64Value(), 6);
    // The ordering is descending by string, and "k999" > "k2999" because '9' > '2', so k999 comes
    // first.
    object->Table()->Sort([](std::string_view a, std::string_view b) { return a > b; });
    EXPECT_EQ(object->Children()[0]->Key(), "k999");
    EXPECT_EQ(object->Table()->Find("k2999")->Int64Value(), 2999);
}

TEST(JsonNode, ChildThatOutlivesItsContainer) {
    for (const char* text : {R"({"keep":{"deep":[1,2]},"other":1})", R"([{"deep":[1,2]},3])"}) {
        NodeRef kept;
        {
            JsonValue document;
            ASSERT_TRUE(document.Create(text));
            // `kept` holds a reference, so when `document` goes out of scope its root is freed and
            // the child is detached, not freed.
            kept = document.GetNode()->Children()[0];
        }  // the document and its root are freed here; the child lives on
        EXPECT_EQ(kept->Parent(), nullptr);
        EXPECT_EQ(kept->Key(), "");
        EXPECT_EQ(JsonValue(kept).ToJson(), R"({"deep":[1,2]})");
    }

    // Emptying, retyping and replacing the container let a held child go the same way.
    JsonValue document;
    ASSERT_TRUE(document.Create(R"({"a":{"b":1}})"));
    NodeRef a = document.GetNode()->Children()[0];
    NodeRef b = a->Children()[0];
    // Retyping the root to a string detaches only `a`; `b` stays a child of `a`.
    SetNodeString(document.GetNode(), "now a string");
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a.get());
    ClearNode(a.get());
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(b->Key(), "");
    // After this the root writes as [1], so it now holds `b` as an array element.
    EXPECT_TRUE(ArrayAppend(document.GetNode(), b));  // free to be stored again
    EXPECT_EQ(document.ToJson(), "[1]");
}

TEST(JsonNode, DetachAndCycles) {
    JsonValue document;
    ASSERT_TRUE(document.Create(R"({"a":[1,{"b":2}],"c":3})"));
    JsonNode* root = document.GetNode();
    // Returns the owning reference and removes "a" from the root; its key is cleared.
    NodeRef a = DetachFromParent(root->Children()[0].get());
    EXPECT_EQ(a->Key(), "");
    EXPECT_EQ(document.ToJson(), R"({"c":3})");
    // A node cannot be stored below itself, nor in a second container.
    JsonNode* inner = a->Children()[1].get();
    // `inner` lies inside `a`, so storing `a` under it would make a cycle.
    EXPECT_FALSE(ObjectPutMember(inner, "loop", a));
    // That element still has `a` as its parent, so the root refuses it.
    EXPECT_FALSE(ArrayAppend(root, a->Children()[0]));
    // Once detached, `a` can be stored again; it goes in after "c".
    EXPECT_TRUE(ObjectPutMember(root, "a", a));
    EXPECT_EQ(document.ToJson(), R"({"c":3,"a":[1,{"b":2}]})");
}

TEST(JsonNode, ClearKeepsKindsAndSettersReleaseChildren) {
    JsonValue document;
    ASSERT_TRUE(document.Create(R"({"s":"x","d":1.5,"b":true,"o":{"k":1},"l":[1],"n":null})"));
    // ClearNode keeps each member's kind and resets its value to that kind's empty value.
    for (const NodeRef& member : document.GetNode()->Children()) ClearNode(member.get());
    EXPECT_EQ(document.ToJson(), R"({"s":"","d":0,"b":false,"o":{},"l":[],"n":null})");
    // The cleared double has empty value text, yet it is written as 0.
    EXPECT_EQ(document.GetNode()->Children()[1]->ValueText(), "");
    EXPECT_EQ(document.GetNode()->Children()[4]->Type(), JsonType::Array);

    NodeRef held = document.GetNode()->Children()[0];
    SetNodeInt64(document.GetNode(), 7);
    EXPECT_EQ(document.ToJson(), "7");
    EXPECT_EQ(held->Parent(), nullptr);
}

TEST(JsonValue, CopiesShareTheirNode) {
    JsonValue first;
    ASSERT_TRUE(first.Create(R"({"a":1})"));
    // A copy shares the node, so the count goes up to 2.
    JsonValue second = first;
    SetNodeBool(second.GetNode()->Children()[0].get(), true);
    EXPECT_EQ(first.ToJson(), R"({"a":true})");
    EXPECT_EQ(first.GetNode()->RefCount(), 2);
    second.Clear();
    EXPECT_EQ(first.GetNode()->RefCount(), 1);

    JsonValue empty;
    // An empty JsonValue writes an empty string, not "{}".
    EXPECT_EQ(empty.ToJson(), "");
    EXPECT_EQ(empty.ToJsonW(), u"");
    std::u16string wide = u"{\"w\":\"\u4E2D\"}";
    wide += u'\0';
    wide += u"{\"ignored\":1}";
    EXPECT_TRUE(empty.CreateW(wide));  // a UTF-16 argument ends at its first NUL
    EXPECT_EQ(empty.ToJson(), "{\"w\":\"\xE4\xB8\xAD\"}");
}

}  // namespace
}  // namespace orvane
