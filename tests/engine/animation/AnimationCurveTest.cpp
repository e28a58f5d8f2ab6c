/*
 * Checks AnimationCurve in two ways: evaluation at chosen times against values worked out by hand,
 * and reading and writing through FieldCodec. The evaluation tests build curves in code, with a
 * key given as time, value, in tangent, out tangent and then optional in and out weights. The
 * codec tests use two small contexts, one of which gathers the error messages so that they can be
 * counted. A failed read must leave the curve as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"

using namespace vr;

namespace {

struct CurvePoint {
    float t, expected;
};

TEST(AnimationCurve, EaseInOutIsSmoothStepAndClampsOutside) {
    const auto c = AnimationCurve::easeInOut();
    // Inside, the values follow 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. At -1 and 7
    // the end values hold. The first entry names its type, which fixes the type of the whole list.
    for (auto [t, want] : {CurvePoint{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {7, 1}})
        EXPECT_NEAR(c.evaluate(t), want, 1e-5f) << "t=" << t;
}

TEST(AnimationCurve, LinearFollowsTheLineInsideOnly) {
    // From (0, 0) to (2, 4) the slope is 2, so 0.5 gives 1 and 1.5 gives 3.
    const auto c = AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_NEAR(c.evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_NEAR(c.evaluate(1.5f), 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(c.evaluate(-3), 0.f);
    EXPECT_FLOAT_EQ(c.evaluate(3), 4.f);
}

// Hand-computed Hermite: keys (0, 0, out 2) and (2, 1, in -1); at t = 0.5, s = 0.25:
// h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875; m0 = 4, m1 = -2.
TEST(AnimationCurve, HermiteBetweenKeysUsesTangentsScaledBySegment) {
    // The tangents are per unit of time and the segment is 2 long, hence m0 = 2 * 2 and m1 = -1 *
    // 2. The h00 term drops out as the first value is 0, leaving 0.5625 + 0.15625 + 0.09375 =
    // 0.8125.
    const AnimationCurve c({{0, 0, 0, 2}, {2, 1, -1, 0}});
    EXPECT_NEAR(c.evaluate(0.5f), 0.140625f * 4 + 0.15625f + 0.046875f * 2, 1e-5f);
    EXPECT_NEAR(c.evaluate(2.f), 1.f, 1e-6f);
}

TEST(AnimationCurve, ThreeKeysPickTheirSegmentAndUnsortedKeysAreSorted) {
    const AnimationCurve c({{2, 0}, {0, 0}, {1, 10}});
    EXPECT_FLOAT_EQ(c.evaluate(1), 10);
    EXPECT_NEAR(c.evaluate(0.5f), 5, 1e-5f);
    EXPECT_NEAR(c.evaluate(1.5f), 5, 1e-5f);
}

TEST(AnimationCurve, WeightsOfOneThirdMatchHermiteAndOtherWeightsBend) {
    const AnimationCurve plain({{0, 0, 0, 3}, {1, 1, 3, 0}});
    // With handles of one third, time runs evenly along the Bezier segment, which makes it the
    // same cubic as the Hermite form. 0.33334 is slightly off that, hence the wider tolerance.
    const AnimationCurve weighted({{0, 0, 0, 3, 1.f / 3, 0.33334f}, {1, 1, 3, 0, 0.33334f, 1.f / 3}});
    const AnimationCurve heavy({{0, 0, 0, 0, 1.f / 3, 0.9f}, {1, 1, 0, 0, 0.9f, 1.f / 3}});
    for (float t : {0.1f, 0.4f, 0.8f}) EXPECT_NEAR(plain.evaluate(t), weighted.evaluate(t), 1e-3f);
    // Heavy flat handles hold the ends longer: below the smooth step early, above it late.
    EXPECT_LT(heavy.evaluate(0.2f), AnimationCurve::easeInOut().evaluate(0.2f));
    EXPECT_GT(heavy.evaluate(0.8f), AnimationCurve::easeInOut().evaluate(0.8f));
    EXPECT_NEAR(heavy.evaluate(0.5f), 0.5f, 1e-4f);
}

TEST(AnimationCurve, StepTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the segment a step: 3 holds right up to the second key, and 5
    // applies from its exact time.
    const AnimationCurve c({{0, 3, 0, inf}, {1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(c.evaluate(0.99f), 3);
    EXPECT_FLOAT_EQ(c.evaluate(1), 5);
}

TEST(AnimationCurve, DegenerateInputsGiveFiniteValues) {
    EXPECT_EQ(AnimationCurve().evaluate(0.3f), 0.f);
    EXPECT_EQ(AnimationCurve({{1, 4}}).evaluate(9), 4.f);
    EXPECT_EQ(AnimationCurve::easeInOut().evaluate(std::nanf("")), 0.f);
    // Both keys lie at time 1, so the segment has no length to divide by. Which value comes out is
    // left open, as long as it is finite.
    EXPECT_TRUE(std::isfinite(AnimationCurve::linear(1, 0, 1, 5).evaluate(1)));
}

// Gathers errors for counting. It resolves no objects and loads no assets, since a curve's JSON
// refers to neither.
class NullRead : public FieldReadContext {
public:
    std::vector<std::string> errors;
    void error(const std::string& m) override { errors.push_back(m); }
    void resolveObject(const std::string&, std::function<void(Object*)>) override {}
    std::shared_ptr<Asset> loadAsset(const std::string&, std::type_index) override { return nullptr; }
};
class NullWrite : public FieldWriteContext {
public:
    std::optional<std::string> objectPath(const Object*) override { return std::nullopt; }
};

TEST(AnimationCurve, JsonFormsReadAndRoundTrip) {
    NullRead in;
    NullWrite out;
    AnimationCurve c;
    // Three key forms in one array: time and value; the same with in and out tangents; and an
    // object with named fields.
    FieldCodec<AnimationCurve>::read(Json::parse(R"([[0, 0], [0.5, 2, 1, -1], {"time": 1, "value": 1}])"), c, in);
    ASSERT_TRUE(in.errors.empty());
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, -1);
    AnimationCurve back;
    FieldCodec<AnimationCurve>::read(FieldCodec<AnimationCurve>::write(c, out), back, in);
    EXPECT_EQ(back, c);

    FieldCodec<AnimationCurve>::read(Json("linear"), c, in);
    EXPECT_NEAR(c.evaluate(0.3f), 0.3f, 1e-5f);
    FieldCodec<AnimationCurve>::read(Json{{"keys", Json::parse("[[0,1],[1,1]]")}}, c, in);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 1);
    EXPECT_TRUE(in.errors.empty());
}

TEST(AnimationCurve, BadJsonReportsAndKeepsTheCurve) {
    NullRead in;
    AnimationCurve c = AnimationCurve::easeInOut();
    // In turn: an unknown curve name, a key without a value, a time that is text, a bare number,
    // and a key with one tangent but not the other.
    for (const char* bad : {R"("wobbly")", R"([[0]])", R"([["a", 1]])", R"(12)", R"([[0, 1, 2]])"}) {
        FieldCodec<AnimationCurve>::read(Json::parse(bad), c, in);
        EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-5f) << bad;
    }
    // The context is shared by the five reads, so this is one error per bad text in total.
    EXPECT_EQ(in.errors.size(), 5u);
}

} // namespace
