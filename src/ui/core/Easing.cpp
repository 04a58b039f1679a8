/*
 * Maps an easing kind from 1 to 34, a start, an end and a progress to an eased value. ApplyEasing
 * rejects other kinds, clamps the progress and hands it to Eased, whose switch holds one formula
 * per kind. Most kinds run from start at progress 0 to end at 1 through the change c = end -
 * start. Kind 4 is an offset that is 0 at both ends, and the bounce kinds share BounceOut.
 */
#include "ui/core/Easing.h"

#include <cmath>
#include <cstdint>

#include "ui/core/CurveMath.h"

namespace orvane {

namespace {

using namespace curve;

// Only progress beyond the tolerance is snapped: 1.5 becomes 1 and -0.2 becomes 0, while a value
// within kTolerance outside 0..1 passes through unchanged.
double Clamp(double t) {
    if (t < -kTolerance) return 0;
    if (t > 1 + kTolerance) return 1;
    return t;
}

double Eased(int kind, double b, double e, double t) {
    const double c = e - b;
    switch (kind) {
        case 1:
            return b + c * t;
        case 2:
            // Takes the shorter way round when the change exceeds half a turn, but does not wrap
            // the result: b 350 and e 10 give c -340, so the value runs 350 + 20t and ends at 370.
            if (c < -180 - kTolerance) return b + t * (c + 360);
            if (c > 180 + kTolerance) return b + t * (c - 360);
            return b + c * t;
        case 3:
            return b + c * (t + std::sin(kPi * t * (2.5 * t * t * t + 0.2)) * std::pow(1 - t, 2.2)) *
                           (1 + 1.2 * (1 - t));
        case 4:
            // Ignores b and scales the decaying wave by e rather than by the change, so the result
            // is an offset that is 0 at both ends.
            if (Near(t, 0) || Near(t, 1)) return 0;
            return e * std::pow(2, -10 * t) * std::sin(t * kTwoPi / 0.3);
        case 5:
            return b + c * t * t;
        case 6:
            return b - c * t * (t - 2);
        case 7: {
            // In-out kinds run each half on a doubled clock t2, with the in curve covering the
            // first c/2 and the out curve the second. At t 0.75, t2 is 1.5 and u is 0.5, which
            // gives b + 0.875c.
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) {
                const double u = t2 - 1;
                return b - c / 2 * (u * (u - 2) - 1);
            }
            return b + c / 2 * t2 * t2;
        }
        case 8:
            return b + c * t * t * t;
        case 9:
            return b + c * (std::pow(t - 1, 3) + 1);
        case 10: {
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) return b + c / 2 * (std::pow(t2 - 2, 3) + 2);
            return b + c / 2 * std::pow(t2, 3);
        }
        case 11:
            return b + c * std::pow(t, 4);
        case 12:
            return b - c * (std::pow(t - 1, 4) - 1);
        case 13: {
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) return b - c / 2 * (std::pow(t2 - 2, 4) - 2);
            return b + c / 2 * std::pow(t2, 4);
        }
        case 14:
            return b + c * std::pow(t, 5);
        case 15:
            return b + c * (std::pow(t - 1, 5) + 1);
        case 16: {
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) return b + c / 2 * (std::pow(t2 - 2, 5) + 2);
            return b + c / 2 * std::pow(t2, 5);
        }
        case 17:
            return b + c - c * std::cos(t * kPi / 2);
        case 18:
            return b + c * std::sin(t * kPi / 2);
        case 19:
            return b - c / 2 * (std::cos(kPi * t) - 1);
        case 20:
            return b + c * std::pow(2, 10 * (t - 1));
        case 21:
            return b + c * (1 - std::pow(2, -10 * t));
        case 22: {
            const double u = 2 * t - 1;
            if (u >= -kTolerance) return b + c / 2 * (2 - std::pow(2, -10 * u));
            return b + c / 2 * std::pow(2, 10 * u);
        }
        case 23:
            return b - c * (Root(1 - t * t) - 1);
        case 24:
            return b + c * Root(1 - (t - 1) * (t - 1));
        case 25: {
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) {
                const double u = t2 - 2;
                return b + c / 2 * (Root(1 - u * u) + 1);
            }
            return b - c / 2 * (Root(1 - t2 * t2) - 1);
        }
        case 26:
            return b + c - BounceOut(0, c, 1 - t);
        case 27:
            return BounceOut(b, c, t);
        case 28: {
            // Only this kind truncates the ends to whole numbers first, so b 0.9 and e 10.5 run
            // from 0 to 10.
            const double bi = std::trunc(b), ei = std::trunc(e), ci = ei - bi;
            if (Reaches(t, 0.5)) return bi + BounceOut(0, ci, 2 * t - 1) * 0.5 + ci * 0.5;
            return bi + (ci - BounceOut(0, ci, 1 - 2 * t)) * 0.5;
        }
        case 29:
            return b + c * t * t * (2.70158 * t - 1.70158);
        case 30: {
            const double u = t - 1;
            return b + c * (u * u * (2.70158 * u + 1.70158) + 1);
        }
        case 31: {
            const double t2 = 2 * t;
            if (Reaches(t2, 1)) {
                const double u = t2 - 2;
                return b + c / 2 * (u * u * (3.5949095 * u + 2.5949095) + 2);
            }
            return b + c / 2 * t2 * t2 * (3.5949095 * t2 - 2.5949095);
        }
        case 32: {
            // The elastic kinds answer b and e exactly at progress near 0 or 1 instead of
            // evaluating the wave there.
            if (Near(t, 0)) return b;
            if (Near(t, 1)) return e;
            const double u = t - 1;
            return b - c * std::pow(2, 10 * u) * ElasticWave(u);
        }
        case 33:
            if (Near(t, 0)) return b;
            if (Near(t, 1)) return e;
            return e + c * std::pow(2, -10 * t) * ElasticWave(t);
        // Reached only for kind 34, since ApplyEasing rejects every kind outside 1 to 34.
        default: {  // 34
            if (Near(t, 0)) return b;
            const double t2 = 2 * t;
            if (Near(t2, 2)) return e;
            const double u = t2 - 1;
            if (Reaches(t2, 1)) return e + c * std::pow(2, -10 * u) * ElasticWave(u) * 0.5;
            return b - c * std::pow(2, 10 * u) * ElasticWave(u) * 0.5;
        }
    }
}

}  // namespace

// Four parabolic arcs of the same curvature, chosen by which threshold x has not reached, each
// resting on a higher floor. At x 0 the first arc gives s. At x 1 the last arc gives 7.5625 ×
// 0.04545² + 0.984375 = 1, so the result ends at s + d.
double BounceOut(double s, double d, double x) {
    auto below = [](double v, double threshold) { return !Reaches(v, threshold); };
    if (below(x, 0.36363636363636365)) return s + d * 7.5625 * x * x;
    if (below(x, 0.7272727272727273)) {
        x -= 0.5454545454545454;
        return s + d * (7.5625 * x * x + 0.75);
    }
    if (below(x, 0.9090909090909091)) {
        x -= 0.8181818181818182;
        return s + d * (7.5625 * x * x + 0.9375);
    }
    x -= 0.9545454545454546;
    return s + d * (7.5625 * x * x + 0.984375);
}

bool ApplyEasing(int kind, double start, double end, double progress, double& eased) {
    // Rejects an unknown kind before Eased's default branch could treat it as kind 34.
    if (kind < 1 || kind > 34) return false;
    eased = Eased(kind, start, end, Clamp(progress));
    return true;
}

}  // namespace orvane
