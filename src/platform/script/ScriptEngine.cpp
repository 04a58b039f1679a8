#include "platform/script/ScriptEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "duktape.h"
#include "platform/script/Cesu8.h"

namespace orvane::script {
namespace {

using Clock = std::chrono::steady_clock;

// What the engine's execution-time check reads; it is the heap's user data.
struct HeapClock {
    std::optional<Clock::time_point> deadline;
};

[[noreturn]] void OnFatal(void*, const char* message) {
    // Every call runs protected, so this is reached only on an internal failure of the engine
    // (such as memory exhausted while throwing); the heap can't be used any further.
    std::fprintf(stderr, "script engine: fatal error: %s\n", message ? message : "");
    std::abort();
}

}  // namespace
}  // namespace orvane::script

extern "C" int orvane_script_exec_timeout(void* udata) {
    const auto* clock = static_cast<const orvane::script::HeapClock*>(udata);
    return clock && clock->deadline && orvane::script::Clock::now() >= *clock->deadline;
}

namespace orvane::script {

struct Engine::Impl {
    HeapClock clock;
    duk_context* ctx = nullptr;
    std::string error;
    int timeout = kNoTimeLimit;

    Impl() { Open(); }
    ~Impl() { Close(); }

    void Open() { ctx = duk_create_heap(nullptr, nullptr, nullptr, &clock, OnFatal); }
    void Close() {
        if (ctx) duk_destroy_heap(ctx);
        ctx = nullptr;
    }

    // Starts one call: arms the time limit. Answers false (with the error set) when there is
    // no heap.
    bool Begin() {
        if (!ctx) {
            error = "the script engine could not be started";
            return false;
        }
        clock.deadline.reset();
        if (timeout >= 0) clock.deadline = Clock::now() + std::chrono::milliseconds(timeout);
        return true;
    }

    // Ends a call whose protected step answered `rc`, leaving the value or the error on top.
    std::optional<std::string> End(duk_int_t rc) {
        std::string text = TopToText();
        duk_set_top(ctx, 0);
        clock.deadline.reset();
        if (rc != DUK_EXEC_SUCCESS) {
            error = text.empty() ? "script error" : std::move(text);
            return std::nullopt;
        }
        error.clear();
        return text;
    }

    std::string TopToText() {
        if (duk_get_top(ctx) == 0 || duk_is_undefined(ctx, -1) || duk_is_null(ctx, -1)) return {};
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(ctx, -1, &length);
        return Cesu8ToUtf8(std::string_view(text, length));
    }

    std::optional<std::string> Evaluate(std::string_view code) {
        if (!Begin()) return std::nullopt;
        const std::string cesu = Utf8ToCesu8(code);
        return End(duk_peval_lstring(ctx, cesu.data(), cesu.size()));
    }
};

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

bool Engine::Execute(std::string_view code) {
    return impl_->Evaluate(code).has_value();
}

std::optional<std::string> Engine::Eval(std::string_view expression) {
    return impl_->Evaluate(expression);
}

namespace {

// A call of a global function, with its name and texts already in the engine's encoding.
struct GlobalCall {
    std::string name;
    std::vector<std::variant<bool, double, std::string>> args;
};

// Runs inside duk_safe_call: reading the global can run script too (a getter), so the lookup
// is protected as well as the call. A script error unwinds past this frame, so it holds
// nothing that needs destroying.
duk_ret_t CallGlobal(duk_context* ctx, void* udata) {
    const GlobalCall& call = *static_cast<const GlobalCall*>(udata);
    duk_get_global_lstring(ctx, call.name.data(), call.name.size());
    if (!duk_is_callable(ctx, -1)) return duk_type_error(ctx, "%s is not a function", call.name.c_str());
    for (const auto& arg : call.args) {
        if (const bool* b = std::get_if<bool>(&arg)) {
            duk_push_boolean(ctx, *b);
        } else if (const double* n = std::get_if<double>(&arg)) {
            duk_push_number(ctx, *n);
        } else {
            const std::string& text = std::get<std::string>(arg);
            duk_push_lstring(ctx, text.data(), text.size());
        }
    }
    duk_call(ctx, static_cast<duk_idx_t>(call.args.size()));
    return 1;
}

}  // namespace

std::optional<std::string> Engine::Run(std::string_view name, std::span<const Value> args) {
    Impl& impl = *impl_;
    if (!impl.Begin()) return std::nullopt;
    GlobalCall call{Utf8ToCesu8(name), {}};
    for (const Value& arg : args) {
        auto& prepared = call.args.emplace_back(arg.get());
        if (auto* text = std::get_if<std::string>(&prepared)) *text = Utf8ToCesu8(*text);
    }
    return impl.End(duk_safe_call(impl.ctx, CallGlobal, &call, 0, 1));
}

void Engine::Reset() {
    impl_->Close();
    impl_->Open();
    impl_->error.clear();
}

const std::string& Engine::Error() const {
    return impl_->error;
}

void Engine::SetTimeout(int milliseconds) {
    impl_->timeout = milliseconds < 0 ? kNoTimeLimit : milliseconds;
}
int Engine::Timeout() const {
    return impl_->timeout;
}

}  // namespace orvane::script
