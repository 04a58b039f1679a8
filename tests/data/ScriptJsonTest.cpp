/*
 * Covers ScriptJson, a document named "da" by InitScriptJson and read and written through path
 * strings. Its text forms match JavaScript conversions: [object Object], array items joined by
 * commas, 1e+21. Parse reports whether the text gave a usable value, and writes along a path that
 * passes through a non-container leave the document unchanged. GetObject returns an independent
 * copy, CopyInstance shares the document, and the last test reads a real version file from the
 * fixtures.
 */
#include "data/ScriptJson.h"

#include <gtest/gtest.h>

#include "data/ScriptJsonValue.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Parse's result is ignored here, so a document built by this helper may hold a failed parse.
ScriptJson Parsed(std::string_view text) {
    ScriptJson json;
    InitScriptJson(json);
    json.Parse(text);
    return json;
}

// Parse keeps only the first of several comma-separated values and returns false for JSON null
// even though null is stored. On bad text it leaves null, or nothing for blank input. Duplicate
// keys keep the first position with the last value. Escapes are decoded, out-of-range numbers
// become null or 0, and raw tabs in strings and leading zeros are rejected.
TEST(ScriptJson, ParseResultsAndCommaLists) {
    struct Case {
        std::string text;
        bool result;
        std::string toText;
    } cases[] = {
        {"[1,2],[3]", true, "[1,2]"},
        {R"({"a":1},{"a":2})", true, R"({"a":1})"},
        {"null", false, "null"},
        {"0", true, "0"},
        {"false", true, "false"},
        {R"("")", true, R"("")"},
        {"not json", false, "null"},
        {"[1,2],", false, "null"},
        {"{\"a\":1,}", false, "null"},
        {"", false, ""},
        {"  \n", false, ""},
        {R"({"k":1,"j":2,"k":3})", true, R"({"k":3,"j":2})"},
        {R"(["\u00e9\ud83d\ude00\/"])", true, "[\"\xC3\xA9\xF0\x9F\x98\x80/\"]"},
        {"[1e400,-1e400,1e-400]", true, "[null,null,0]"},
        {"\"tab\there\"", false, "null"},
        {"[01]", false, "null"},
    };
    for (const auto& c : cases) {
        ScriptJson json;
        InitScriptJson(json);
        EXPECT_EQ(json.Parse(c.text), c.result) << c.text;
        EXPECT_EQ(json.ToText(), c.toText) << c.text;
    }
    // Type 0 is null, the same code the Reads cases use for null members.
    EXPECT_EQ(Parsed("not json").GetType(), 0);
}

TEST(ScriptJson, DeepNestingIsRefused) {
    // 600 nested arrays go past the parser's depth limit while 500 pass. 100000 unclosed object
    // openings are refused as well.
    std::string deep(600, '[');
    deep += std::string(600, ']');
    EXPECT_FALSE(Parsed(deep).GetType() == ScriptJson::kTypeArray);
    std::string fine(500, '[');
    fine += std::string(500, ']');
    EXPECT_EQ(Parsed(fine).GetType(), ScriptJson::kTypeArray);
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    ScriptJson json;
    InitScriptJson(json);
    EXPECT_FALSE(json.Parse(objects));
}

