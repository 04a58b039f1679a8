// Cursors by the system cursor ids the toolkit's settings use (32512 the arrow, 32513 the
// I-beam, 32649 the hand ...).
#pragma once

#include <cstdint>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr std::int32_t kCursorArrow = 32512;
inline constexpr std::int32_t kCursorIBeam = 32513;
inline constexpr std::int32_t kCursorHand = 32649;

// The shared system cursor of an id; none for an id the system does not have.
winsys::CursorId LoadCursorById(std::int32_t id);

}  // namespace orvane
