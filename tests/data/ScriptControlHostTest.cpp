/*
 * Drives ScriptControlHost, which wraps a JScript script control set up by CreateJScriptControl.
 * Code is added with AddCode and run with Run, ExecuteStatement or Eval. A failure leaves text in
 * GetError, and a later successful statement clears it. Copies from CopyInstance share one COM
 * object, so code added through either copy is visible to both. A host that was never created
 * fails statements and evaluations and reports an error.
 */
#include "data/ScriptControlHost.h"

#include <gtest/gtest.h>

#include "data/EncodeUri.h"

namespace orvane {
namespace {

// Each test starts from its own newly created JScript control.
ScriptControlHost MakeHost() {
    ScriptControlHost host;
    CreateJScriptControl(host);
    return host;
}

TEST(ScriptControlHost, EncodeUriPercentEncodesUtf8Bytes) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"\xE5\x90\xAF\xE5\x8A\xA8 \xE6\xB8\xB8\xE6\x88\x8F a1",
         "%E5%90%AF%E5%8A%A8%20%E6%B8%B8%E6%88%8F%20a1"},
        {"https://x.test/a b?q=1&r=\xC3\xA9#f", "https://x.test/a%20b?q=1&r=%C3%A9#f"},
        {";/?:@&=+$,-_.!~*'()#", ";/?:@&=+$,-_.!~*'()#"},
        {"%\"<>\\^`{|}", "%25%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"", ""},
    };
    // Each case runs through both the engine's encodeURI and the native EncodeUri, so the two must
    // agree. URI delimiters and unreserved marks stay as they are, space, percent and other unsafe
    // ASCII become %XX, and non-ASCII text is encoded byte by byte from its UTF-8.
    ScriptControlHost host = MakeHost();
    for (const auto& c : cases) {
        EXPECT_EQ(host.Run("encodeURI", c.text), c.encoded) << c.text;
        EXPECT_EQ(EncodeUri(c.text), c.encoded) << c.text;
    }
}

TEST(ScriptControlHost, RunPassesTheUnbrokenRunOfArguments) {
    ScriptControlHost host = MakeHost();
    host.AddCode(
        "function count() { return arguments.length; }\n"
        "function describe(a, b) { return typeof a + ':' + a + ',' + typeof b + ':' + b; }");
    EXPECT_EQ(host.GetError(), "");
    // Run passes arguments only up to the first std::nullopt: (1, nullopt, 3) passes one, and a
    // leading nullopt passes none.
    EXPECT_EQ(host.Run("count"), "0");
    EXPECT_EQ(host.Run("count", 1, std::nullopt, 3), "1");
    EXPECT_EQ(host.Run("count", 1, 2, 3, 4, 5, 6), "6");
    EXPECT_EQ(host.Run("count", std::nullopt, 2), "0");
    // Strings, doubles and bools reach the script with their own types, and the result comes back
    // as text.
    EXPECT_EQ(host.Run("describe", "x", 2.5), "string:x,number:2.5");
    EXPECT_EQ(host.Run("describe", true, false), "boolean:true,boolean:false");
}

TEST(ScriptControlHost, FailuresLeaveADescription) {
    ScriptControlHost host = MakeHost();
    EXPECT_FALSE(host.ExecuteStatement("var x = ;"));
    EXPECT_NE(host.GetError(), "");
    EXPECT_TRUE(host.ExecuteStatement("var x = 6 * 7;"));
    EXPECT_EQ(host.GetError(), "");
    EXPECT_EQ(host.Eval("x"), "42");
    // Eval returns "" on a script error, so GetError is what tells an error apart from an empty
    // result.
    EXPECT_EQ(host.Eval("nosuch.member"), "");
    EXPECT_NE(host.GetError(), "");
    EXPECT_EQ(host.Run("nosuch"), "");
    EXPECT_NE(host.GetError(), "");

    ScriptControlHost uncreated;
    EXPECT_FALSE(uncreated.ExecuteStatement("1"));
    EXPECT_EQ(uncreated.Eval("1"), "");
    EXPECT_NE(uncreated.GetError(), "");
}

TEST(ScriptControlHost, ResetDiscardsAddedCode) {
    ScriptControlHost host = MakeHost();
    host.AddCode("function f() { return 'f'; }");
    EXPECT_EQ(host.Run("f"), "f");
    // Reset drops functions added earlier, so calling f afterwards fails.
    host.Reset();
    EXPECT_EQ(host.Run("f"), "");
    EXPECT_NE(host.GetError(), "");
}

TEST(ScriptControlHost, CopiesShareTheControl) {
    ScriptControlHost host = MakeHost();
    ScriptControlHost copy = host.CopyInstance();
    copy.AddCode("function g() { return 'shared'; }");
    EXPECT_EQ(host.Run("g"), "shared");
    EXPECT_EQ(host.GetComObject(), copy.GetComObject());
    // DestroyInstance clears this handle's object, and the copy keeps running g afterwards.
    host.DestroyInstance();
    EXPECT_EQ(host.GetComObject(), nullptr);
    EXPECT_EQ(copy.Run("g"), "shared");
}

TEST(ScriptControlHost, Properties) {
    ScriptControlHost host = MakeHost();
    // For Language and Timeout, leaving out the argument applies the default instead of reading
    // the current value. State, AllowUI and SitehWnd called with no argument return the current
    // setting.
    EXPECT_EQ(host.Language(), "JScript");
    EXPECT_EQ(host.Timeout(500), 500);
    EXPECT_EQ(host.Timeout(), -1) << "left out means no time limit";

    EXPECT_EQ(host.Language(1), "vbs");
    EXPECT_FALSE(host.ExecuteStatement("var y = 1;")) << "only JScript runs here";
    EXPECT_NE(host.GetError(), "");
    EXPECT_EQ(host.Language(7), "vbs") << "other kinds change nothing";
    EXPECT_EQ(host.Language(), "JScript");
    EXPECT_TRUE(host.ExecuteStatement("var y = 1;"));

    EXPECT_EQ(host.State(), 0);
    EXPECT_EQ(host.State(1), 1);
    EXPECT_EQ(host.State(), 1);
    EXPECT_TRUE(host.AllowUI());
    EXPECT_FALSE(host.AllowUI(false));
    EXPECT_FALSE(host.AllowUI());
    EXPECT_EQ(host.SitehWnd(0x1234), 0x1234);
    EXPECT_EQ(host.SitehWnd(), 0x1234);
}

TEST(ScriptControlHost, EndlessLoopEndsAtTheTimeout) {
    ScriptControlHost host = MakeHost();
    host.Timeout(100);
    // With a timeout of 100 set, the endless loop is stopped and reported as a failure, and the
    // control still evaluates afterwards.
    EXPECT_FALSE(host.ExecuteStatement("while (true) {}"));
    EXPECT_NE(host.GetError(), "");
    EXPECT_EQ(host.Eval("1 + 1"), "2");
}

}  // namespace
}  // namespace orvane
