/*
 * Fixes the exact text the writer produces: the indented layout byte for byte, output with
 * escaping on and off, and number formatting through DoubleText and Int64Text. It also covers the
 * lenient number reader IsNumberText, ParseDouble and ParseInt64. A number literal read from text
 * is written back as read until a setter replaces it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/JsonNumbers.h"
#include "data/JsonValue.h"
#include "data/JsonWriter.h"

namespace orvane {
namespace {

TEST(JsonWriter, IndentedLayoutByteForByte) {
    JsonValue value;
    ASSERT_TRUE(value.Create(R"({"id":"release","libraries":[{"name":"mojang"}],"arguments":{}})"));
    EXPECT_EQ(value.ToJson(), R"({"id":"release","libraries":[{"name":"mojang"}],"arguments":{}})");
    // The indented form uses CRLF and tabs with no space after colons. An object opened inside an
    // array stays on the array's line, and its members go one level deeper. An empty object still
    // breaks its line, but an empty array does not.
    const char* expected =
        "{\r\n"
        "\t\"id\":\"release\",\r\n"
        "\t\"libraries\":[{\r\n"
        "\t\t\t\"name\":\"mojang\"\r\n"
        "\t\t}],\r\n"
        "\t\"arguments\":{\r\n"
        "\t}\r\n"
        "}";
    EXPECT_EQ(value.ToJson("", true), expected);
    // The third argument turns escaping off, which changes nothing here because no character needs
    // escaping.
    EXPECT_EQ(value.ToJson("", true, false), expected);

    struct Case {
        const char* text;
        const char* pretty;
    };
    const Case cases[] = {
        {"{}", "{\r\n}"},
        {"[]", "[]"},
        {R"([{"id":1}])", "[{\r\n\t\t\"id\":1\r\n\t}]"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(value.Create(c.text));
        EXPECT_EQ(value.ToJson("", true), c.pretty) << c.text;
    }
}

TEST(JsonWriter, EscapingOnAndOff) {
    NodeRef root = NewObjectNode();
    ObjectPutMember(root.get(), "k\"/", NewStringNode("a/b \"q\" \\ \b\t\n\f\r\x01 \xE4\xB8\xAD"));
    JsonValue value(root);
    EXPECT_EQ(value.ToJson(), "{\"k\\\"\\/\":\"a\\/b \\\"q\\\" \\\\ \\b\\t\\n\\f\\r\\u0001 \xE4\xB8\xAD\"}");
    EXPECT_EQ(value.ToJson("", false, false), "{\"k\"/\":\"a/b \"q\" \\ \b\t\n\f\r\x01 \xE4\xB8\xAD\"}");
    EXPECT_EQ(value.ToJsonW(), u"{\"k\\\"\\/\":\"a\\/b \\\"q\\\" \\\\ \\b\\t\\n\\f\\r\\u0001 \u4E2D\"}");
    EXPECT_EQ(EscapeJsonString(R"(\u0041)"), R"(\\u0041)");
}

TEST(JsonWriter, NumberTexts) {
    struct Case {
        double value;
        const char* text;
    };
    // DoubleText keeps at most 13 significant digits, so 1/3 gives thirteen threes. It switches to
    // exponent form, with a sign and three digits, at 1e13 and above and below 1e-4.
    // 9999999999999.5 rounds up to 1e13 and so is written in exponent form. Infinity and NaN
    // become null.
    const Case cases[] = {
        {0.5, "0.5"},
        {100, "100"},
        {1.0 / 3, "0.3333333333333"},
        {1e13, "1e+013"},
        {1.5e14, "1.5e+014"},
        {0.1 + 0.2, "0.3"},
        {0.00001, "1e-005"},
        {0.0001, "0.0001"},
        {1e20, "1e+020"},
        {1e300, "1e+300"},
        {-2.5e-300, "-2.5e-300"},
        {123456.789, "123456.789"},
        {9999999999999.5, "1e+013"},
        {1234567890123, "1234567890123"},
        {0, "0"},
        {-7, "-7"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleText(c.value), c.text) << c.text;
    EXPECT_EQ(Int64Text(INT64_MIN), "-9223372036854775808");

    // A literal read inside a container is written as read; a value set from a number is not.
    JsonValue value;
    ASSERT_TRUE(value.Create("[1.50, 1e2, -0.0]"));
    EXPECT_EQ(value.ToJson(), "[1.50,1e2,-0.0]");
    // Setting a double drops the kept literal, so 1.50 becomes 1.5. Clearing the second number
    // writes it as 0, while -0.0 keeps its literal.
    SetNodeDouble(value.GetNode()->Children()[0].get(), 1.50);
    EXPECT_EQ(value.ToJson(), "[1.5,1e2,-0.0]");
    ClearNode(value.GetNode()->Children()[1].get());  // an emptied number holds 0
    EXPECT_EQ(value.ToJson(), "[1.5,0,-0.0]");
}

TEST(JsonWriter, ReadsLenientNumbers) {
    struct Case {
        const char* text;
        bool number;
        bool isDouble;
        double value;
    };
    // ParseDouble reads the longest numeric prefix, so "1e5.3" gives 1e5 and "1-2" gives 1. A bare
    // "." or "+" counts as a number with value 0. Overflow reads as infinity and underflow as 0.
    // Hex, repeated dots and words are rejected.
    const Case cases[] = {
        {"12", true, false, 12},       {"1e5.3", true, true, 1e5},
        {"1-2", true, true, 1},        {".", true, true, 0},
        {"+", true, false, 0},         {"-.5", true, true, -0.5},
        {"0x10", false, false, 0},     {"1.2.3", false, false, 0},
        {"Infinity", false, false, 0}, {"1e999", true, true, INFINITY},
        {"1e-999", true, true, 0},     {"", false, false, 0},
    };
    for (const Case& c : cases) {
        bool isDouble = false;
        EXPECT_EQ(IsNumberText(c.text, isDouble), c.number) << c.text;
        if (!c.number) continue;
        EXPECT_EQ(isDouble, c.isDouble) << c.text;
        EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt64("9223372036854775808"), INT64_MAX);  // saturates, never wraps
    // ParseInt64 skips leading whitespace and stops at the first character that is not a digit.
    EXPECT_EQ(ParseInt64(" -12x"), -12);
}

}  // namespace
}  // namespace orvane
