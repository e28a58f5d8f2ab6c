/*
 * Builds functions of x and curves of t through sample points out of smaller pieces: lines and
 * quadratics make up the spline, and quadratics turned in the plane make up the curve
 * interpolation. The returned lambdas hold copies of the points, so they may outlive the caller's
 * span. Both piecewise interpolations blend two overlapping three-point pieces, so that
 * neighbouring segments meet. Points with equal x take separate branches, because the general
 * formulas divide by differences of x.
 */
#include "game/anim/InterpolationCalculate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Point = InterpolationCalculate::Point;

[[noreturn]] void badPoints() { throw std::invalid_argument(InterpolationCalculate::kBadPoints); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// a / b, or 0 where the points leave no extent to divide by.
float ratio(float a, float b) { return b == 0.f ? 0.f : a / b; }

} // namespace

// Recurses on the points without the last and without the first, then divides by the x distance of
// the ends. For (0,0), (1,1), (2,4) the pairs give 1 and 3, and (1 - 3) / (0 - 2) = 1. The work
// doubles with each added point.
float InterpolationCalculate::DifferenceQuotient(Points p) {
    const size_t n = p.size();
    if (n == 0) return 0.f;
    if (n == 1) return p[0].y;
    if (n == 2) return p[0].x == p[1].x ? 0.f : (p[0].y - p[1].y) / (p[0].x - p[1].x);
    if (p[0].x == p[n - 1].x) return 0.f;
    return (DifferenceQuotient(p.first(n - 1)) - DifferenceQuotient(p.subspan(1))) / (p[0].x - p[n - 1].x);
}

InterpolationCalculate::Function InterpolationCalculate::NewtonInterpolation(Points points) {
    std::vector<Point> p(points.begin(), points.end());
    return [p](float x) {
        if (p.empty()) return 0.f;
        float sum = p[0].y, product = 1.f;
        // Each term multiplies in one more (x - xi) and takes the divided difference of one more
        // point. With (0,0), (1,1), (2,4) and x = 3 the sum runs 0, then 0 + 3 * 1 = 3, then 3 + 6
        // * 1 = 9.
        for (size_t i = 1; i < p.size(); ++i) {
            product *= x - p[i - 1].x;
            sum += product * DifferenceQuotient(std::span<const Point>(p).first(i + 1));
        }
        return sum;
    };
}

InterpolationCalculate::Function InterpolationCalculate::LineFunction(Point p0, Point p1) {
    if (p0.x == p1.x) {
        const float y = 0.5f * (p0.y + p1.y);
        return [y](float) { return y; };
    }
    const float a = (p1.y - p0.y) / (p1.x - p0.x);
    const float b = p0.y - p0.x * a;
    return [a, b](float x) { return a * x + b; };
}

InterpolationCalculate::Function InterpolationCalculate::QuadraticFunction(Point p0, Point p1, Point p2) {
    if (p0.x == p1.x && p1.x == p2.x) badPoints();
    // Two points sharing an x would make a denominator below zero out, so one of them is dropped
    // and a line runs through the other two.
    if (p0.x == p1.x || p0.x == p2.x) return LineFunction(p1, p2);
    if (p1.x == p2.x) return LineFunction(p0, p1);
    // Lagrange's quadratic through the three points.
    return [p0, p1, p2](float x) {
        return p0.y * (x - p1.x) * (x - p2.x) / ((p0.x - p1.x) * (p0.x - p2.x)) +
               p1.y * (x - p0.x) * (x - p2.x) / ((p1.x - p0.x) * (p1.x - p2.x)) +
               p2.y * (x - p0.x) * (x - p1.x) / ((p2.x - p0.x) * (p2.x - p1.x));
    };
}

