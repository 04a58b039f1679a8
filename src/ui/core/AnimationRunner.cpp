/*
 * Runs an animation record frame by frame. RunAnimation divides the total by the interval, sleeps
 * one interval per frame while the thread's messages keep being processed, eases the progress, and
 * hands each frame to the callback through InvokeAnimationCallback. RunAnimationCallback takes
 * ownership of an optional record and runs it instead of the passed values. When
 * AnimationsSwitchedOff holds, only the final frame is delivered, at once.
 */
#include "ui/core/AnimationRunner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/winsys/Loop.h"
#include "ui/core/Easing.h"

namespace orvane {

bool AnimationsSwitchedOff() {
    const char* off = std::getenv("ORVANE_NO_ANIMATIONS");
    return off && std::string_view(off) == "1";
}

std::int32_t RunAnimation(const AnimationRecord& animation) {
    // No frame for a non-positive interval or total: nothing to divide by, nothing to run.
    if (animation.interval <= 0 || animation.total <= 0) return 0;
    // Example: total 300 and interval 16 give 18.75, truncated to 18 frames; the last frame then
    // reaches progress 288 / 300 = 0.96, so the loop ends by count and answers 18 rather than 1.
    const double frames = std::trunc(static_cast<double>(animation.total) / animation.interval);
    const auto frameCount = static_cast<std::int32_t>(
        std::min(frames, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    double eased = 0;
    std::int32_t stop = 0;
    // Switched off, there is one call with progress 1, the frame index equal to the frame count
    // and the eased end value; it answers 1 without sleeping.
    if (AnimationsSwitchedOff()) {
        ApplyEasing(animation.easing, animation.start, animation.end, 1.0, eased);
        InvokeAnimationCallback(animation.callback, {animation.context, 1.0, eased, frameCount, frameCount,
                                                     &stop, animation.value1, animation.value2});
        return 1;
    }
    for (std::int32_t i = 1; i <= frameCount; ++i) {
        // The interval is in milliseconds; it is widened to 64 bits before the multiplication by
        // 1000, so a large interval cannot overflow 32 bits.
        SleepPumpingMessages(static_cast<std::int64_t>(animation.interval) * 1000);
        double progress = static_cast<double>(i) * animation.interval / animation.total;
        // An easing kind that ApplyEasing rejects forces progress 1, which ends the run after this
        // single frame.
        if (!ApplyEasing(animation.easing, animation.start, animation.end, progress, eased)) progress = 1.0;
        InvokeAnimationCallback(animation.callback, {animation.context, progress, eased, frameCount, i, &stop,
                                                     animation.value1, animation.value2});
        // The stop flag is read after the callback, so a callback can end the run on its own
        // frame.
        if (std::fabs(progress - 1) <= 1e-7 || stop != 0) return 1;
    }
    return frameCount;
}

std::int32_t RunAnimationCallback(std::unique_ptr<AnimationRecord> record, const AnimationRecord& values) {
    if (!record) return RunAnimation(values);
    // The record is moved into a local and freed before the run, so the heap record never outlives
    // this call.
    const AnimationRecord taken = std::move(*record);
    record.reset();
    return RunAnimation(taken);
}

void InvokeAnimationCallback(const AnimationCallback& callback, const AnimationFrame& frame) {
    if (callback) callback(frame);
}

void SleepPumpingMessages(std::int64_t microseconds) {
    if (microseconds <= 0) return;
    winsys::SleepPumping(std::chrono::microseconds(microseconds));
}

}  // namespace orvane
