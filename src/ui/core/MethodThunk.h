// A plain callback bound to one object's method, for services that call back without an
// object (the timer service). Each call runs the method in a freshly initialised
// floating-point environment (exceptions masked, round to nearest) and gives the caller its
// own environment back afterwards, so neither side sees the other's settings.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace orvane {

class MethodThunk {
  public:
    // The method as a plain routine: (object, arguments) -> result.
    using Method = std::intptr_t (*)(void* object, std::span<const std::intptr_t> arguments);

    // Arguments one thunk forwards at most.
    static constexpr int kMaxArguments = 128;

    MethodThunk() = default;

    explicit operator bool() const { return method_ != nullptr; }
    int ArgumentCount() const { return argumentCount_; }
    // Forwards exactly ArgumentCount() arguments (missing ones as 0, extra ones dropped) and
    // answers the method's result; an empty thunk answers 0.
    std::intptr_t operator()(std::span<const std::intptr_t> arguments = {}) const;

  private:
    friend MethodThunk BuildMethodThunk(void* object, Method method, int argumentCount);
    void* object_ = nullptr;
    Method method_ = nullptr;
    int argumentCount_ = 0;
};

// An empty thunk when the method is missing or the argument count lies outside 0..128. The
// thunk stays valid while the object lives at the same address.
MethodThunk BuildMethodThunk(void* object, MethodThunk::Method method, int argumentCount = 0);

// The same for a member function: BuildMethodThunk<&Tween::Tick>(&tween). The member takes
// no argument or the argument span, and answers nothing or an integer.
template <auto Member, typename T>
MethodThunk BuildMethodThunk(T* object, int argumentCount = 0) {
    MethodThunk::Method method = [](void* self, std::span<const std::intptr_t> arguments) -> std::intptr_t {
        T* target = static_cast<T*>(self);
        if constexpr (std::is_invocable_v<decltype(Member), T*, std::span<const std::intptr_t>>) {
            using R = std::invoke_result_t<decltype(Member), T*, std::span<const std::intptr_t>>;
            if constexpr (std::is_void_v<R>) {
                (target->*Member)(arguments);
                return 0;
            } else {
                return static_cast<std::intptr_t>((target->*Member)(arguments));
            }
        } else {
            using R = std::invoke_result_t<decltype(Member), T*>;
            if constexpr (std::is_void_v<R>) {
                (target->*Member)();
                return 0;
            } else {
                return static_cast<std::intptr_t>((target->*Member)());
            }
        }
    };
    return BuildMethodThunk(object, method, argumentCount);
}

}  // namespace orvane
