// Entry points of a library opened with dlopen, typed as the library's own header declares them.
// Header only: the runtime's shared object uses it without linking the platform layer.
#pragma once

#include <dlfcn.h>

namespace orvane::process {

// Sets `out` to the entry point `name` of `library`; false (and `out` null) when it has none.
template <typename Function>
bool ResolveSymbol(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace orvane::process
