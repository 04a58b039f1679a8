// The drawing layer's fontconfig configuration (the system's with the program's aliases), which a
// program may start loading on a thread before it opens its display: reading and parsing the
// system's configuration files takes a few milliseconds that would otherwise fall on the start's
// critical path when the first control measures its font.
#pragma once

typedef struct _FcConfig FcConfig;

namespace orvane::gfx {

// Starts loading the configuration on a thread of its own, once per process, unless the drawing
// layer has already made it or the process may run on one processor only. The first user of
// fontconfig or of a Pango font map waits for it (the runtime's through WaitForFontConfiguration).
// Without this call the configuration is made on first use, as before.
void StartFontConfiguration();

// The configuration, with a reference the drawing layer keeps: waits for the load started early,
// or loads it now when none was started.
FcConfig* DrawingFontConfiguration();

}  // namespace orvane::gfx
