/*
 * Builds thunks bound to an object and calls them with a fixed-size argument list.
 */
#include "ui/core/MethodThunk.h"

#include <cfenv>
#include <vector>

namespace orvane {

MethodThunk BuildMethodThunk(void* object, MethodThunk::Method method, int argumentCount) {
    MethodThunk thunk;
    if (!method || argumentCount < 0 || argumentCount > MethodThunk::kMaxArguments) return thunk;
    thunk.object_ = object;
    thunk.method_ = method;
    thunk.argumentCount_ = argumentCount;
    return thunk;
}

std::intptr_t MethodThunk::operator()(std::span<const std::intptr_t> arguments) const {
    if (!method_) return 0;
    // Sized to ArgumentCount() and zero-filled, so the method gets exactly that many arguments.
    std::vector<std::intptr_t> forwarded(static_cast<std::size_t>(argumentCount_), 0);
    for (std::size_t i = 0; i < forwarded.size() && i < arguments.size(); ++i) forwarded[i] = arguments[i];
    std::fenv_t caller;
    // The caller's environment is saved before the default one goes in, and is restored after the
    // method returns.
    std::fegetenv(&caller);
    std::fesetenv(FE_DFL_ENV);
    const std::intptr_t result = method_(object_, forwarded);
    std::fesetenv(&caller);
    return result;
}

}  // namespace orvane
