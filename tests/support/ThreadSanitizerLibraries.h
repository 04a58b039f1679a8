// Included by one source of each threaded test program that draws text.
// Pango matches fonts on a thread of its own and hands the result over through GLib's futex-based
// locks, which the thread sanitizer cannot see: the races it reports there lie inside those
// libraries, between their own threads.
#pragma once

extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so.1\nrace:libpangoft2-1.0.so.0\nrace:libglib-2.0.so.0\n";
}
