/*
 * Tests the lenient JSON reader behind JsonValue::Create, and the separate merge reader. A table
 * maps each input to a result code and to what the value writes back. Each row is checked both
 * through Create, which returns true only for Ok, and through ParseJsonText on a new object node.
 * Further tests cover the scalar kind chosen for bare text, where escapes are decoded, replacement
 * of bad UTF-8, the depth limit, round-trip stability and a few string helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/JsonParser.h"
#include "data/JsonValue.h"

namespace orvane {
namespace {

// One input with its expected result code and written form.
struct ParseCase {
    const char* text;
    JsonParseResult result;
    const char* compact;  // the value written back (escaping on)
};

// Inputs of the lenient reader, its result codes, and what the value holds afterwards.
const ParseCase kParseCases[] = {
    {"", JsonParseResult::Ok, "{}"},
    {"{'a':'b'}", JsonParseResult::Ok, R"({"a":"b"})"},
    {"{a:1}", JsonParseResult::Ok, R"({"a":1})"},
    {R"({" a ":1})", JsonParseResult::Ok, R"({"a":1})"},
    {R"({"a":" x "})", JsonParseResult::Ok, R"({"a":" x "})"},
    {R"({"a":hello world})", JsonParseResult::Ok, R"({"a":hello world})"},
    {"[undefined]", JsonParseResult::Ok, "[undefined]"},
    {"[1 // note]", JsonParseResult::Ok, "[1 // note]"},
    {"[,1,,2]", JsonParseResult::Ok, "[1,2]"},
    {"[1,]", JsonParseResult::EmptyArrayElement, "[]"},
    {"[1, ]", JsonParseResult::EmptyArrayElement, "[]"},
    {"[ ]", JsonParseResult::Ok, "[]"},
    {R"({"a":1,})", JsonParseResult::Ok, R"({"a":1})"},
    {R"({"a":})", JsonParseResult::Ok, "{}"},
    {R"({"a":1,"b":2,"a":3})", JsonParseResult::Ok, R"({"a":3,"b":2})"},
    {R"({"a":1)", JsonParseResult::Unbalanced, "{}"},
    {"[1,", JsonParseResult::Unbalanced, "[]"},
    {"1,2", JsonParseResult::Unbalanced, "{}"},
    {"a:b", JsonParseResult::MissingKey, "{}"},
    {"[1:2]", JsonParseResult::MissingKey, "[]"},
    {"[{}:1]", JsonParseResult::ColonInArray, "[]"},
    {"{{}}", JsonParseResult::MissingKey, "{}"},
    {"{[1]}", JsonParseResult::Ok, R"({"":[1]})"},
    {R"({"a":1} trailing text)", JsonParseResult::Ok, R"({"a":1})"},
    {R"(junk {"a":1})", JsonParseResult::Ok, R"({"a":1})"},
    {R"({"a":1}{"b":2})", JsonParseResult::Ok, R"({"a":1,"b":2})"},
    {R"([1] {"a":2})", JsonParseResult::Ok, R"({"a":2})"},
    {R"({"x":0,"a":1])", JsonParseResult::Ok, "[1]"},
    {R"("a\nb")", JsonParseResult::Ok, R"("a\\nb")"},
    {R"(["a\nb"])", JsonParseResult::Ok, R"(["a\nb"])"},
    {R"(['it\'s'])", JsonParseResult::Ok, R"(["it\\'s"])"},
    {R"(["\u0041"])", JsonParseResult::Ok, R"(["\\u0041"])"},
    {" 42 ", JsonParseResult::Ok, "42"},
    {"-0", JsonParseResult::Ok, "0"},
    {"1e3", JsonParseResult::Ok, "1000"},
    {"1.5e-2", JsonParseResult::Ok, "0.015"},
    {"nul", JsonParseResult::Ok, "nul"},
    {"true", JsonParseResult::Ok, "true"},
    {"9007199254740993", JsonParseResult::Ok, "9007199254740993"},
    {"9223372036854775807", JsonParseResult::Ok, "9223372036854775807"},
    {"-9223372036854775808", JsonParseResult::Ok, "-9223372036854775808"},
    {"99999999999999999999", JsonParseResult::Ok, "1e+020"},
    {"[99999999999999999999, 1.50, 1e2]", JsonParseResult::Ok, "[99999999999999999999,1.50,1e2]"},
};

// Some rows to note. A failed parse still leaves a partial tree: "[1,]" gives EmptyArrayElement
// and writes "[]". A repeated key keeps its first position but takes the last value. Text around a
// value is skipped, and objects written one after another are merged.
TEST(JsonParser, TableOfInputs) {
    for (const ParseCase& c : kParseCases) {
        JsonValue value;
        EXPECT_EQ(value.Create(c.text), c.result == JsonParseResult::Ok) << c.text;
        EXPECT_EQ(value.ToJson(), c.compact) << c.text;
        NodeRef root = NewObjectNode();  // what Create parses into
        EXPECT_EQ(ParseJsonText(root.get(), c.text, false), c.result) << c.text;
    }
}

// Whole numbers that fit in int64 become Int64; an exponent, or overflow as in
// "99999999999999999999", gives a Double; an unknown word such as "nul" stays Raw.
TEST(JsonParser, KindsOfScalars) {
    struct Case {
        const char* text;
        JsonType type;
    };
    const Case cases[] = {
        {" 42 ", JsonType::Int64},
        {"-0", JsonType::Int64},
        {"1e3", JsonType::Double},
        {"nul", JsonType::Raw},
        {"true", JsonType::Bool},
        {"null", JsonType::Null},
        {"99999999999999999999", JsonType::Double},
        {"'x'", JsonType::String},
    };
    for (const Case& c : cases) {
        JsonValue value;
        value.Create(c.text);
        EXPECT_EQ(value.GetNode()->Type(), c.type) << c.text;
    }
    JsonValue big;
    big.Create("9223372036854775807");
    // INT64_MAX itself is kept exactly.
    EXPECT_EQ(big.GetNode()->Int64Value(), INT64_MAX);
}

// A top-level string keeps its backslash escapes. The array read with true decodes them.
TEST(JsonParser, StringsAreUnescapedInsideContainersOnly) {
    JsonValue top;
    top.Create(R"("a\nb")");
    EXPECT_EQ(top.GetNode()->StringValue(), "a\\nb");

    JsonValue inner;
    inner.Create(R"(["a\nb", "\u0041\u00e9\ud83d\ude00\ud800x", "\u12"])", true);
    const NodeList& items = inner.GetNode()->Children();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->StringValue(), "a\nb");
    // A surrogate pair gives one character; a lone surrogate U+FFFD; a short escape stays.
    EXPECT_EQ(items[1]->StringValue(), "A\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBDx");
    EXPECT_EQ(items[2]->StringValue(), "\\u12");
}

TEST(JsonParser, BadUtf8BytesBecomeReplacementCharacters) {
    JsonValue value;
    EXPECT_TRUE(
        value.Create("{\"name\":\"a\xFF"
                     "b\",\"id\":\"ok\"}"));
    // The invalid 0xFF byte becomes U+FFFD, and the rest of the document parses as normal.
    EXPECT_EQ(value.ToJson(),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\",\"id\":\"ok\"}");
}

TEST(JsonParser, NestingDeeperThanTheLimitIsRefused) {
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonValue value;
    // Exactly kMaxJsonDepth levels are accepted; one more level gives TooDeep.
    EXPECT_TRUE(value.Create(nested(kMaxJsonDepth)));
    NodeRef root = NewObjectNode();
    EXPECT_EQ(ParseJsonText(root.get(), nested(kMaxJsonDepth + 1), false), JsonParseResult::TooDeep);
    EXPECT_FALSE(value.Create(nested(kMaxJsonDepth + 1)));
    // After the refused parse, the value is left holding an empty array.
    EXPECT_EQ(value.ToJson(), "[]");
    EXPECT_FALSE(value.Create(std::string(100000, '{')));  // no stack is exhausted either way
}

// The merge reader refuses a bare key at the top level, but accepts it after a quoted member. A
// key with no value takes its own name as its value. A top-level string is Unbalanced, and plain
// words give Ok with an empty object.
TEST(JsonParser, MergeReaderDiffers) {
    struct Case {
        const char* text;
        JsonParseResult result;
        const char* compact;
    };
    const Case cases[] = {
        {"{a:1}", JsonParseResult::MissingKey, "{}"},
        {R"({"a":1, b:2})", JsonParseResult::Ok, R"({"a":2})"},
        {R"({"a":1,"b"})", JsonParseResult::Ok, R"({"a":1,"b":"b"})"},
        {R"({" k ":{"x":1}, " n ":2})", JsonParseResult::Ok, R"({"\u0020k\u0020":{"x":1},"n":2})"},
        {R"("x")", JsonParseResult::Unbalanced, "{}"},
        {"plain words", JsonParseResult::Ok, "{}"},
    };
    for (const Case& c : cases) {
        NodeRef root = NewObjectNode();
        EXPECT_EQ(ParseJsonTextForMerge(root.get(), c.text, false), c.result) << c.text;
        // Wraps the root so it can be written out.
        JsonValue value(root);
        EXPECT_EQ(value.ToJson(), c.compact) << c.text;
    }
}

// Parse, write, parse again: the tree must not change (every case is read with \u decoding, as
// the writer's escapes expect).
TEST(JsonParser, RoundTripsKeepTheTree) {
    struct Case {
        const char* text;
        const char* compact;
    };
    const Case cases[] = {
        {R"({"":0})", R"({"":0})"},                  // the empty key, not a quote character
        {R"({"x":1,"":2})", R"({"x":1,"":2})"},      // the same after a member
        {R"({"":{"":[]}})", R"({"":{"":[]}})"},      // and for containers
        {R"({"\u0020":{}})", R"({"\u0020":{}})"},    // a key that is a space stays one
        {R"({" \u0020a ":1})", R"({"\u0020a":1})"},  // raw blanks around a key are trimmed
        {"-0.0", "-0.0"},                            // negative zero stays a double
        {"[\x01]", "[]"},                            // control bytes alone are no value
        {"{\"a\":\x01\x02,\"b\":1}", R"({"b":1})"},
        {" \t\r\n ", "{}"},  // blanks alone are as good as no text
        {"\x01", "{}"},
        {"{\n  c", "{}"},  // an unclosed object is refused, not a token
        {"'\xD8", "{}"},   // so is an unclosed quote
        {"a\"b", "{}"},
        {"}]", "{}"},  // a closer with nothing open is refused, not a token
        {"{\"a\":1}]", "{}"},
    };
    // Every written form must parse again without error and write the same text, with the same
    // top-level type. This holds for the partial trees left by refused inputs too, since Create's
    // result is not checked here.
    for (const Case& c : cases) {
        JsonValue value;
        value.Create(c.text, true);
        const std::string written = value.ToJson();
        EXPECT_EQ(written, c.compact) << c.text;
        JsonValue again;
        EXPECT_TRUE(again.Create(written, true)) << c.text;
        EXPECT_EQ(again.ToJson(), written) << c.text;
        EXPECT_EQ(again.GetType(), value.GetType()) << c.text;
    }
    // What a text read as stored inside a tree reads back the same.
    for (const char* text : {"'\xD8", "a\"b", "nul", "a\\\"b", "}]", "[1]]"}) {
        JsonValue value;
        value.Create(text, true);
        // Nests a clone of the parsed value inside it. The stored text must then write out and
        // read back unchanged.
        value.SetMember("x", "k", value.Clone());
        JsonValue again;
        EXPECT_TRUE(again.Create(value.ToJson(), true)) << text;
        EXPECT_EQ(again.ToJson(), value.ToJson()) << text;
    }
    JsonValue spaced;
    spaced.Create(R"({"\u0020":{}})", true);
    // The first member's key is read back as a single space.
    EXPECT_EQ(spaced.GetKey("[0]"), " ");
    JsonValue zero;
    zero.Create("-0.0");
    // signbit tells -0.0 from 0.0, since the two compare equal.
    EXPECT_TRUE(std::signbit(zero.GetDouble()));
}

TEST(JsonParser, ScalarHelpers) {
    // Blanks are trimmed at both ends, but the control byte \x01 is kept, so only the tab after it
    // goes.
    EXPECT_EQ(TrimWide(" \r\n\tx \x01\t"), "x \x01");
    // The end index is exclusive: 'a' sits at index 3, so the range 0..3 misses it.
    EXPECT_TRUE(HasVisibleChar(" \t a", 0, 4));
    EXPECT_FALSE(HasVisibleChar(" \t a", 0, 3));
    // Known escapes are decoded. The unknown \q and the lone trailing backslash are kept with
    // their backslash.
    EXPECT_EQ(UnescapeJsonString(R"(a\\\"b\/\t\q\)", false), "a\\\"b/\t\\q\\");
}

}  // namespace
}  // namespace orvane