TEST(ScriptJson, Reads) {
    ScriptJson json =
        Parsed(R"({"o":{"k":1},"a":["x",1,true,null],"b":true,"n":0.5,"z":0,"f":false,)"
               R"("e":"","nul":null,"big":1e21,"third":0.6666666666666666,"s":" 12.5 ",)"
               R"("nest":[[1,[2,"t"]],{"q":1}],"2":"two","list":[{"title":"T0"},{"title":"T1"}],)"
               R"("w":"nan","inf":"-Infinity"})");
    struct Case {
        std::string path;
        std::string text, asJson;
        int type;
        bool exists;
        double number;
    } cases[] = {
        {"o", "[object Object]", R"({"k":1})", 4, true, 0},
        {"a", "x,1,true,", R"(["x",1,true,null])", 5, true, 0},
        {"b", "-1", "true", 1, true, -1},
        {"f", "0", "false", 1, true, 0},
        {"n", "0.5", "0.5", 2, true, 0.5},
        {"z", "0", "0", 2, true, 0},
        {"e", "", R"("")", 6, true, 0},
        {"nul", "", "null", 0, false, 0},
        {"missing", "", "", 0, false, 0},
        {"missing.x", "", "", -1, false, 0},
        {"o.k.deeper", "", "", 0, false, 0},  // a step into a number: no value
        {"big", "1e+21", "1e+21", 2, true, 1e21},
        {"third", "0.6666666666667", "0.6666666666666666", 2, true, 0.6666666666666666},
        {"s", " 12.5 ", R"(" 12.5 ")", 6, true, 12.5},
        {"w", "nan", R"("nan")", 6, true, 0},  // words are no decimal number
        {"inf", "-Infinity", R"("-Infinity")", 6, true, 0},
        {"nest", "1,2,t,[object Object]", R"([[1,[2,"t"]],{"q":1}])", 5, true, 0},
        {"nest[0][1][1]", "t", R"("t")", 6, true, 0},
        {"a[3]", "", "null", 0, false, 0},
        {"a[9]", "", "", 0, false, 0},
        {"o['k']", "1", "1", 2, true, 1},
        {"o[\"k\"]", "1", "1", 2, true, 1},
        {"list[1].title", "T1", R"("T1")", 6, true, 0},
        {"['2']", "two", R"("two")", -1, false, 0},  // a leading bracket: only some reads accept it
        {"", "", "", 0, false, 0},
        {"a.", "", "", -1, false, 0},
        {"1a", "", "", -1, false, 0},
        {"o k", "", "", -1, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json.GetText(c.path), c.text) << c.path;
        EXPECT_EQ(json.GetText(c.path, true), c.asJson) << c.path;
        // An empty path names the root object, so GetType reports 4 there even though the other
        // reads give nothing.
        if (c.path.empty()) {
            EXPECT_EQ(json.GetType(c.path), 4);
        } else {
            EXPECT_EQ(json.GetType(c.path), c.type) << c.path;
        }
        EXPECT_EQ(json.Exists(c.path), c.exists) << c.path;
        EXPECT_DOUBLE_EQ(json.GetNumber(c.path), c.number) << c.path;
    }
    // GetJson is the JSON form and, like GetText, gives "" for the root's empty path.
    EXPECT_EQ(json.GetJson("a"), R"(["x",1,true,null])");
    EXPECT_EQ(json.GetJson(""), "");
}

TEST(ScriptJson, LeadingBracketPaths) {
    ScriptJson json = Parsed(R"([{"title":"A","n":[1,2]},{"title":"B"}])");
    // GetText, GetCount, GetKeys and GetObject accept a path that starts with a bracket, while
    // GetType and Exists do not. GetElement indexes the root array directly, and its flag chooses
    // JSON over script text.
    EXPECT_EQ(json.GetText("[1].title"), "B");
    EXPECT_EQ(json.GetCount("[0].n"), 2);
    std::vector<std::string> keys;
    EXPECT_EQ(json.GetKeys(keys, "[0]"), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "n"}));
    EXPECT_EQ(json.GetObject("[0]").ToText(), R"({"title":"A","n":[1,2]})");
    EXPECT_EQ(json.GetType("[1].title"), -1);
    EXPECT_FALSE(json.Exists("[1].title"));
    EXPECT_EQ(json.GetElement(1, "", false), "[object Object]");
    EXPECT_EQ(json.GetElement(0, "", true), R"({"title":"A","n":[1,2]})");
    EXPECT_EQ(json.GetElementObject(1).GetText("title"), "B");
    // An element past the end gives an empty handle.
    EXPECT_FALSE(json.GetElementObject(5).ToText().size());
}

