// Cursors by the system cursor ids the toolkit's settings use (32512 the arrow, 32513 the
// I-beam, 32649 the hand ...).
#pragma once

#include <cstdint>
#include <string>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr std::int32_t kCursorArrow = 32512;
inline constexpr std::int32_t kCursorIBeam = 32513;
inline constexpr std::int32_t kCursorHand = 32649;

// The shared system cursor of an id; none for an id the system does not have.
winsys::CursorId LoadCursorById(std::int32_t id);
// The cursor of a .cur (or .ico) file's first entry; none for a file that cannot be read or is
// no such file. A file's cursor is made once and kept for the run, as the system cursors are, so
// controls that name the same file share it and none is destroyed while it may show.
winsys::CursorId LoadCursorFromFile(const std::string& path);

}  // namespace orvane
