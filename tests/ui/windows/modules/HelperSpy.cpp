// A native library with the element factory and the element links only: it makes an element of
// kind "53", accepts every link, and keeps the values of every call.
#include <array>
#include <cstring>
#include <vector>

#include "runtime/OrvaneRuntime.h"

namespace {

// {ordinal, first value, second value, third value}.
std::vector<std::array<OrvWord, 4>> calls;
int helperElement;

OrvWord CreateElement(const char* kindName, int32_t* classId) {
    const bool helper = kindName && std::strcmp(kindName, "53") == 0;
    const OrvWord element = helper ? reinterpret_cast<OrvWord>(&helperElement) : 0;
    calls.push_back({3, element, 0, 0});
    if (helper && classId) *classId = 53;
    return element;
}

void DestroyObject(OrvWord element) {
    calls.push_back({4, element, 0, 0});
}

int32_t Link(OrvWord a, OrvWord b, OrvWord number) {
    calls.push_back({5, a, b, number});
    return 1;
}

int32_t Unlink(OrvWord a, OrvWord number) {
    calls.push_back({6, a, number, 0});
    return 1;
}

}  // namespace

extern "C" {

// The values of call `index` (4 words) into `out`; false past the last call.
__attribute__((visibility("default"))) bool SpiedHelperCall(int index, OrvWord* out) {
    if (index < 0 || index >= int(calls.size())) return false;
    for (std::size_t i = 0; i < 4; ++i) out[i] = calls[index][i];
    return true;
}

__attribute__((visibility("default"))) void ForgetHelperCalls() {
    calls.clear();
}

extern __attribute__((visibility("default"))) const OrvOrdinalTable OrvaneOrdinalTable = {
    3,
    4,
    {reinterpret_cast<const void*>(&CreateElement), reinterpret_cast<const void*>(&DestroyObject),
     reinterpret_cast<const void*>(&Link), reinterpret_cast<const void*>(&Unlink)}};
}