TEST(ScriptJson, CountsAndKeys) {
    struct Case {
        std::string text, path;
        int count;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"a":1,"b":2})", "", 2, {"a", "b"}},
        {R"({"b":1,"a":2})", "", 2, {"b", "a"}},
        {R"(["p","q"])", "", 2, {"0", "1"}},
        {R"({"t":"text"})", "t", 0, {}},
        {R"({"t":"text"})", "missing", 0, {}},
        {R"({"t":"text"})", "missing.deeper", 0, {}},
        {"null", "", 0, {}},
    };
    for (const auto& c : cases) {
        ScriptJson json = Parsed(c.text);
        // Array keys are the indexes as strings. For a non-container or a missing path the count
        // is 0 and the stale entry is cleared.
        std::vector<std::string> keys{"stale"};
        EXPECT_EQ(json.GetCount(c.path), c.count) << c.text << " " << c.path;
        EXPECT_EQ(json.GetKeys(keys, c.path), static_cast<int>(c.keys.size()));
        EXPECT_EQ(keys, c.keys) << c.text << " " << c.path;
    }
}

TEST(ScriptJson, LoginBodyByteForByte) {
    ScriptJson json;
    InitScriptJson(json);
    json.Reset(4);
    json.SetJson("agent", "{}");
    json.SetValue("agent.name", "Minecraft");
    json.SetValue("agent.version", "1");
    json.SetValue("username", "it's a \\ \"name\"/\xE5\x90\x8D");
    json.SetValue("password", "p\tw\x01\xE2\x80\xA8");
    json.SetValue("requestUser", "true");
    EXPECT_EQ(json.ToText(), R"({"agent":{"name":"Minecraft","version":"1"},"username":"it's a \\ \"name\"/)"
                             "\xE5\x90\x8D"
                             R"(","password":"p\tw\u0001\u2028","requestUser":"true"})");
    EXPECT_EQ(json.GetText("username"), "it's a \\ \"name\"/\xE5\x90\x8D");
}