InterpolationCalculate::Function InterpolationCalculate::QuadraticSplineInterpolation(Points points) {
    if (points.empty()) badPoints();
    std::vector<Point> p(points.begin(), points.end());
    // The segment search and the blend below need ascending x; the stable sort keeps the given
    // order among equal x.
    std::stable_sort(p.begin(), p.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    if (p.size() == 1) return [](float x) { return x; };
    if (p.size() == 2) return LineFunction(p[0], p[1]);
    return [p](float x) {
        const int n = static_cast<int>(p.size());
        int a = 0;
        // Leaves a at the last point not right of x, or at 0 when x lies left of them all.
        for (int i = 0; i < n; ++i)
            if (p[i].x <= x) a = i;
        // The first piece starts one point before a, shifted at the ends to stay within the array.
        // With points at x = 0, 1, 2, 3 and x = 1.5, a is 1, so pv uses points 0 to 2, qv uses
        // points 1 to 3, and w is 0.5.
        const int first = a == 0 ? 0 : a == n - 1 ? n - 3 : a - 1;
        const float pv = QuadraticFunction(p[first], p[first + 1], p[first + 2])(x);
        if (a + 2 >= n) return pv;
        const float qv = QuadraticFunction(p[a], p[a + 1], p[a + 2])(x);
        const float w = clamp01(ratio(x - p[a].x, p[a + 1].x - p[a].x));
        // At the right end of a segment only qv counts, and it is the same quadratic that the next
        // segment starts with as pv, so the pieces join without a jump.
        return pv + (qv - pv) * w;
    };
}

Curve InterpolationCalculate::LineCurve(Point p0, Point p1) {
    Curve c;
    c.beginPoint = p0;
    c.endPoint = p1;
    if (p0.x == p1.x) {
        // A vertical segment: walk it by t instead of by a function of x.
        c.func = [p0, p1](float t) { return p0 + (p1 - p0) * clamp01(t); };
        return c;
    }
    auto line = LineFunction(p0, p1);
    c.func = [p0, p1, line](float t) {
        const float x = p0.x + (p1.x - p0.x) * clamp01(t);
        return Point(x, line(x));
    };
    return c;
}

Point InterpolationCalculate::RotatePoint(Point src, Point origin, vr::Vector3, float radian) {
    const Point v = src - origin;
    // Works in polar form: the distance to origin stays and only the angle grows, so (1,0) turned
    // by half of pi about (0,0) becomes (0,1).
    const float rho = std::sqrt(v.x * v.x + v.y * v.y);
    const float phi = std::atan2(v.y, v.x);
    return origin + rho * Point(std::cos(phi + radian), std::sin(phi + radian));
}

Curve InterpolationCalculate::CurveRotate(const Curve& curve, Point origin, vr::Vector3 axis, float radian) {
    Curve c;
    c.beginPoint = curve.beginPoint;
    c.endPoint = curve.endPoint;
    c.func = [curve, origin, axis, radian](float t) { return RotatePoint(curve.GetPoint(t), origin, axis, radian); };
    return c;
}

Curve InterpolationCalculate::QuadraticCurve(Point p0, Point p1, Point p2) {
    if (p0 == p1 && p0 == p2) badPoints();
    if (p0 == p1) return LineCurve(p0, p2);
    if (p0 == p2) return LineCurve(p0, p1);
    const vr::Vector3 axis(0, 0, 1);
    const float a0 = std::atan2(p0.y - p1.y, p0.x - p1.x);
    const float a2 = std::atan2(p2.y - p1.y, p2.x - p1.x);
    // Turns the plane about p1 so that the mean direction of the two arms points along 4.712389
    // radians, straight down. With p1 = (0,0), p0 = (1,0), p2 = (0,1) the mean is 0.785 and r is
    // 3.927, which puts p0m near (-0.707, -0.707) and p2m near (0.707, -0.707). Their x now
    // differ, so a function of x can join them.
    const float r = 4.712389f - (a0 + a2) * 0.5f;
    const Point p0m = RotatePoint(p0, p1, axis, r), p2m = RotatePoint(p2, p1, axis, r);
    Curve arc;
    if (std::abs(p0m.x - p2m.x) < 1e-6f) {
        // p0 and p2 lie on one ray from p1: no parabola spans them, so run straight from p0 to p2.
        arc.func = [p0m, p2m](float t) { return p0m + (p2m - p0m) * t; };
    } else {
        auto q = QuadraticFunction(p0m, p1, p2m);
        arc.func = [p0m, p2m, q](float t) {
            const float x = p0m.x + (p2m.x - p0m.x) * t;
            return Point(x, q(x));
        };
    }
    // The parabola was built in the turned plane; the opposite turn about the same p1 brings it
    // back onto the given points.
    Curve c = CurveRotate(arc, p1, axis, -r);
    // CurveRotate copies the end points as they are and arc was never given any, so they are
    // written here.
    c.beginPoint = p0;
    c.endPoint = p2;
    return c;
}

float InterpolationCalculate::CalculateLineXLength(Points p) {
    float sum = 0;
    for (size_t i = 1; i < p.size(); ++i) sum += std::abs(p[i].x - p[i - 1].x);
    return sum;
}

float InterpolationCalculate::CalculateSubLineXLength(Points p, int fromIndex, int toIndex) {
    if (p.empty()) return 0.f;
    const int last = static_cast<int>(p.size()) - 1;
    fromIndex = std::clamp(fromIndex, 0, last);
    toIndex = std::clamp(toIndex, 0, last);
    // A reversed range counts as zero length; equal indices also give zero, as a single point has
    // no extent.
    if (toIndex < fromIndex) return 0.f;
    return CalculateLineXLength(p.subspan(fromIndex, toIndex - fromIndex + 1));
}

Curve InterpolationCalculate::QuadraticCurveInterpolation(Points points) {
    if (points.empty()) badPoints();
    std::vector<Point> p(points.begin(), points.end());
    if (p.size() == 1) {
        Curve c;
        c.beginPoint = c.endPoint = p[0];
        c.func = [pt = p[0]](float) { return pt; };
        return c;
    }
    if (p.size() == 2) return LineCurve(p[0], p[1]);
    Curve c;
    c.beginPoint = p.front();
    c.endPoint = p.back();
    c.func = [p](float t) {
        const int n = static_cast<int>(p.size());
        auto sub = [&](int from, int to) { return CalculateSubLineXLength(p, from, to); };
        // t is a share of the summed horizontal travel, not of arc length, so vertical moves take
        // up no part of it.
        const float s = CalculateLineXLength(p) * t;
        // Stays at the last point when no segment ends beyond s, as at t = 1; the last three
        // points then serve alone.
        int k = n - 1;
        for (int i = 0; i + 1 < n; ++i)
            if (sub(0, i + 1) > s) {
                k = i;
                break;
            }
        int base = 0;
        bool second = false;
        if (k >= 1) {
            base = k + 1 < n ? k - 1 : n - 3;
            second = k + 2 < n;
        }
        // With x = 0, 1, 2, 3 and t = 0.5, s is 1.5 and k is 1: cv is taken at 1.5 / 2 = 0.75 on
        // points 0 to 2, dv at 0.5 / 2 = 0.25 on points 1 to 3, and they are mixed half and half.
        const Point cv = QuadraticCurve(p[base], p[base + 1], p[base + 2]).GetPoint(ratio(s - sub(0, base), sub(base, base + 2)));
        if (!second) return cv;
        const float along = s - sub(0, k);
        const Point dv = QuadraticCurve(p[k], p[k + 1], p[k + 2]).GetPoint(ratio(along, sub(k, k + 2)));
        return cv + (dv - cv) * ratio(along, sub(0, k + 1) - sub(0, k));
    };
    return c;
}
