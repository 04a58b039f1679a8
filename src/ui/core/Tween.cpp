/*
 * Computes the easing curves and drives a tween on a thread timer. EaseValue clamps progress to
 * 0..1 and maps a kind number onto one of nine Penner families (three forms each), the three
 * elastic forms or three single curves. Tween::Tick advances progress by a fixed step on each
 * timer fire and passes EaseValue's result to the step callback; at the end it passes the exact
 * end value and then calls the done callback. SetInterval owns the timer: it kills any earlier one
 * and starts a new one only when a timer routine is set, so SetTimerRoutine must come before Start
 * for any tick to happen.
 */
#include "ui/core/Tween.h"

#include <cmath>

#include "platform/winsys/Timer.h"
#include "ui/core/CurveMath.h"

namespace orvane {

namespace {

using namespace curve;

constexpr double kBack = 1.70158;
constexpr double kBackInOut = 2.5949095;

// Penner's families, three kinds each: in, out, in-out. b = from, c = change.
double Family(int family, int form, double b, double c, double t) {
    // From the midpoint on, Reaches(2t - 1, 0) picks the in-out form's second branch; t2 rescales
    // t to 0..2 for those branches.
    const bool secondHalf = Reaches(2 * t - 1, 0);
    const double t2 = 2 * t;
    // EaseValue passes family (kind - 1) / 3 and form (kind - 1) % 3: form 0 is in, 1 is out and 2
    // is in-out. Example: kind 5 gives family 1 (cubic) and form 1 (out).
    switch (family) {
        case 0:  // quadratic
            if (form == 0) return b + c * t * t;
            if (form == 1) return b - c * t * (t - 2);
            // At t = 1, t2 is 2, so (1)(-1) - 1 = -2 and the result is b - c/2 * (-2) = b + c, the
            // end value.
            if (secondHalf) return b - c / 2 * ((t2 - 1) * (t2 - 3) - 1);
            return b + c / 2 * t2 * t2;
        case 1:  // cubic
            if (form == 0) return b + c * t * t * t;
            if (form == 1) return b + c * (std::pow(t - 1, 3) + 1);
            if (secondHalf) return b + c / 2 * (std::pow(t2 - 2, 3) + 2);
            return b + c / 2 * std::pow(t2, 3);
        case 2:  // quartic
            if (form == 0) return b + c * std::pow(t, 4);
            if (form == 1) return b - c * (std::pow(t - 1, 4) - 1);
            if (secondHalf) return b - c / 2 * (std::pow(t2 - 2, 4) - 2);
            return b + c / 2 * std::pow(t2, 4);
        case 3:  // quintic
            if (form == 0) return b + c * std::pow(t, 5);
            if (form == 1) return b + c * (std::pow(t - 1, 5) + 1);
            if (secondHalf) return b + c / 2 * (std::pow(t2 - 2, 5) + 2);
            return b + c / 2 * std::pow(t2, 5);
        case 4:  // sine
            // At t = 0, cos(0) is 1 and this gives b; at t = 1, cos(pi/2) is 0 and it gives b + c.
            if (form == 0) return b + c - c * std::cos(t * kPi / 2);
            if (form == 1) return b + c * std::sin(t * kPi / 2);
            // The in-out sine has no halves: one cosine covers the whole run, giving b + c/2 at t
            // = 0.5.
            return b - c / 2 * (std::cos(kPi * t) - 1);
        case 5:  // exponential, without end-point cases
            // At t = 0 this gives b + c/1024 rather than b; Tick sets the exact end value itself
            // when progress reaches 1.
            if (form == 0) return b + c * std::pow(2, 10 * (t - 1));
            if (form == 1) return b + c * (1 - std::pow(2, -10 * t));
            if (secondHalf) return b + c / 2 * (2 - std::pow(2, -10 * (t2 - 1)));
            return b + c / 2 * std::pow(2, 10 * (t2 - 1));
        case 6:  // circular
            if (form == 0) return b - c * (Root(1 - t * t) - 1);
            if (form == 1) return b + c * Root(1 - (t - 1) * (t - 1));
            if (secondHalf) return b + c / 2 * (Root(1 - (t2 - 2) * (t2 - 2)) + 1);
            return b - c / 2 * (Root(1 - t2 * t2) - 1);
        case 7:  // bounce
            // The bounce helpers take an end value rather than a change, hence b + c; the in-out
            // halves use 0..c and add b afterwards.
            if (form == 0) return EaseInBounce(b, b + c, t);
            if (form == 1) return EaseOutBounce(b, b + c, t);
            if (Reaches(t, 0.5)) return EaseOutBounce(0, c, 2 * t - 1) * 0.5 + c * 0.5 + b;
            return EaseInBounce(0, c, 2 * t) * 0.5 + b;
        // Reached only by family 8, kinds 25..27, since EaseValue passes no family above 8.
        default: {  // back
            // The in form dips below b before rising; the in-out form uses the larger kBackInOut
            // in both halves.
            if (form == 0) return b + c * t * t * ((kBack + 1) * t - kBack);
            if (form == 1) {
                const double u = t - 1;
                return b + c * (u * u * ((kBack + 1) * u + kBack) + 1);
            }
            if (secondHalf) {
                const double u = t2 - 2;
                return b + c / 2 * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
            }
            return b + c / 2 * t2 * t2 * ((kBackInOut + 1) * t2 - kBackInOut);
        }
    }
}

double Elastic(int form, double from, double to, double d, double t) {
    // Both end points are returned exactly; the in-out form compares 2t with 2 rather than t with
    // 1.
    if (Near(t, 0)) return from;
    if (form == 2 ? Near(2 * t, 2) : Near(t, 1)) return to;
    if (form == 0) return from - d * std::pow(2, 10 * (t - 1)) * ElasticWave(t - 1);
    if (form == 1) return to + d * std::pow(2, -10 * t) * ElasticWave(t);
    // u runs from -1 to 1: from the midpoint on, the out half settles on `to`, and before it the
    // in half leaves `from`, each at half amplitude.
    const double u = 2 * t - 1;
    if (u >= -kTolerance) return to + 0.5 * d * std::pow(2, -10 * u) * ElasticWave(u);
    return from - 0.5 * d * std::pow(2, 10 * u) * ElasticWave(u);
}

// Treats the values as degrees and turns the short way round. Example: from 350 to 10, d is -340,
// so the result is 350 + 20t, which ends at 370 and is not wrapped back to 10.
double ShortestTurn(double from, double to, double t) {
    const double d = to - from;
    // Example: from 10 to 350, d is 340, so the result is 10 - 20t, which ends at -10.
    if (d > 180 + kTolerance) return from - (360 - to + from) * t;
    if (d < -180 - kTolerance) return from + (360 - from + to) * t;
    return from + d * t;
}

}  // namespace

// atan(x / sqrt(1 - x*x)) equals the arc sine inside -1..1; the ends are answered directly because
// the division there is by zero, and values just outside within the tolerance clamp to plus or
// minus pi/2.
double ArcSine(double x) {
    if (x < -1 - kTolerance || x > 1 + kTolerance) return 0;
    if (x >= 1) return kPi / 2;
    if (x <= -1) return -kPi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

// Four parabolic arcs split at 1/2.75, 2/2.75 and 2.5/2.75; each later arc shifts p to its own
// centre and adds that arc's lowest height. Example: p = 1 takes the last arc with p = 0.125/2.75,
// where 7.5625 p*p is 0.015625, plus 0.984375 gives exactly `to`.
double EaseOutBounce(double from, double to, double p) {
    const double d = to - from;
    auto below = [](double v, double threshold) { return !Reaches(v, threshold); };
    if (below(p, 1 / 2.75)) return from + d * 7.5625 * p * p;
    if (below(p, 2 / 2.75)) {
        p -= 1.5 / 2.75;
        return from + d * (7.5625 * p * p + 0.75);
    }
    if (below(p, 2.5 / 2.75)) {
        p -= 2.25 / 2.75;
        return from + d * (7.5625 * p * p + 0.9375);
    }
    p -= 2.625 / 2.75;
    return from + d * (7.5625 * p * p + 0.984375);
}

// Mirrors the out-bounce in time and value: p = 0 gives from + (d - d) = from, and p = 1 gives
// from + d = to.
double EaseInBounce(double from, double to, double p) {
    const double d = to - from;
    return from + (d - EaseOutBounce(0, d, 1 - p));
}

double EaseValue(double t, double from, double to, std::int32_t kind) {
    // Only values beyond the tolerance are clamped; values just outside 0..1 within it pass
    // through unchanged.
    if (t < -kTolerance) t = 0;
    if (t - 1 > kTolerance) t = 1;
    const double d = to - from;
    if (kind >= 1 && kind <= 27) return Family((kind - 1) / 3, (kind - 1) % 3, from, d, t);
    if (kind >= 28 && kind <= 30) return Elastic(kind - 28, from, to, d, t);
    switch (kind) {
        case 31:
            return ShortestTurn(from, to, t);
        case 32:
            // At t = 0 the bracket is 0 and this gives from; at t = 1 the sine term is multiplied
            // by 0 and the factor is 1, giving to; in between, the wobble fades with (1 - t)^2.2.
            return from + d * (t + std::sin(t * (2.5 * t * t * t + 0.2) * kPi) * std::pow(1 - t, 2.2)) *
                              (1 + 1.2 * (1 - t));
        case 33:
            // Answers 0 at both ends rather than from or to; since ArcSine(0) is 0, the phase term
            // drops out and the value is `to` scaled by a decaying sine, whatever `from` is.
            if (Near(t, 0) || Near(t, 1)) return 0;
            return to * std::pow(2, -10 * t) * std::sin((t - 0.3 / kTwoPi * ArcSine(0)) * kTwoPi / 0.3);
        // Kind 0, negative kinds and kinds above 33 all land here.
        default:
            return 0;
    }
}

// The new tween starts with timerId_ and interval_ at 0, so the SetInterval call in CopyFields
// starts a fresh timer rather than sharing the source's.
Tween::Tween(const Tween& other) {
    CopyFields(other);
}

Tween& Tween::operator=(const Tween& other) {
    if (this != &other) {
        // Stopping the timer and zeroing interval_ first keeps SetInterval in CopyFields from
        // returning early when both intervals are equal, and leaves no earlier timer running.
        StopTimer();
        interval_ = 0;
        CopyFields(other);
    }
    return *this;
}

Tween::~Tween() {
    // The routine the timer calls is bound to this tween, so the timer is stopped before the tween
    // goes.
    StopTimer();
}

void Tween::CopyFields(const Tween& other) {
    from_ = other.from_;
    to_ = other.to_;
    progress_ = other.progress_;
    easing_ = other.easing_;
    duration_ = other.duration_;
    tickCallback_ = other.tickCallback_;
    doneCallback_ = other.doneCallback_;
    value_ = other.value_;
    // The source's routine ticks the source: the copy's must tick the copy.
    timerRoutine_ = other.timerRoutine_ ? BuildMethodThunk<&Tween::Tick>(this) : MethodThunk();
    // Only a running source gives the copy a timer; the copy runs at the same interval from the
    // same progress.
    if (other.interval_ != 0) SetInterval(other.interval_);
}

void Tween::StopTimer() {
    // An empty window id matches the thread timers that SetThreadTimer makes.
    if (timerId_ != 0) winsys::KillTimer({}, timerId_);
    timerId_ = 0;
}

bool Tween::Start(std::int32_t from, std::int32_t to, std::int32_t easing, StepCallback tick,
                  DoneCallback done, std::int32_t interval, std::int32_t duration) {
    if (interval == 0 || interval_ != 0) return false;
    doneCallback_ = {};
    // Progress and value restart at 0; Value() answers 0, not `from`, until the first tick.
    progress_ = 0;
    value_ = 0;
    from_ = from;
    to_ = to;
    tickCallback_ = std::move(tick);
    doneCallback_ = std::move(done);
    easing_ = easing;
    duration_ = duration;
    // The timer starts last, so the first tick sees every field of the new run.
    SetInterval(interval);
    return true;
}

void Tween::Tick() {
    // Example: a duration of 400 adds 0.025 per tick, so 40 ticks reach the end whatever the timer
    // interval is; the percent passed may exceed 100 when the last step overshoots.
    progress_ += 10.0 / duration_;
    if (progress_ - 1 >= -kTolerance) {
        // The timer is stopped before the callbacks run, so interval_ is 0 again and a callback's
        // Start call is accepted.
        SetInterval(0);
        value_ = to_;
        // Copies: a callback may start this tween again.
        const StepCallback tick = tickCallback_;
        const DoneCallback done = doneCallback_;
        if (tick) tick(value_, progress_ * 100);
        if (done) done();
        return;
    }
    // Mid-run the value follows the curve; an easing kind outside 1..33 gives 0.
    value_ = EaseValue(progress_, from_, to_, easing_);
    if (const StepCallback tick = tickCallback_) tick(value_, progress_ * 100);
}

void Tween::SetInterval(std::int32_t milliseconds) {
    // Asking for the running interval keeps the timer as it is, and asking for 0 when already
    // stopped does nothing.
    if (milliseconds == interval_) return;
    StopTimer();
    // Without a routine, SetInterval returns before recording the interval, so interval_ stays 0
    // and Start can be called again.
    if (!timerRoutine_) return;
    if (milliseconds != 0) {
        // The lambda holds its own copy of the routine, so a later SetTimerRoutine does not change
        // what the running timer calls.
        timerId_ =
            winsys::SetThreadTimer(static_cast<std::uint32_t>(milliseconds),
                                   [routine = timerRoutine_](winsys::WindowId, std::uint32_t, std::uintptr_t,
                                                             std::uint32_t) { routine(); });
    }
    interval_ = milliseconds;
}

// Uses only its arguments; the tween's own fields play no part.
double Tween::Ease(std::int32_t kind, double progress, double from, double to) const {
    return EaseValue(progress, from, to, kind);
}

}  // namespace orvane
