#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/anim/Curve.h"

// Interpolating functions and plane curves through sample points. Builders given points they
// cannot use throw std::invalid_argument("点输入不合法！"); the functions they return do not check.
class InterpolationCalculate {
public:
    using Point = vr::Vector2;
    using Points = std::span<const Point>;
    using Function = std::function<float(float)>;

    static constexpr const char* kBadPoints = "点输入不合法！";

    // Newton divided difference; 0 instead of dividing by a zero abscissa difference.
    static float DifferenceQuotient(Points points);
    static Function NewtonInterpolation(Points points);
    static Function QuadraticSplineInterpolation(Points points);
    // A vertical line (equal x) has no function of x: it gives the midpoint's y everywhere.
    static Function LineFunction(Point p0, Point p1);
    static Function QuadraticFunction(Point p0, Point p1, Point p2);

    static Curve QuadraticCurveInterpolation(Points points);
    static Curve LineCurve(Point p0, Point p1);
    static Curve QuadraticCurve(Point p0, Point p1, Point p2);

    static float CalculateLineXLength(Points points);
    static float CalculateSubLineXLength(Points points, int fromIndex, int toIndex);

    // Counter-clockwise about origin; `axis` is not used.
    static Point RotatePoint(Point src, Point origin, vr::Vector3 axis, float radian);
    static Curve CurveRotate(const Curve& curve, Point origin, vr::Vector3 axis, float radian);
};
