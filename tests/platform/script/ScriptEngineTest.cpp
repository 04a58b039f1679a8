/*
 * Tests the script engine wrapper: code added with Execute stays in the engine's globals, Run
 * calls a global function with Value arguments, and Eval turns a result into text, giving nullopt
 * and an Error text on failure. Text conversion at the engine boundary, Reset, the time limit and
 * the CESU-8 helpers are covered too.
 */
#include "platform/script/ScriptEngine.h"

#include <gtest/gtest.h>

#include "platform/script/Cesu8.h"

namespace orvane::script {
namespace {

TEST(ScriptEngine, AddedCodeIsCalledWithArguments) {
    Engine engine;
    ASSERT_TRUE(engine.Execute("function join(a, b, c) { return a + '|' + b + '|' + c; }"));
    const Value args[] = {"x", 2, true};
    EXPECT_EQ(engine.Run("join", args), "x|2|true");
    // Arguments not passed arrive as undefined, and each is turned into text by the script's own
    // concatenation.
    EXPECT_EQ(engine.Run("join"), "undefined|undefined|undefined");
    EXPECT_EQ(engine.Error(), "");
}

TEST(ScriptEngine, EvalGivesTheValueAsText) {
    // Undefined and null both give empty text, objects and arrays their string conversion, and the
    // two length cases count code units: one for a three-byte sequence, two for a four-byte one.
    struct Case {
        const char* expression;
        const char* text;
    } cases[] = {
        {"1 + 2", "3"},
        {"0.1 + 0.2", "0.30000000000000004"},
        {"'a' + 'b'", "ab"},
        {"1 < 2", "true"},
        {"undefined", ""},
        {"null", ""},
        {"({})", "[object Object]"},
        {"[1, 2]", "1,2"},
        {"'\xE5\x90\xAF'.length", "1"},
        {"'\xF0\x9F\x98\x80'.length", "2"},  // outside the BMP: a surrogate pair, as the language counts
    };
    Engine engine;
    for (const auto& c : cases) EXPECT_EQ(engine.Eval(c.expression), c.text) << c.expression;
}

TEST(ScriptEngine, TextsRoundTripThroughTheEngine) {
    Engine engine;
    ASSERT_TRUE(engine.Execute("function same(s) { return s; }"));
    using namespace std::string_literals;
    // The s literals keep the bytes after the embedded NUL, which a plain literal would drop.
    for (const std::string& text :
         {""s, "plain"s, "\xE5\x90\xAF\xE5\x8A\xA8 \xF0\x9F\x98\x80"s, "nul\0inside"s}) {
        const Value args[] = {text};
        EXPECT_EQ(engine.Run("same", args), text);
    }
    // A lone surrogate has no UTF-8 form and comes out as the same three bytes Cesu8ToUtf8 emits
    // for bad input below.
    EXPECT_EQ(engine.Eval("String.fromCharCode(0xD800)"), "\xEF\xBF\xBD");  // a lone surrogate
}

TEST(ScriptEngine, FailuresLeaveAnErrorTextUntilTheNextSuccess) {
    Engine engine;
    EXPECT_FALSE(engine.Execute("var = ;"));
    EXPECT_NE(engine.Error().find("SyntaxError"), std::string::npos) << engine.Error();
    // Any success clears the previous error text.
    EXPECT_EQ(engine.Eval("1"), "1");
    EXPECT_EQ(engine.Error(), "");
    EXPECT_EQ(engine.Eval("throw new Error('boom')"), std::nullopt);
    EXPECT_EQ(engine.Error(), "Error: boom");
    EXPECT_EQ(engine.Run("missing"), std::nullopt);
    EXPECT_EQ(engine.Error(), "TypeError: missing is not a function");
    // Reading the global runs script too when it is a getter; its error fails the call alone.
    ASSERT_TRUE(engine.Execute(
        "Object.defineProperty(this, 'trap', {get: function() { throw new Error('trap'); }});"));
    EXPECT_EQ(engine.Run("trap"), std::nullopt);
    EXPECT_EQ(engine.Error(), "Error: trap");
    EXPECT_EQ(engine.Eval("1"), "1");
}

TEST(ScriptEngine, ResetDiscardsGlobals) {
    Engine engine;
    ASSERT_TRUE(engine.Execute("var kept = 5;"));
    EXPECT_EQ(engine.Eval("kept"), "5");
    engine.Reset();
    EXPECT_EQ(engine.Eval("typeof kept"), "undefined");
}

TEST(ScriptEngine, EndlessLoopStopsAtTheTimeout) {
    Engine engine;
    EXPECT_EQ(engine.Timeout(), kNoTimeLimit);
    // With a limit of 100 set, each call fails once its budget is spent.
    engine.SetTimeout(100);
    EXPECT_FALSE(engine.Execute("for (;;) {}"));
    EXPECT_NE(engine.Error().find("timeout"), std::string::npos) << engine.Error();
    // Catching the error inside the script doesn't keep the loop alive.
    EXPECT_FALSE(engine.Execute("for (;;) { try { for (;;) {} } catch (e) {} }"));
    // The heap stays usable and the next call gets a fresh time budget.
    EXPECT_EQ(engine.Eval("40 + 2"), "42");
}

TEST(Cesu8, ConvertsSurrogatePairs) {
    // A character outside the BMP becomes two three-byte surrogate sequences, six bytes in all,
    // and converts back.
    EXPECT_EQ(Utf8ToCesu8("\xF0\x9F\x98\x80"), "\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(Cesu8ToUtf8("\xED\xA0\xBD\xED\xB8\x80"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Cesu8ToUtf8("a\xED\xA0\xBD"), "a\xEF\xBF\xBD");  // lone high surrogate
    // Each of the three invalid bytes is replaced by its own three-byte sequence.
    EXPECT_EQ(Cesu8ToUtf8("\xC0\x80\xFF"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane::script
