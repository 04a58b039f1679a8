// Between X keysyms and the virtual-key codes of the window system.
#pragma once

#include <cstdint>

namespace orvane::winsys::x11 {

// The virtual key of a keysym as an unshifted key gives it (0 for none).
int VirtualKeyFromKeysym(unsigned long keysym);
// A keysym that produces the virtual key (0 for none); hot keys are grabbed by it.
unsigned long KeysymFromVirtualKey(int virtualKey);

}  // namespace orvane::winsys::x11
