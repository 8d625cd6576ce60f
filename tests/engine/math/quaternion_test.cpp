/*
 * Fixes the rotation conventions: a left-handed frame, angles in degrees, and products that apply
 * their right factor first. Later tests build expected rotations from Euler and AngleAxis, so a
 * fault in those two shows up across the suite; the first tests check them against plain axis
 * vectors. SameRotation is used where q and -q may both be right, and component comparisons where
 * the exact values matter. Degenerate inputs, such as zero quaternions, zero directions and
 * parallel up vectors, have defined results of their own.
 */
#include "engine/math/quaternion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/engine/math/math_matchers.hpp"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using math_testing::Near;
using math_testing::SameRotation;

TEST(MathQuaternion, TurnsFollowTheLeftHandedAxes) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
  // A non-unit axis is only a direction.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(40, {0, 5, 0}), Quaternion::Euler(0, 40, 0)));
  // A zero axis gives no direction to turn about, so the angle is ignored.
  EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::zero()), Quaternion::identity());
}

TEST(MathQuaternion, EulerTurnsAboutZThenXThenY) {
  // The rightmost factor acts first, so this turns about z, then x, then y. Euler takes its
  // arguments as x, y, z, which is not the order they are applied in.
  const Quaternion product = Quaternion::AngleAxis(40, Vector3::up()) *
                             Quaternion::AngleAxis(30, Vector3::right()) *
                             Quaternion::AngleAxis(50, Vector3::forward());
  const Quaternion euler = Quaternion::Euler(30, 40, 50);
  // Comparing components rather than rotations also fixes the sign, since -q would turn vectors
  // the same way.
  EXPECT_NEAR(euler.x, product.x, 1e-6f);
  EXPECT_NEAR(euler.y, product.y, 1e-6f);
  EXPECT_NEAR(euler.z, product.z, 1e-6f);
  EXPECT_NEAR(euler.w, product.w, 1e-6f);
  EXPECT_EQ(Quaternion::Euler(Vector3(30, 40, 50)), euler);
}

TEST(MathQuaternion, ProductAppliesTheRightFactorFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // Pitching first points forward down, and yawing leaves down alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
  // Yawing first brings forward onto the x axis, which the pitch then turns about and leaves
  // alone.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
  const Quaternion q = Quaternion::Euler(10, 200, -35);
  const Vector3 v(1, -2, 3);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
}

// One row of the round trip: the angles given to Euler and the angles expected back, which may
// differ because several triples describe the same rotation.
struct EulerCase {
  Vector3 in;
  Vector3 out;  // the angles eulerAngles reports for Euler(in)
};

// Names the generated tests by their angles.
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.in.x << "_" << c.in.y << "_" << c.in.z; }

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, GivesEquivalentAnglesInRange) {
  const EulerCase& c = GetParam();
  const Quaternion q = Quaternion::Euler(c.in);
  // q and -q are the same rotation, and so is a scaled q once its length is divided out, so the
  // three forms must report the same angles.
  for (const Quaternion& form :
       {q, Quaternion(-q.x, -q.y, -q.z, -q.w), Quaternion(3 * q.x, 3 * q.y, 3 * q.z, 3 * q.w)}) {
    const Vector3 angles = form.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f);
      // 360 itself is excluded, so a tiny negative angle that rounds up to 360 would fail here.
      EXPECT_LT(angles[i], 360.0f);
      // Taking the difference as an angle lets 359.9999 match an expected 0.
      EXPECT_NEAR(Mathf::DeltaAngle(angles[i], c.out[i]), 0.0f, 2e-3f) << "component " << i;
    }
    // Holds even where the reported triple differs from the input, such as 120 degrees of pitch.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
  }
}

// Negative angles gain a full turn: -45 becomes 315 and -120 becomes 240. Pitch past 90 folds
// back, so (120, 0, 0) is reported as (60, 180, 180). At the poles, yaw 30 and roll 40 looking
// down give 30 - 40 = -10, reported as 350; yaw 10 and roll 20 looking up give 30.
INSTANTIATE_TEST_SUITE_P(
    MathQuaternion, EulerRoundTrip,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 40, 50}, {30, 40, 50}},
                    EulerCase{{-45, 170, -120}, {315, 170, 240}}, EulerCase{{10, -30, 0}, {10, 330, 0}},
                    EulerCase{{0, 360, 720}, {0, 0, 0}}, EulerCase{{89.9f, 10, 20}, {89.9f, 10, 20}},
                    EulerCase{{120, 0, 0}, {60, 180, 180}},
                    // Straight down or up: only yaw - roll (down) or yaw + roll (up) is
                    // defined, and roll is reported as 0.
                    EulerCase{{90, 0, 0}, {90, 0, 0}}, EulerCase{{90, 30, 0}, {90, 30, 0}},
                    EulerCase{{90, 30, 40}, {90, 350, 0}}, EulerCase{{-90, 45, 0}, {270, 45, 0}},
                    EulerCase{{-90, 10, 20}, {270, 30, 0}}, EulerCase{{270, 0, 0}, {270, 0, 0}}));

