/*
 * Implements the host on a shared ScriptControl that CreateJScriptControl builds. Each public
 * method that touches the engine goes through Use, which checks the control and its language, runs
 * the call and copies the engine's error into the control. The property methods that need no
 * engine read or set fields of the control directly, and answer their empty value when no control
 * exists.
 */
#include "data/ScriptControlHost.h"

#include <vector>

#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// A script control stops a call after ten seconds unless told otherwise.
constexpr int kDefaultTimeout = 10000;

bool RunsJScript(const std::string& language) {
    return text::EqualsIgnoreAsciiCase(language, "JScript");
}

}  // namespace

// Result{} is the failure answer: false for ExecuteStatement and an empty string for Eval and Run.
// The error is taken from the engine after every call, so it describes only the most recent one.
template <typename Call>
auto ScriptControlHost::Use(Call call) -> decltype(call(std::declval<script::Engine&>())) {
    using Result = decltype(call(std::declval<script::Engine&>()));
    if (!control_) return Result{};
    if (!RunsJScript(control_->language)) {
        // Only the JScript engine exists here.
        control_->error = "the script language \"" + control_->language + "\" is not available";
        return Result{};
    }
    Result result = call(control_->engine);
    control_->error = control_->engine.Error();
    return result;
}

bool ScriptControlHost::ExecuteStatement(std::string_view code) {
    return Use([&](script::Engine& engine) { return engine.Execute(code); });
}

std::string ScriptControlHost::Eval(std::string_view expression) {
    return Use([&](script::Engine& engine) { return engine.Eval(expression).value_or(""); });
}

void ScriptControlHost::Reset() {
    if (!control_) return;
    control_->engine.Reset();
    control_->error.clear();
}

std::string ScriptControlHost::GetError() const {
    return control_ ? control_->error : "the script control has not been created";
}

std::string ScriptControlHost::Run(std::string_view name, std::optional<Argument> a1,
                                   std::optional<Argument> a2, std::optional<Argument> a3,
                                   std::optional<Argument> a4, std::optional<Argument> a5,
                                   std::optional<Argument> a6) {
    std::vector<Argument> args;
    // Collection stops at the first missing argument: with a1, a2 and a4 given, only a1 and a2 are
    // passed.
    for (auto* arg : {&a1, &a2, &a3, &a4, &a5, &a6}) {
        if (!*arg) break;
        args.push_back(std::move(**arg));
    }
    return Use([&](script::Engine& engine) { return engine.Run(name, args).value_or(""); });
}

std::string ScriptControlHost::Language(int kind) {
    if (!control_) return {};
    const char* chosen = kind == 0 ? "JScript" : kind == 1 ? "vbs" : nullptr;
    // Choosing the current language again keeps the engine and its code. Kind 1 selects a language
    // that Use refuses, so later engine calls answer empty and record the not-available error.
    if (chosen && control_->language != chosen) {
        // A control that changes its language starts over with an empty engine.
        control_->language = chosen;
        control_->engine.Reset();
    }
    return control_->language;
}

int ScriptControlHost::Timeout(std::optional<int> milliseconds) {
    if (!control_) return 0;
    // Leaving the argument out removes the limit rather than keeping the current one. The answer
    // is the limit as the engine reports it back.
    control_->engine.SetTimeout(milliseconds.value_or(script::kNoTimeLimit));
    return control_->engine.Timeout();
}

int ScriptControlHost::State(std::optional<int> state) {
    if (!control_) return 0;
    if (state) control_->state = *state;
    return control_->state;
}

bool ScriptControlHost::AllowUI(std::optional<bool> allow) {
    if (!control_) return false;
    if (allow) control_->allowUI = *allow;
    return control_->allowUI;
}

std::int64_t ScriptControlHost::SitehWnd(std::optional<std::int64_t> window) {
    if (!control_) return 0;
    if (window) control_->siteWindow = *window;
    return control_->siteWindow;
}

void ScriptControlHost::AddCode(std::string_view code) {
    // Runs the code like ExecuteStatement and drops the success flag; the failure is still
    // recorded for GetError.
    Use([&](script::Engine& engine) { return engine.Execute(code); });
}

void CreateJScriptControl(ScriptControlHost& host) {
    host.control_ = std::make_shared<ScriptControl>();
    host.control_->engine.SetTimeout(kDefaultTimeout);
}

}  // namespace orvane
