#include "ProgramIcons.h"

namespace orvane::pictures {

// Searches the embedded icons in order and returns a pointer to the first one of the matching
// size, or null.
const ProgramIcon* FindProgramIcon(int size) {
    for (const ProgramIcon& icon : AllProgramIcons()) {
        if (icon.size == size) return &icon;
    }
    return nullptr;
}

}  // namespace orvane::pictures
