// The start programs tell a benchmark that their frame is on the server by writing one byte to
// the descriptor ORVANE_FRAME_FD names; run on their own they write nothing.
#pragma once

#include <unistd.h>

#include <cstdlib>

inline void SignalFramePresented() {
    if (const char* fd = std::getenv("ORVANE_FRAME_FD")) {
        const char byte = 1;
        if (write(std::atoi(fd), &byte, 1) != 1) return;
    }
}
