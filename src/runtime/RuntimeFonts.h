// The runtime's fonts: one fontconfig configuration (the system's plus the program's alias file,
// so "微软雅黑" and the other Windows names draw as the program draws them) and one Pango context
// over it with grayscale antialiasing, on the drawing layer's font map when the program lent it on
// this thread (then FontLock() is that map's lock). Everything that touches them holds FontLock().
#pragma once

#include <mutex>

typedef struct _PangoContext PangoContext;

namespace orvane::runtime {

std::recursive_mutex& FontLock();
// Made on first use and kept for the life of the process.
PangoContext* TextContext();

}  // namespace orvane::runtime
