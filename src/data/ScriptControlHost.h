// A script control: one JavaScript engine to which code is added, in which statements run,
// expressions are evaluated and global functions are called by name.
//
// Build a host, call CreateJScriptControl on it, then use it; the host belongs to that
// thread. Copies share the control. No operation reports an error itself: a failed call
// answers "", 0 or false and leaves its description for GetError. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/ScriptEngine.h"

namespace orvane {

// The control behind a host: the engine and the properties a script control has.
struct ScriptControl {
    script::Engine engine;
    std::string language = "JScript";
    std::string error;  // the failure of the last call, "" after a success
    int state = 0;
    bool allowUI = true;
    std::int64_t siteWindow = 0;
};

class ScriptControlHost {
  public:
    using Argument = script::Value;

    ScriptControlHost() = default;
    ~ScriptControlHost() { Shutdown(); }
    ScriptControlHost(const ScriptControlHost&) = default;
    ScriptControlHost& operator=(const ScriptControlHost&) = default;

    void DestroyInstance() { Shutdown(); }
    ScriptControlHost CopyInstance() const { return *this; }
    // True when the statement ran without a failure.
    bool ExecuteStatement(std::string_view code);
    std::string Eval(std::string_view expression);
    // Discards the code added so far.
    void Reset();
    std::string GetError() const;
    std::shared_ptr<ScriptControl> GetComObject() const { return control_; }
    // Calls the global function with the arguments given in an unbroken run from the first:
    // the first argument left out ends the list.
    std::string Run(std::string_view name, std::optional<Argument> a1 = {}, std::optional<Argument> a2 = {},
                    std::optional<Argument> a3 = {}, std::optional<Argument> a4 = {},
                    std::optional<Argument> a5 = {}, std::optional<Argument> a6 = {});
    // Kind 0 selects "JScript", 1 "vbs"; other kinds change nothing. Answers the language.
    std::string Language(int kind = 0);
    // Sets the time limit of each call in milliseconds (left out: -1, no limit); answers it.
    int Timeout(std::optional<int> milliseconds = std::nullopt);
    // Properties kept as plain values: each is set when given and answered as it stands.
    int State(std::optional<int> state = std::nullopt);
    bool AllowUI(std::optional<bool> allow = std::nullopt);
    std::int64_t SitehWnd(std::optional<std::int64_t> window = std::nullopt);
    // The code joins the global scope; its functions can then be called with Run.
    void AddCode(std::string_view code);
    void Reserved() {}

    // Releases this host's share of the control.
    void Shutdown() { control_.reset(); }

  private:
    friend void CreateJScriptControl(ScriptControlHost& host);
    // Runs `call` on the engine when the control exists and runs JScript; records the failure.
    template <typename Call>
    auto Use(Call call) -> decltype(call(std::declval<script::Engine&>()));

    std::shared_ptr<ScriptControl> control_;
};

// Makes the host's control with the language JScript and the control's usual ten-second
// time limit. (A Windows build would initialise COM here; nothing of the kind is needed.)
void CreateJScriptControl(ScriptControlHost& host);

}  // namespace orvane
