#include "platform/script/ScriptEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

    std::optional<std::string> Fail(std::string text) {
        duk_set_top(ctx, 0);
        clock.deadline.reset();
        error = std::move(text);
        return std::nullopt;
    }

    std::string TopToText() {
        if (duk_get_top(ctx) == 0 || duk_is_undefined(ctx, -1) || duk_is_null(ctx, -1)) return {};
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(ctx, -1, &length);
        return Cesu8ToUtf8(std::string_view(text, length));
    }

    void Push(const Value& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    duk_push_boolean(ctx, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    duk_push_number(ctx, v);
                } else {
                    const std::string cesu = Utf8ToCesu8(v);
                    duk_push_lstring(ctx, cesu.data(), cesu.size());
                }
            },
            value.get());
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

std::optional<std::string> Engine::Run(std::string_view name, std::span<const Value> args) {
    Impl& impl = *impl_;
    if (!impl.Begin()) return std::nullopt;
    const std::string cesuName = Utf8ToCesu8(name);
    duk_get_global_lstring(impl.ctx, cesuName.data(), cesuName.size());
    if (!duk_is_callable(impl.ctx, -1))
        return impl.Fail("TypeError: " + std::string(name) + " is not a function");
    for (const Value& arg : args) impl.Push(arg);
    return impl.End(duk_pcall(impl.ctx, static_cast<duk_idx_t>(args.size())));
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
