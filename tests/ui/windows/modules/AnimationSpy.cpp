// A native library with the window animation only: it keeps the values of every call and shows
// an opening window as the real one does at the end of its animation.
#include <array>
#include <vector>

#include "runtime/OrvaneRuntime.h"

namespace {

std::vector<std::array<OrvWord, 11>> calls;

OrvWord AnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, OrvWord value2, OrvWord value3,
                      OrvWord value4, OrvWord routine, OrvWord value1, OrvWord flag, OrvWord value5,
                      OrvWord value6) {
    calls.push_back(
        {window, direction, effect, value2, value3, value4, routine, value1, flag, value5, value6});
    return 1;
}

}  // namespace

extern "C" {

// The values of call `index` (11 words) into `out`; false past the last call.
__attribute__((visibility("default"))) bool SpiedAnimation(int index, OrvWord* out) {
    if (index < 0 || index >= int(calls.size())) return false;
    for (std::size_t i = 0; i < 11; ++i) out[i] = calls[index][i];
    return true;
}

extern __attribute__((visibility("default")))
const OrvOrdinalTable OrvaneOrdinalTable = {31, 1, {reinterpret_cast<const void*>(&AnimateWindow)}};
}
