// A JavaScript engine for small pieces of script: add code, run statements, evaluate
// expressions and call global functions by name.
//
// Built on duktape. The engine has no I/O bindings (no files, network, processes or timers):
// scripts compute over the values they are given. Each engine owns one heap; it belongs to the
// thread that uses it. Texts are UTF-8 at this interface.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvane::script {

inline constexpr int kNoTimeLimit = -1;

// An argument handed to a script function: a boolean, a number or a text.
class Value {
  public:
    Value(bool value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : value_(static_cast<double>(value)) {}
    Value(double value) : value_(value) {}
    Value(std::string value) : value_(std::move(value)) {}
    Value(std::string_view value) : value_(std::string(value)) {}
    Value(const char* value) : value_(std::string(value)) {}

    const std::variant<bool, double, std::string>& get() const { return value_; }

  private:
    std::variant<bool, double, std::string> value_;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs code as global code: its functions and variables become globals that later calls
    // see. False when it does not compile or throws.
    bool Execute(std::string_view code);
    // The value of an expression (or of the last statement) as text; undefined and null give
    // "". nullopt on failure.
    std::optional<std::string> Eval(std::string_view expression);
    // Calls the global function `name` with the arguments; the result as Eval gives it.
    std::optional<std::string> Run(std::string_view name, std::span<const Value> args = {});
    // Throws the heap away and starts an empty one: added code and globals are gone.
    void Reset();

    // The failure text of the last call ("SyntaxError: ..."); empty after a call that succeeded.
    const std::string& Error() const;

    // Each call may run this long before it is stopped with an error; kNoTimeLimit (any
    // negative value) lets it run without a limit.
    void SetTimeout(int milliseconds);
    int Timeout() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::script