TEST(MathQuaternion, EulerAnglesOfZeroQuaternionAreZero) {
  EXPECT_EQ(Quaternion(0, 0, 0, 0).eulerAngles(), Vector3::zero());
}

TEST(MathQuaternion, LookRotationPointsForwardWithUpAsCloseAsPossible) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({5, 0, 0}), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
  // A roll of -90 about forward carries up onto right, the requested up.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::Euler(0, 0, -90)));

  const Vector3 forward(1, 2, -3);
  const Vector3 up(0.5f, 1, 0.25f);
  const Quaternion q = Quaternion::LookRotation(forward, up);
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized()));
  const Vector3 turnedUp = q * Vector3::up();
  // Up must be square to the view direction, so the requested up is tilted, not used as given.
  EXPECT_NEAR(Vector3::Dot(turnedUp, forward), 0.0f, 1e-5f);
  // The turned up lies in the plane of forward and up, on up's side.
  EXPECT_NEAR(Vector3::Dot(turnedUp, Vector3::Cross(forward, up)), 0.0f, 1e-5f);
  // The two checks above would also pass for an upside-down result.
  EXPECT_GT(Vector3::Dot(turnedUp, up), 0.0f);
}

TEST(MathQuaternion, LookRotationDegenerateCasesAreTheSmallestTurn) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // Straight down is the camera looking down: up ends on +z.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
  // The direction is parallel to the default up, so no sideways axis can be derived from the pair,
  // and the shortest turn from forward is used instead.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 7, 0}), Quaternion::Euler(-90, 0, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::back(), Vector3::back()), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::right(), Vector3::zero()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::forward()), Quaternion::identity()));
}

TEST(MathQuaternion, AngleIsTheTurnBetween) {
  const Quaternion a = Quaternion::Euler(20, 30, 40);
  struct Case {
    float degrees;
    float expected;
  };
  // 270 degrees one way is 90 the other, so 90 is expected. For 0.01 degrees, the half-angle
  // cosine is about 1 - 3.8e-9, which rounds to 1 in a float; an arc cosine of that would give 0
  // and miss the tolerance.
  for (const Case c : {Case{0, 0}, Case{0.01f, 0.01f}, Case{30, 30}, Case{180, 180}, Case{270, 90}}) {
    const Quaternion b = a * Quaternion::AngleAxis(c.degrees, {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(a, b), c.expected, 1e-3f) << c.degrees;
  }
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f, 1e-4f);
}

TEST(MathQuaternion, SlerpAndLerpTakeTheShortWayWithClampedT) {
  const Quaternion from = Quaternion::AngleAxis(10, Vector3::up());
  const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
  // Same rotation as to, but its dot product with from is negative, so blending without flipping
  // the sign would go the long way round.
  const Quaternion negatedTo(-to.x, -to.y, -to.z, -to.w);
  for (auto interpolate : {&Quaternion::Slerp, &Quaternion::Lerp}) {
    // Halfway between 10 and 90 degrees is 50 for both functions, since their paces agree at the
    // midpoint.
    EXPECT_TRUE(SameRotation(interpolate(from, negatedTo, 0.5f), Quaternion::AngleAxis(50, Vector3::up())));
    EXPECT_TRUE(SameRotation(interpolate(from, to, 2.0f), to));
    EXPECT_TRUE(SameRotation(interpolate(from, to, -1.0f), from));
    // An end of length 2 must still give a unit result.
    const Quaternion mid = interpolate(from, Quaternion(2 * to.x, 2 * to.y, 2 * to.z, 2 * to.w), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
  }
  // Slerp keeps an even pace where Lerp does not.
  const Quaternion wide = Quaternion::AngleAxis(170, Vector3::up());
  // A quarter of 170 degrees is 42.5.
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::identity(), Quaternion::Slerp(Quaternion::identity(), wide, 0.25f)),
      42.5f, 1e-3f);
}

TEST(MathQuaternion, NormalizeScalesOrFallsBackToIdentity) {
  Quaternion q(0, 0, 3, 4);
  EXPECT_EQ(q, Quaternion(0, 0, 3, 4));  // written components stay as written
  q.Normalize();
  EXPECT_FLOAT_EQ(q.z, 0.6f);
  EXPECT_FLOAT_EQ(q.w, 0.8f);
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  EXPECT_EQ(Quaternion(0, 0, 0, 1e-6f).normalized(), Quaternion::identity());
  EXPECT_EQ(Quaternion(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
}

}  // namespace
