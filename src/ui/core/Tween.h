// A value driven from a start to an end value over a duration along one of 33 easing curves
// (their own numbering, apart from ApplyEasing's), on a thread timer of the calling thread,
// with each step handed to a routine of the program.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/core/MethodThunk.h"

namespace orvane {

class Tween {
  public:
    using StepCallback = std::function<void(double value, double percent)>;
    using DoneCallback = std::function<void()>;

    Tween() = default;
    // A copy takes the fields; it gets a timer routine bound to itself and, when the source
    // runs, a timer of its own. Releasing either never stops the other.
    Tween(const Tween& other);
    Tween& operator=(const Tween& other);
    // Releasing stops the timer.
    ~Tween();

    // The routine the timer calls (a thunk of Tick on this tween, made once when the tween is
    // set up); without one the tween starts but never ticks.
    void SetTimerRoutine(MethodThunk routine) { timerRoutine_ = std::move(routine); }
    const MethodThunk& TimerRoutine() const { return timerRoutine_; }

    // False when `interval` is 0 or the tween runs; otherwise starts from `from` towards `to`.
    bool Start(std::int32_t from, std::int32_t to, std::int32_t easing = 1, StepCallback tick = {},
               DoneCallback done = {}, std::int32_t interval = 10, std::int32_t duration = 400);
    // One timer step: progress grows by 10 / duration (a 10 ms step whatever the interval).
    void Tick();
    // Restarts the timer with `milliseconds`; 0 stops the tween.
    void SetInterval(std::int32_t milliseconds);

    std::int32_t Interval() const { return interval_; }
    std::uintptr_t TimerId() const { return timerId_; }
    const StepCallback& TickCallback() const { return tickCallback_; }
    double Value() const { return value_; }
    double Ease(std::int32_t kind, double progress, double from, double to) const;

  private:
    void CopyFields(const Tween& other);
    void StopTimer();

    std::uintptr_t timerId_ = 0;
    std::int32_t interval_ = 0;
    MethodThunk timerRoutine_;
    std::int32_t from_ = 0;
    std::int32_t to_ = 0;
    double progress_ = 0;
    std::int32_t easing_ = 1;
    std::int32_t duration_ = 400;
    StepCallback tickCallback_;
    DoneCallback doneCallback_;
    double value_ = 0;
};

// The tween's curves: `kind` 1..33 at progress t (clamped to 0..1) between from and to; any
// other kind answers 0.
double EaseValue(double t, double from, double to, std::int32_t kind);
double EaseInBounce(double from, double to, double progress);
double EaseOutBounce(double from, double to, double progress);
// The arc sine in radians; 0 for x outside -1..1 by more than the tolerance.
double ArcSine(double x);

}  // namespace orvane
