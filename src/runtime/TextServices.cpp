#include "runtime/TextServices.h"

#include "runtime/textengine/TextHostAbi.h"

namespace orvane::runtime {

// The control word is the Edit's host object: its first word points at its OrvTextHostClass
// (runtime/textengine/TextHostAbi.h). Both words receive the text-services object.
bool CreateTextHost(OrvWord control, OrvWord* textHost, OrvWord* textServices) {
    return textengine::CreateTextEngine(control, textHost, textServices);
}

void ReleaseTextHost(OrvWord textHost, OrvWord textServices) {
    textengine::ReleaseTextEngine(textHost, textServices);
}

}  // namespace orvane::runtime
