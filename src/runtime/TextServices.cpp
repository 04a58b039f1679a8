#include "runtime/TextServices.h"

namespace orvane::runtime {

// The edit engine joins here; until then no text host is made.
bool CreateTextHost(OrvWord, OrvWord*, OrvWord*) {
    return false;
}

void ReleaseTextHost(OrvWord, OrvWord) {}

}  // namespace orvane::runtime
