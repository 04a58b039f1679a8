// The frame loop that runs an animation frame by frame: it waits one interval at a time while
// the thread's windows keep working, eases the value of the frame and hands it to the
// animation's per-frame callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace orvane {

// What the per-frame callback receives.
struct AnimationFrame {
    std::intptr_t context = 0;
    double progress = 0;
    double eased = 0;
    std::int32_t frameCount = 0;
    std::int32_t frameIndex = 0;       // 1-based
    std::int32_t* stopFlag = nullptr;  // setting it nonzero ends the run after this frame
    std::intptr_t value1 = 0;
    std::intptr_t value2 = 0;
};

using AnimationCallback = std::function<void(const AnimationFrame&)>;

// One animation: easing kind (ApplyEasing numbering), total and interval in milliseconds, the
// callback with its context and two values passed through, start and end value.
struct AnimationRecord {
    std::int32_t easing = 0;
    std::int32_t total = 0;
    std::int32_t interval = 0;
    AnimationCallback callback = {};
    std::intptr_t context = 0;
    std::intptr_t value1 = 0;
    std::intptr_t value2 = 0;
    double start = 0;
    double end = 0;
};

// ORVANE_NO_ANIMATIONS=1 (tests): every animation, fade and ripple shows its last frame at once.
bool AnimationsSwitchedOff();

// Runs total / interval frames (truncated; none when either is not positive). Answers 1 when
// a frame reached progress 1 or the callback set the stop flag, otherwise the frame count.
// An easing kind outside 1..34 drives a single frame with progress 1 and an unchanged value.
std::int32_t RunAnimation(const AnimationRecord& animation);

// The entry handed to the toolkit's runtime: a given record takes the place of the values and
// is released here.
std::int32_t RunAnimationCallback(std::unique_ptr<AnimationRecord> record, const AnimationRecord& values);

// Calls the callback with the frame; an empty callback is not called.
void InvokeAnimationCallback(const AnimationCallback& callback, const AnimationFrame& frame);

// Waits that long while processing the calling thread's messages.
void SleepPumpingMessages(std::int64_t microseconds);

}  // namespace orvane
