/*
 * Checks the curve mathematics on points whose answers can be worked out by hand, and the easing
 * functions on a table. Many cases use points on y = x * x, because a correct quadratic method
 * must return the square at other positions too. The rest cover degenerate input: no points, one
 * point, equal x values, or all points in one place. Such input either falls back to a simpler
 * shape or throws std::invalid_argument, and the tests fix which of the two applies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/anim/InterpolationCalculate.h"
#include "game/anim/ZUIAnimTools.h"

using IC = InterpolationCalculate;
using vr::Vector2;

namespace {

void expectNear(Vector2 a, Vector2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Passes when f throws std::invalid_argument with exactly this text. A normal return is reported
// as a failure, and an exception of another type is not caught here, so it fails the calling test.
void expectBadPoints(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "点输入不合法！");
    }
}

TEST(InterpolationCalculate, DifferenceQuotientVectors) {
    const std::vector<Vector2> none, one{{2, 5}}, flat{{1, 3}, {1, 7}}, two{{0, 1}, {2, 5}}, parabola{{0, 0}, {1, 1}, {2, 4}};
    // No points give 0 and a single point gives its y. Two points with the same x give 0 instead
    // of a division by zero.
    EXPECT_EQ(IC::DifferenceQuotient(none), 0.f);
    EXPECT_EQ(IC::DifferenceQuotient(one), 5.f);
    EXPECT_EQ(IC::DifferenceQuotient(flat), 0.f);
    EXPECT_FLOAT_EQ(IC::DifferenceQuotient(two), 2.f);
    // The first-order quotients are 1 and 3, and (3 - 1) / (2 - 0) = 1, the leading coefficient of
    // the square.
    EXPECT_FLOAT_EQ(IC::DifferenceQuotient(parabola), 1.f);
    // The inner quotients, 5 and -4, are ordinary numbers, but the first and last x are equal. The
    // zero divisor therefore appears at the outer level, and the result is 0 again.
    const std::vector<Vector2> loop{{1, 0}, {2, 5}, {1, 9}};
    EXPECT_EQ(IC::DifferenceQuotient(loop), 0.f);
}

TEST(InterpolationCalculate, NewtonThroughThreePointsIsTheSquare) {
    const std::vector<Vector2> p{{0, 0}, {1, 1}, {2, 4}};
    auto f = IC::NewtonInterpolation(p);
    // -2 and 3 lie outside the given points, so extrapolation is covered too. At x = 3 the Newton
    // form is 0 + 1 * 3 + 1 * 3 * 2 = 9.
    for (float x : {-2.f, 0.5f, 1.5f, 3.f}) EXPECT_NEAR(f(x), x * x, 1e-4f);
    const std::vector<Vector2> single{{3, 7}};
    EXPECT_EQ(IC::NewtonInterpolation(single)(100), 7.f);
}

TEST(InterpolationCalculate, LineAndParabolaThroughPoints) {
    EXPECT_FLOAT_EQ(IC::LineFunction({1, 1}, {3, 5})(2), 3.f);
    // Points above each other have no slope, so the function is the constant mean of their y
    // values, (1 + 5) / 2 = 3, whatever x is.
    EXPECT_FLOAT_EQ(IC::LineFunction({1, 1}, {1, 5})(9), 3.f); // vertical: no NaN
    auto sq = IC::QuadraticFunction({-1, 1}, {1, 1}, {0, 0});
    for (float x : {-3.f, -0.5f, 2.f}) EXPECT_NEAR(sq(x), x * x, 1e-4f);
    // When two of the three points share an x there is no parabola through them, and a line takes
    // over. If p0 shares its x, the line uses p1 and p2: midway between (0, 9) and (2, 4) is 6.5.
    // If p1 and p2 share theirs, it uses p0 and p1.
    EXPECT_FLOAT_EQ(IC::QuadraticFunction({0, 0}, {0, 9}, {2, 4})(1), 6.5f); // line through p1, p2
    EXPECT_FLOAT_EQ(IC::QuadraticFunction({0, 0}, {2, 2}, {0, 9})(1), 5.5f);
    EXPECT_FLOAT_EQ(IC::QuadraticFunction({0, 0}, {2, 2}, {2, 9})(1), 1.f);  // line through p0, p1
    // With one x for all three points no line is left either, so this throws.
    expectBadPoints([] { IC::QuadraticFunction({1, 0}, {1, 2}, {1, 3}); });
}

TEST(InterpolationCalculate, QuadraticSplineBlendsNeighbourParabolas) {
    const std::vector<Vector2> one{{5, 5}};
    // A single point gives the identity function, not the constant 5 that NewtonInterpolation
    // would give for it.
    EXPECT_EQ(IC::QuadraticSplineInterpolation(one)(3.25f), 3.25f);
    const std::vector<Vector2> two{{2, 2}, {0, 0}};
    EXPECT_FLOAT_EQ(IC::QuadraticSplineInterpolation(two)(1), 1.f);
    // The points are out of order, so they have to be sorted by x before neighbours are chosen. As
    // neighbouring triples all lie on the same square, blending their parabolas must give the
    // square back.
    const std::vector<Vector2> square{{2, 4}, {0, 0}, {3, 9}, {1, 1}};
    auto f = IC::QuadraticSplineInterpolation(square);
    for (float x : {0.f, 0.5f, 1.f, 1.7f, 2.5f, 3.f}) EXPECT_NEAR(f(x), x * x, 1e-3f) << x;
    const std::vector<Vector2> dup{{0, 0}, {1, 1}, {1, 2}, {2, 0}};
    // No exact value is fixed for a repeated x, just that the zero gap does not lead to NaN or
    // infinity.
    EXPECT_TRUE(std::isfinite(IC::QuadraticSplineInterpolation(dup)(1)));
    expectBadPoints([] { IC::QuadraticSplineInterpolation({}); });
}

TEST(InterpolationCalculate, RotatePointCounterClockwise) {
    // The arguments are point, centre, axis and angle in radians. A quarter turn takes (0, -1) to
    // (1, 0).
    expectNear(IC::RotatePoint({0, -1}, {0, 0}, {0, 0, 1}, 1.5707964f), {1, 0});
    // The turn stays in the plane whatever the axis holds: neither {5, 5, 5} nor the zero axis
    // below changes it.
    expectNear(IC::RotatePoint({0, 1}, {0, 0}, {5, 5, 5}, 1.5707964f), {-1, 0});
    expectNear(IC::RotatePoint({3, 2}, {2, 2}, {}, 3.1415927f), {1, 2});
}

TEST(InterpolationCalculate, QuadraticCurveHitsBothEndsInAnyOrientation) {
    // Besides plain arches, the cases hold points that share an x, points on one line, a vertical
    // run and a middle point beyond the end. A curve written as y over x would fail on several of
    // these.
    const std::vector<std::array<Vector2, 3>> cases = {
        {{{0, 0}, {1, 1}, {2, 0}}},   {{{0, 0}, {1, -1}, {2, 0}}}, {{{0, 0}, {1, 1}, {0, 2}}},
        {{{5, 5}, {1, 2}, {-3, 7}}},  {{{0, 0}, {1, 0}, {2, 0}}},  {{{0, 0}, {0, 1}, {0, 3}}},
        {{{0, 0}, {2, 0}, {1, 0}}},   {{{-1, 4}, {3, 3}, {2, -6}}}};
    for (const auto& c : cases) {
        const Curve curve = IC::QuadraticCurve(c[0], c[1], c[2]);
        expectNear(curve.GetPoint(0), c[0], 1e-3f);
        expectNear(curve.GetPoint(1), c[2], 1e-3f);
        EXPECT_EQ(curve.beginPoint, c[0]);
        EXPECT_EQ(curve.endPoint, c[2]);
    }
    // When start and middle coincide the curve becomes the straight line to the end, whose
    // midpoint is (2, 1).
    expectNear(IC::QuadraticCurve({0, 0}, {0, 0}, {4, 2}).GetPoint(0.5f), {2, 1});
    expectBadPoints([] { IC::QuadraticCurve({1, 1}, {1, 1}, {1, 1}); });
}

TEST(InterpolationCalculate, LineCurvesAndLengths) {
    expectNear(IC::LineCurve({0, 0}, {4, 2}).GetPoint(0.25f), {1, 0.5f});
    // Parameters beyond 1 are held at the end of the line.
    expectNear(IC::LineCurve({0, 0}, {4, 2}).GetPoint(3), {4, 2});
    expectNear(IC::LineCurve({1, 0}, {1, 4}).GetPoint(0.5f), {1, 2}); // vertical segment
    const std::vector<Vector2> p{{0, 0}, {3, 1}, {1, 2}, {4, 0}};
    // The length counts horizontal travel without sign: 3 + 2 + 3 = 8, although the last x is only
    // 4.
    EXPECT_FLOAT_EQ(IC::CalculateLineXLength(p), 8.f);
    EXPECT_FLOAT_EQ(IC::CalculateLineXLength({}), 0.f);
    EXPECT_FLOAT_EQ(IC::CalculateSubLineXLength(p, 1, 3), 5.f);
    // Indices out of range are pulled to the ends of the list, so -4 to 1 measures from 0 to 1. A
    // start behind the end gives 0.
    EXPECT_FLOAT_EQ(IC::CalculateSubLineXLength(p, -4, 1), 3.f);
    EXPECT_FLOAT_EQ(IC::CalculateSubLineXLength(p, 2, 99), 3.f);
    EXPECT_FLOAT_EQ(IC::CalculateSubLineXLength(p, 3, 1), 0.f);
}

TEST(InterpolationCalculate, CurveRotateAndEmptyCurve) {
    const Curve line = IC::LineCurve({1, 0}, {2, 0});
    // The end (2, 0) turns by a quarter to (0, 2), which shows that the whole curve is rotated and
    // not just its start.
    expectNear(IC::CurveRotate(line, {0, 0}, {}, 1.5707964f).GetPoint(1), {0, 2});
    EXPECT_EQ(Curve().GetPoint(0.4f), Vector2(0, 0));
    // The old contents must be replaced, not appended to: after the call the vector holds a single
    // 0, as does the returned one.
    std::vector<float> t{5, 6};
    EXPECT_EQ(Curve().GetPoint(1.f, t), std::vector<float>{0.f});
    EXPECT_EQ(t, std::vector<float>{0.f});
}

TEST(InterpolationCalculate, BlendedParametricCurveRunsThroughItsPoints) {
    const std::vector<Vector2> p{{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}};
    const Curve c = IC::QuadraticCurveInterpolation(p);
    expectNear(c.GetPoint(0), p.front(), 1e-3f);
    expectNear(c.GetPoint(1), p.back(), 1e-3f);
    // Adding 0.05 in float need not land exactly on 1, so the two ends are checked separately
    // above.
    for (float t = 0; t <= 1.f; t += 0.05f) {
        const Vector2 v = c.GetPoint(t);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << t;
    }
    expectNear(IC::QuadraticCurveInterpolation(std::vector<Vector2>{{2, 3}}).GetPoint(0.7f), {2, 3});
    expectNear(IC::QuadraticCurveInterpolation(std::vector<Vector2>{{0, 0}, {2, 2}}).GetPoint(0.5f), {1, 1});
    // All points share one x, so a method that divides by the x gaps would break here.
    const std::vector<Vector2> column{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    EXPECT_TRUE(std::isfinite(IC::QuadraticCurveInterpolation(column).GetPoint(0.5f).y));
    expectBadPoints([] { IC::QuadraticCurveInterpolation({}); });
}

using Ease = ZUIAnimTools::EaseType;

// Curve and OutSine hold progress within 0 to 1, so 1.3 or 2 gives 1 and -1 gives 0; Line passes
// it through, so 1.3 stays 1.3. OutSine at 0.5 is the sine of 45 degrees, 0.7071. A type outside
// the enum, such as 9, behaves like OutSine.
TEST(EaseRules, EndsAndMiddle) {
    const auto curve = vr::AnimationCurve::easeInOut();
    struct Case {
        Ease type;
        float p, want;
    } cases[] = {
        {Ease::Curve, 0, 0},        {Ease::Curve, 0.5f, 0.5f},       {Ease::Curve, 1, 1},     {Ease::Curve, 1.3f, 1},
        {Ease::Line, 0, 0},         {Ease::Line, 0.5f, 0.5f},        {Ease::Line, 1.3f, 1.3f}, {Ease::OutSine, 0, 0},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::OutSine, 1, 1},   {Ease::OutSine, 2, 1},   {Ease::OutSine, -1, 0},
        {static_cast<Ease>(9), 0.5f, 0.70710677f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ZUIAnimTools::Ease(c.type, curve, c.p), c.want, 1e-5f) << int(c.type) << " at " << c.p;
    EXPECT_EQ(ZUIAnimTools::OnLineEvaluate(-4), -4);
    EXPECT_NEAR(ZUIAnimTools::OnSineEvaluate(0.5f), 0.70710677f, 1e-6f);
    EXPECT_NEAR(vr::AnimationCurve::linear().evaluate(0.3f), 0.3f, 1e-6f);
}

} // namespace