TEST(ScriptJson, Writes) {
    ScriptJson json = Parsed(R"({"a":[1],"t":"x","o":{}})");
    // With the JSON flag, "" stores an empty object and text that does not parse adds no member.
    json.SetValue("o.obj", "", true);
    json.SetValue("o.bad", "{nope", true);
    json.SetValue("t.inner", "v");        // into a text: nothing
    json.SetValue("missing.inner", "v");  // through no value: nothing
    json.SetValue("[0]", "v");            // a leading bracket: nothing
    // a[3] pads indexes 1 and 2 with null and stores "4" as text.
    json.SetValue("a[3]", "4");           // grows with nulls
    json.SetNumber("o.n", 2.0 / 3.0);
    // The stored number keeps 13 significant digits, and infinity leaves no member. SetJson with
    // empty text leaves a member without a value, which ToText and GetCount skip; gone2, once
    // emptied, is skipped the same way.
    json.SetNumber("o.inf", 1.0 / 0.0);
    json.SetJson("o.gone", "");
    json.SetValue("o.gone2", "x");
    json.SetJson("o.gone2", "");
    // Text holding quotes and script punctuation is stored and written back as an ordinary string.
    json.SetValue("evil", "'];alert(1);//");
    EXPECT_EQ(json.ToText(), R"({"a":[1,null,null,"4"],"t":"x","o":{"obj":{},"n":0.6666666666667},)"
                             R"("evil":"'];alert(1);//"})");
    EXPECT_EQ(json.GetCount("o"), 2);
    EXPECT_EQ(json.GetType("o.gone"), 0);
    json.SetJson("o.gone", "[true]");  // a member without a value kept its place
    EXPECT_EQ(json.GetJson("o"), R"({"obj":{},"n":0.6666666666667,"gone":[true]})");
}

TEST(ScriptJson, InjectionShapedPathsReadNothing) {
    ScriptJson json = Parsed(R"({"objects":{"a/b.png":{"hash":"h1"},"x');da={};//":{"hash":"h2"}}})");
    // Bracketed names may use either quote. A single-quoted name ends at the next single quote, so
    // a name containing one is reachable only through double quotes. Text after a complete path
    // makes the read give "", and constructor is not found as a member.
    EXPECT_EQ(json.GetText("objects['a/b.png'].hash"), "h1");
    EXPECT_EQ(json.GetText("objects['x');da={};//'].hash"), "");
    EXPECT_EQ(json.GetText("objects[\"x');da={};//\"].hash"), "h2");
    EXPECT_EQ(json.GetText("objects['a/b.png'].hash;da={}"), "");
    EXPECT_EQ(json.GetText("constructor"), "");
    EXPECT_EQ(json.GetCount("objects"), 2);  // nothing changed
}

TEST(ScriptJson, PushAndRemove) {
    ScriptJson json = Parsed(R"({"o":{"k":1},"libraries":["a","b","c"]})");
    // Push turns a non-array target into an array, so o loses {"k":1}. It creates a missing last
    // member but not a missing parent. With the JSON flag the value is parsed, and bad JSON adds
    // nothing.
    json.Push("v", "o");
    json.Push("{\"n\":1}", "list", true);
    json.Push("[bad", "list", true);
    json.Push("v", "missing.deeper");
    EXPECT_EQ(json.ToText(), R"({"o":["v"],"libraries":["a","b","c"],"list":[{"n":1}]})");
    // RemoveElement acts only on a path ending in an index. A bare member, a path with a leading
    // bracket, or an unclosed bracket does nothing.
    json.RemoveElement("libraries[1]");
    EXPECT_EQ(json.GetJson("libraries"), R"(["a","c"])");
    json.RemoveElement("libraries");
    json.RemoveElement("[0]");
    json.RemoveElement("libraries[1");  // cut off before its bracket: no element
    json.RemoveElement("o[x]");         // no number counts as 0
    EXPECT_EQ(json.ToText(), R"({"o":[],"libraries":["a","c"],"list":[{"n":1}]})");
    json.Push("1", "", true);  // an object root becomes an array
    EXPECT_EQ(json.ToText(), "[1]");

    ScriptJson array = Parsed("[1,2,3]");
    // A negative index counts from the end, so -1 removes the last item, and indexes beyond either
    // end are ignored.
    array.RemoveAt(-1);
    array.RemoveAt(5);
    array.RemoveAt(-5);
    EXPECT_EQ(array.ToText(), "[1,2]");
    array.RemoveAt(0);
    // SetElement pads an array with nulls. On an object the index becomes a string key, which a
    // GetText path with a leading bracket can read.
    array.SetElement(2, "z");
    array.SetElement(0, "[1]", true);
    EXPECT_EQ(array.ToText(), R"([[1],null,"z"])");
    ScriptJson object = Parsed("{}");
    object.SetElement(3, "v");
    EXPECT_EQ(object.ToText(), R"({"3":"v"})");
    EXPECT_EQ(object.GetText("[3]"), "v");
}

TEST(ScriptJson, RootAndInstances) {
    ScriptJson json;
    EXPECT_FALSE(json.Parse("{}"));  // not prepared
    EXPECT_EQ(json.GetText("a"), "");
    // InitScriptJson names the document and starts it as an empty object. Reset(5) and Reset(7)
    // make an array. SetRoot stores a string unless the JSON flag is given, and invalid JSON with
    // the flag leaves the root as it was.
    InitScriptJson(json);
    EXPECT_EQ(json.name(), "da");
    EXPECT_EQ(json.ToText(), "{}");
    json.Reset(5);
    EXPECT_EQ(json.ToText(), "[]");
    json.Reset(7);
    EXPECT_EQ(json.ToText(), "[]");
    json.SetRoot("text");
    EXPECT_EQ(json.ToText(), R"("text")");
    json.SetRoot("{\"a\":{\"b\":1}}", true);
    json.SetRoot("{", true);

    // The write through the GetObject copy leaves json unchanged, while the write through the
    // CopyInstance handle shows up in it. A missing path gives an empty handle.
    ScriptJson copy = json.GetObject("a");
    copy.SetNumber("b", 2);
    EXPECT_EQ(json.GetText("a.b"), "1");
    ScriptJson shared = json.CopyInstance();
    shared.SetNumber("a.b", 3);
    EXPECT_EQ(json.GetText("a.b"), "3");
    EXPECT_EQ(json.GetObject("nothing").ToText(), "");
    json.Parse("[7]");  // a fresh document: the old holder keeps the old one
    EXPECT_EQ(shared.GetText("a.b"), "3");
    EXPECT_EQ(json.ToText(), "[7]");
    // Clear goes back to an empty object and DestroyInstance leaves nothing to print, while the
    // shared handle keeps the document it held.
    json.Clear();
    EXPECT_EQ(json.ToText(), "{}");
    json.DestroyInstance();
    EXPECT_EQ(json.ToText(), "");
    EXPECT_EQ(shared.GetText("a.b"), "3");
}

TEST(ScriptJson, TextFormEscapesAndNumbers) {
    struct Case {
        std::string value, json;
    } texts[] = {
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t\x1f\x7f", R"("\b\f\n\r\t\u001f\u007f")"},
        {"\xC2\xAD\xE2\x80\x8B\xE2\x80\x8C\xEF\xBB\xBF\xEF\xBF\xBF",
         "\"\\u00ad\xE2\x80\x8B\\u200c\\ufeff\\uffff\""},
        {"\xC2\xAD", R"("\u00ad")"},
        {"bad\xFF", R"("bad\ufffd")"},
    };
    for (const auto& c : texts) {
        ScriptJson json;
        InitScriptJson(json);
        json.SetRoot(c.value);
        EXPECT_EQ(json.ToText(), c.json);
    }
    struct Number {
        double value;
        std::string text;
    } numbers[] = {
        {1, "1"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "1.5e-7"},
        {1e-6, "0.000001"},
        {123.456, "123.456"},
        {-2.5e30, "-2.5e+30"},
    };
    // -0 prints as 0. Plain digits are used from 1e-6 up to below 1e21, and exponent form with a
    // sign is used outside that range.
    for (const auto& n : numbers) EXPECT_EQ(scriptjson::NumberText(n.value), n.text) << n.text;
}

// Names that differ only in bad UTF-8 bytes are one member, so what is written reads back whole.
TEST(ScriptJson, BadBytesInNamesNameOneMember) {
    // The names differing in invalid bytes end up as one member holding the later value 2, in the
    // first name's position ahead of b.
    ScriptJson json = Parsed("{\"o\":{\"a\xFF\":1,\"a\xFE\":2,\"b\":3}}");
    EXPECT_EQ(json.ToText(), R"({"o":{"a\ufffd":2,"b":3}})");
    EXPECT_EQ(Parsed(json.ToText()).ToText(), json.ToText());
    EXPECT_EQ(json.GetText("o['a\xC0']"), "2");  // any bad byte finds the member
    // A write through yet another invalid byte replaces that member instead of adding a third, so
    // the count stays 2.
    json.SetValue("o['a\x80']", "x");
    EXPECT_EQ(json.GetCount("o"), 2);
    EXPECT_EQ(json.ToText(), R"({"o":{"a\ufffd":"x","b":3}})");
}

TEST(ScriptJson, RealVersionJson) {
    // The checks stay loose: the id matches the file name, there are more than 10 libraries, and
    // the client URL and first library name are non-empty.
    auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/real/versions/1.12.2.json");
    ASSERT_TRUE(text);
    ScriptJson json = Parsed(*text);
    EXPECT_EQ(json.GetText("id"), "1.12.2");
    EXPECT_GT(json.GetCount("libraries"), 10);
    EXPECT_FALSE(json.GetText("downloads.client.url").empty());
    EXPECT_FALSE(json.GetText("libraries[0].name").empty());
}

}  // namespace
}  // namespace orvane
