// The easing curves of the animation runner and of control fades, kinds 1 to 34 (linear, an
// angle interpolation, a spring, an elastic offset and thirty of Penner's curves).
#pragma once

namespace orvane {

// For a kind from 1 to 34 writes the eased value between `start` and `end` at `progress`
// (clamped to 0..1) and answers true; any other kind answers false and leaves `eased` alone.
bool ApplyEasing(int kind, double start, double end, double progress, double& eased);

// Penner's bounce-out from `start` by `change` at progress x.
double BounceOut(double start, double change, double x);

}  // namespace orvane
